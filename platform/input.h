#pragma once
#include <cstdint>

enum : uint8_t {
    KEY_UP = 0,
    KEY_PRESSED = 1,
    KEY_HELD = 2,
    KEY_RELEASED = 3,
    KEY_REPEAT_FLAG = 0x10,
};

// One byte per SDL scancode, allocated at start-up.
extern uint8_t* key_states;
extern int key_state_count;

bool KeyUp(int scancode);
bool KeyDown(int scancode);
bool KeyHeld(int scancode);
bool KeyPressed(int scancode);
bool KeyReleased(int scancode);
bool KeyRepeated(int scancode);
bool KeyTyped(int scancode);
int LastPressedKey();

bool MouseInWindow();
int MouseX();
int MouseY();
int MouseWindowX();
int MouseWindowY();
bool ButtonUp(uint8_t button);
bool ButtonDown(uint8_t button);
bool ButtonHeld(uint8_t button);
bool ButtonPressed(uint8_t button);
bool ButtonReleased(uint8_t button);
int LastPressedButton();
bool WheelUp();
bool WheelDown();
bool WheelLeft();
bool WheelRight();
bool MouseInRect(int x, int y, int w, int h);
bool LeftClickInRect(int x, int y, int w, int h);
bool LeftDownInRect(int x, int y, int w, int h);

void SetCursorVisible(bool visible);
void SetMouseGrab(bool grab);
