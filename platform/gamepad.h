#pragma once
#include <SDL.h>

// Game controllers drive the same key states as the keyboard:
//   d-pad and left stick   Left, Right, Up, Down
//   A                      Up (jump)
//   B                      Down (pick up)
//   X and Y                Z (shift)
//   Back                   Tab
//   right shoulder         Q
// Every controller is opened when SDL reports it, at start-up for those
// already attached and later for those plugged in.

// The stick's distance from its centre below which it counts as centred.
constexpr int STICK_DEAD_ZONE = 8000;
constexpr int MAX_GAMEPADS = 8;

// Handles a controller event of the poll; other events are left alone.
void ApplyGamepadEvent(const SDL_Event& event);
// Whether some input of some open controller holds the key.
bool GamepadHoldsKey(int scancode);
// Forgets every controller (they close with SDL); for the tests.
void ResetGamepads();
