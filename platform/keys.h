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

// What can hold a key down: the keyboard, or some input of some game
// controller. A key stays down while any of them holds it.
enum KeySource : uint8_t {
    KEY_SOURCE_KEYBOARD = 1,
    KEY_SOURCE_GAMEPAD = 2,
};

// A key source went down: the key is pressed and is the LastPressedKey.
void PressKey(int scancode, KeySource source);
// A key source let go: the key is released once no other source holds it;
// a key that went down in the same poll stays pressed until the next one.
void ReleaseKey(int scancode, KeySource source);
// A key that is repeating (held down long enough for the system's repeat).
void RepeatKey(int scancode);
// Pressed keys become held (or released, when they were let go in the poll
// that pressed them), released ones up; LastPressedKey is cleared.
void AgeKeys();
// Forgets which sources hold which keys and which releases wait; for the tests.
void ResetKeyHolders();
