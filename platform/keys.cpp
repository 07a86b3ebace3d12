#include "platform/keys.h"

#include <SDL_scancode.h>

#include "platform/recorder.h"

uint8_t* key_states = nullptr;
int key_state_count = 0;

static int last_pressed_key = 0;

// The KeySource bits that hold each key, so that a pad letting go of a key
// leaves it down while the keyboard still holds it, and the other way round.
static uint8_t key_holders[SDL_NUM_SCANCODES];

// Keys that went down and up again within one poll: they read pressed for
// that frame, so that a quick tap is not lost, and released in the next.
static bool release_next_frame[SDL_NUM_SCANCODES];

static int KeyState(int scancode) { return key_states[scancode] & 0x0F; }

bool KeyUp(int scancode) { return KeyState(scancode) == KEY_UP; }
bool KeyDown(int scancode) { return KeyState(scancode) == KEY_PRESSED || KeyState(scancode) == KEY_HELD; }
bool KeyHeld(int scancode) { return KeyState(scancode) == KEY_HELD; }
bool KeyPressed(int scancode) { return KeyState(scancode) == KEY_PRESSED; }
bool KeyReleased(int scancode) { return KeyState(scancode) == KEY_RELEASED; }
bool KeyRepeated(int scancode) { return (key_states[scancode] & 0xF0) == KEY_REPEAT_FLAG; }
bool KeyTyped(int scancode) { return KeyRepeated(scancode) || KeyPressed(scancode); }
int LastPressedKey() { return last_pressed_key; }

static void SetKeyState(int scancode, int state) { key_states[scancode] = (key_states[scancode] & 0xF0) | state; }

void PressKey(int scancode, KeySource source) {
    key_holders[scancode] |= source;
    release_next_frame[scancode] = false;
    last_pressed_key = scancode;
    SetKeyState(scancode, KEY_PRESSED);
    RecordKey(true, scancode);
}

void ReleaseKey(int scancode, KeySource source) {
    key_holders[scancode] &= uint8_t(~source);
    if (key_holders[scancode] != 0) return;
    // Ageing has made every earlier press held, so a pressed key went down
    // in this very poll.
    if (KeyPressed(scancode))
        release_next_frame[scancode] = true;
    else
        SetKeyState(scancode, KEY_RELEASED);
    RecordKey(false, scancode);
}

void RepeatKey(int scancode) { key_states[scancode] |= KEY_REPEAT_FLAG; }

void AgeKeys() {
    last_pressed_key = 0;
    for (int i = 0; i < key_state_count; ++i) {
        if (key_states[i] == 0) continue;
        if (release_next_frame[i]) {
            release_next_frame[i] = false;
            key_states[i] = KEY_RELEASED;
            continue;
        }
        const int state = key_states[i] & 0x0F;
        key_states[i] = state == KEY_PRESSED ? KEY_HELD : state == KEY_RELEASED ? KEY_UP : state;
    }
}

void ResetKeyHolders() {
    for (uint8_t& holders : key_holders) holders = 0;
    for (bool& release : release_next_frame) release = false;
}
