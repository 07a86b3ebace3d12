/*
 * Keeps the state of the mouse and wheel for a frame, and routes polled events to the key and
 * controller code. AgeInput clears the wheel flags, ApplyInputEvent gathers them again over the
 * poll's events, and SampleMouse then reads buttons and place once. The button queries compare
 * that sample with the one before, so a press or release shows for one frame.
 */
#include "platform/input.h"

#include <SDL.h>

#include "platform/display.h"
#include "platform/gamepad.h"
#include "platform/input_update.h"
#include "platform/window.h"

static bool wheel_up = false;
static bool wheel_down = false;
static bool wheel_left = false;
static bool wheel_right = false;
static bool mouse_focus = false;
static int mouse_window_x = 0;
static int mouse_window_y = 0;
static int mouse_x = 0;
static int mouse_y = 0;
static uint32_t mouse_buttons = 0;
static uint32_t prev_mouse_buttons = 0;

bool MouseInWindow() { return mouse_focus; }
int MouseX() { return mouse_x; }
int MouseY() { return mouse_y; }
int MouseWindowX() { return mouse_window_x; }
int MouseWindowY() { return mouse_window_y; }

// SDL counts buttons from 1: button 3 gives 1u << 2, or 4. A number out of range gives 0, for
// which ButtonUp is true and the other queries false.
static uint32_t ButtonBit(uint8_t button) { return button >= 1 && button <= 32 ? 1u << (button - 1) : 0; }

bool ButtonUp(uint8_t button) {
    return !(mouse_buttons & ButtonBit(button)) && !(prev_mouse_buttons & ButtonBit(button));
}
bool ButtonDown(uint8_t button) { return (mouse_buttons & ButtonBit(button)) != 0; }
bool ButtonHeld(uint8_t button) {
    return (mouse_buttons & ButtonBit(button)) && (prev_mouse_buttons & ButtonBit(button));
}
bool ButtonPressed(uint8_t button) {
    return (mouse_buttons & ButtonBit(button)) && !(prev_mouse_buttons & ButtonBit(button));
}
bool ButtonReleased(uint8_t button) {
    return !(mouse_buttons & ButtonBit(button)) && (prev_mouse_buttons & ButtonBit(button));
}

int LastPressedButton() {
    // The lowest number wins when several go down in one frame.
    for (uint8_t button = 1; button <= 31; ++button)
        if (ButtonPressed(button)) return button;
    return 0;
}

bool WheelUp() { return wheel_up; }
bool WheelDown() { return wheel_down; }
bool WheelLeft() { return wheel_left; }
bool WheelRight() { return wheel_right; }

bool MouseInRect(int x, int y, int w, int h) {
    // The right and bottom edges lie outside: x 10 and w 5 cover 10 to 14.
    return x <= mouse_x && mouse_x < x + w && y <= mouse_y && mouse_y < y + h;
}
bool LeftClickInRect(int x, int y, int w, int h) { return ButtonPressed(1) && MouseInRect(x, y, w, h); }
bool LeftDownInRect(int x, int y, int w, int h) { return ButtonDown(1) && MouseInRect(x, y, w, h); }

void SetCursorVisible(bool visible) { SDL_ShowCursor(visible ? 1 : 0); }
void SetMouseGrab(bool grab) { SDL_SetWindowGrab(window, grab ? SDL_TRUE : SDL_FALSE); }

void AgeInput() {
    AgeKeys();
    wheel_up = wheel_down = wheel_left = wheel_right = false;
}

// key_state_count is 0 until the states are allocated, so earlier keys are dropped; the second
// bound is the size of the arrays in keys.cpp.
static bool KnownKey(const SDL_Event& event) {
    return event.key.keysym.scancode >= 0 && event.key.keysym.scancode < key_state_count &&
           event.key.keysym.scancode < SDL_NUM_SCANCODES;
}

void ApplyInputEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
        if (!KnownKey(event)) break;
        // PressKey here would turn a held key back into a pressed one.
        if (event.key.repeat)
            RepeatKey(event.key.keysym.scancode);
        else
            PressKey(event.key.keysym.scancode, KEY_SOURCE_KEYBOARD);
        break;
    case SDL_KEYUP:
        if (KnownKey(event) && !event.key.repeat) ReleaseKey(event.key.keysym.scancode, KEY_SOURCE_KEYBOARD);
        break;
    case SDL_MOUSEWHEEL:
        if (event.wheel.x > 0) wheel_right = true;
        if (event.wheel.x < 0) wheel_left = true;
        if (event.wheel.y > 0) wheel_up = true;
        if (event.wheel.y < 0) wheel_down = true;
        break;
    default:
        ApplyGamepadEvent(event);
        break;
    }
}

void SampleMouse() {
    mouse_focus = SDL_GetMouseFocus() != nullptr;
    // Must come before the new sample, or no button would ever read as pressed or released.
    prev_mouse_buttons = mouse_buttons;
    mouse_buttons = SDL_GetMouseState(&mouse_window_x, &mouse_window_y);
    MapToLogical(mouse_window_x, mouse_window_y, &mouse_x, &mouse_y);
}
