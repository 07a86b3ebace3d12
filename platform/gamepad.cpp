/*
 * Turns SDL controller events into presses and releases of keyboard scancodes, so that a pad is
 * read through the key states. ApplyGamepadEvent finds the pad by its joystick id and hands each
 * change to SetInput, which keeps one bit per input and calls PressKey or ReleaseKey for the key
 * that input_keys gives it. Inputs may share a key, so its release goes out only when no open pad
 * still holds it.
 */
#include "platform/gamepad.h"

#include "platform/errors.h"
#include "platform/keys.h"

// A controller's inputs, one bit each: its buttons by SDL button number,
// then the four directions of the left stick.
constexpr int STICK_LEFT = SDL_CONTROLLER_BUTTON_MAX;
constexpr int STICK_RIGHT = STICK_LEFT + 1;
constexpr int STICK_UP = STICK_LEFT + 2;
constexpr int STICK_DOWN = STICK_LEFT + 3;
// Must not exceed 32, as Gamepad::inputs has one bit for each.
constexpr int INPUT_COUNT = STICK_LEFT + 4;

struct InputKey {
    int input;
    int scancode;
};
// A key may stand in several rows, but an input in one only: KeyOf stops at the first match.
static const InputKey input_keys[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_SCANCODE_LEFT},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_SCANCODE_RIGHT},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_SCANCODE_UP},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_SCANCODE_DOWN},
    {STICK_LEFT, SDL_SCANCODE_LEFT},
    {STICK_RIGHT, SDL_SCANCODE_RIGHT},
    {STICK_UP, SDL_SCANCODE_UP},
    {STICK_DOWN, SDL_SCANCODE_DOWN},
    {SDL_CONTROLLER_BUTTON_A, SDL_SCANCODE_UP},
    {SDL_CONTROLLER_BUTTON_B, SDL_SCANCODE_DOWN},
    {SDL_CONTROLLER_BUTTON_X, SDL_SCANCODE_Z},
    {SDL_CONTROLLER_BUTTON_Y, SDL_SCANCODE_Z},
    {SDL_CONTROLLER_BUTTON_BACK, SDL_SCANCODE_TAB},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_SCANCODE_Q},
};

struct Gamepad {
    SDL_GameController* controller;
    // The instance id, which removal, button and axis events carry.
    SDL_JoystickID id;
    uint32_t inputs;  // the inputs held now
};
static Gamepad gamepads[MAX_GAMEPADS];

static int KeyOf(int input) {
    for (const InputKey& entry : input_keys)
        if (entry.input == input) return entry.scancode;
    // 0 is SDL_SCANCODE_UNKNOWN, so it can stand for no key.
    return 0;
}

bool GamepadHoldsKey(int scancode) {
    for (const Gamepad& pad : gamepads) {
        if (!pad.controller) continue;
        for (const InputKey& entry : input_keys)
            if (entry.scancode == scancode && (pad.inputs >> entry.input & 1)) return true;
    }
    return false;
}

static Gamepad* FindGamepad(SDL_JoystickID id) {
    for (Gamepad& pad : gamepads)
        if (pad.controller && pad.id == id) return &pad;
    return nullptr;
}

static void SetInput(Gamepad& pad, int input, bool held) {
    const uint32_t bit = uint32_t(1) << input;
    // A stick sends many motion events while it is held over; without this each would press the
    // key anew.
    if (((pad.inputs & bit) != 0) == held) return;
    // Flipped before GamepadHoldsKey looks, so that a released input no longer counts. With d-pad
    // left and stick left both held, letting go of one keeps Left down.
    pad.inputs ^= bit;
    const int scancode = KeyOf(input);
    if (scancode == 0) return;
    // Another input of some controller may hold the same key.
    if (held)
        PressKey(scancode, KEY_SOURCE_GAMEPAD);
    else if (!GamepadHoldsKey(scancode))
        ReleaseKey(scancode, KEY_SOURCE_GAMEPAD);
}

static void OpenGamepad(int device_index) {
    SDL_GameController* controller = SDL_GameControllerOpen(device_index);
    Gamepad* free_slot = nullptr;
    for (Gamepad& pad : gamepads)
        if (!pad.controller && !free_slot) free_slot = &pad;
    if (!controller || !free_slot) {
        if (controller) SDL_GameControllerClose(controller);
        ShowWarning("Warning: can't open a game controller.");
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // Reported twice (at start-up and as plugged in): opened once.
    if (FindGamepad(id)) {
        // SDL counts the opens of a controller, so this gives back just the second one.
        SDL_GameControllerClose(controller);
        return;
    }
    *free_slot = {controller, id, 0};
}

static void CloseGamepad(Gamepad& pad) {
    // Done while the slot is still filled: once it is cleared no event finds the pad, and its keys
    // would stay down.
    for (int input = 0; input < INPUT_COUNT; ++input) SetInput(pad, input, false);
    SDL_GameControllerClose(pad.controller);
    pad = {};
}

// Both directions are set on every motion, so a stick thrown from -9000 to 9000 lets go of one key
// and presses the other.
static void MoveStick(Gamepad& pad, int negative, int positive, int value) {
    SetInput(pad, negative, value < -STICK_DEAD_ZONE);
    SetInput(pad, positive, value > STICK_DEAD_ZONE);
}

void ApplyGamepadEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // Here `which` is a device index, not an instance id as in the other events.
        OpenGamepad(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (Gamepad* pad = FindGamepad(event.cdevice.which)) CloseGamepad(*pad);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // The bound keeps a button number from landing on the stick's bits.
        if (Gamepad* pad = FindGamepad(event.cbutton.which))
            if (event.cbutton.button < SDL_CONTROLLER_BUTTON_MAX)
                SetInput(*pad, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (Gamepad* pad = FindGamepad(event.caxis.which)) {
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                MoveStick(*pad, STICK_LEFT, STICK_RIGHT, event.caxis.value);
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) MoveStick(*pad, STICK_UP, STICK_DOWN, event.caxis.value);
        }
        break;
    default:
        break;
    }
}

void ResetGamepads() {
    for (Gamepad& pad : gamepads) pad = {};
}
