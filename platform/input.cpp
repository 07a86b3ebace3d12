#include "platform/input.h"

#include <SDL.h>

#include "platform/display.h"
#include "platform/exit_stack.h"
#include "platform/gamepad.h"
#include "platform/input_update.h"
#include "platform/recorder.h"
#include "platform/signals.h"
#include "platform/window.h"

uint8_t* key_states = nullptr;
int key_state_count = 0;

static int last_pressed_key = 0;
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

static int KeyState(int scancode) { return key_states[scancode] & 0x0F; }

bool KeyUp(int scancode) { return KeyState(scancode) == KEY_UP; }
bool KeyDown(int scancode) { return KeyState(scancode) == KEY_PRESSED || KeyState(scancode) == KEY_HELD; }
bool KeyHeld(int scancode) { return KeyState(scancode) == KEY_HELD; }
bool KeyPressed(int scancode) { return KeyState(scancode) == KEY_PRESSED; }
bool KeyReleased(int scancode) { return KeyState(scancode) == KEY_RELEASED; }
bool KeyRepeated(int scancode) { return (key_states[scancode] & 0xF0) == KEY_REPEAT_FLAG; }
bool KeyTyped(int scancode) { return KeyRepeated(scancode) || KeyPressed(scancode); }
int LastPressedKey() { return last_pressed_key; }

bool MouseInWindow() { return mouse_focus; }
int MouseX() { return mouse_x; }
int MouseY() { return mouse_y; }
int MouseWindowX() { return mouse_window_x; }
int MouseWindowY() { return mouse_window_y; }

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
    for (uint8_t button = 1; button <= 31; ++button)
        if (ButtonPressed(button)) return button;
    return 0;
}

bool WheelUp() { return wheel_up; }
bool WheelDown() { return wheel_down; }
bool WheelLeft() { return wheel_left; }
bool WheelRight() { return wheel_right; }

bool MouseInRect(int x, int y, int w, int h) {
    return x <= mouse_x && mouse_x < x + w && y <= mouse_y && mouse_y < y + h;
}
bool LeftClickInRect(int x, int y, int w, int h) { return ButtonPressed(1) && MouseInRect(x, y, w, h); }
bool LeftDownInRect(int x, int y, int w, int h) { return ButtonDown(1) && MouseInRect(x, y, w, h); }

void SetCursorVisible(bool visible) { SDL_ShowCursor(visible ? 1 : 0); }
void SetMouseGrab(bool grab) { SDL_SetWindowGrab(window, grab ? SDL_TRUE : SDL_FALSE); }

static void AgeInput() {
    last_pressed_key = 0;
    wheel_up = wheel_down = wheel_left = wheel_right = false;
    for (int i = 0; i < key_state_count; ++i) {
        if (key_states[i] == 0) continue;
        const int state = key_states[i] & 0x0F;
        key_states[i] = state == KEY_PRESSED ? KEY_HELD : state == KEY_RELEASED ? KEY_UP : state;
    }
}

static void SetKeyState(int scancode, int state) { key_states[scancode] = (key_states[scancode] & 0xF0) | state; }

// Which keys the keyboard holds, so that a pad letting go of a key leaves
// it down while the keyboard still holds it, and the other way round.
static bool keyboard_holds[SDL_NUM_SCANCODES];

void PressKey(int scancode) {
    last_pressed_key = scancode;
    SetKeyState(scancode, KEY_PRESSED);
    RecordKey(true, scancode);
}

void ReleaseKey(int scancode) {
    if (keyboard_holds[scancode] || GamepadHoldsKey(scancode)) return;
    SetKeyState(scancode, KEY_RELEASED);
    RecordKey(false, scancode);
}

void ResetKeyboardHolds() {
    for (bool& held : keyboard_holds) held = false;
}

static bool KnownKey(const SDL_Event& event) {
    return event.key.keysym.scancode >= 0 && event.key.keysym.scancode < key_state_count &&
           event.key.keysym.scancode < SDL_NUM_SCANCODES;
}

static void ApplyInputEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
        if (!KnownKey(event)) break;
        if (event.key.repeat) {
            key_states[event.key.keysym.scancode] |= KEY_REPEAT_FLAG;
        } else {
            keyboard_holds[event.key.keysym.scancode] = true;
            PressKey(event.key.keysym.scancode);
        }
        break;
    case SDL_KEYUP:
        if (KnownKey(event) && !event.key.repeat) {
            keyboard_holds[event.key.keysym.scancode] = false;
            ReleaseKey(event.key.keysym.scancode);
        }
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

static void SampleMouse() {
    mouse_focus = SDL_GetMouseFocus() != nullptr;
    prev_mouse_buttons = mouse_buttons;
    mouse_buttons = SDL_GetMouseState(&mouse_window_x, &mouse_window_y);
    MapToLogical(mouse_window_x, mouse_window_y, &mouse_x, &mouse_y);
}

void UpdateInput() {
    AgeInput();
    ActOnCaughtSignal();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) ExitProgram(0);
        ApplyInputEvent(event);
    }
    RecordFrameEnd();
    SampleMouse();
}
