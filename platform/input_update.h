#pragma once
#include <SDL.h>

// The pieces of the per-frame input update; the shell's event pump
// (app/event_pump.cpp) runs them in this order, around its own quit checks.

// Ages the key states and forgets last frame's wheel movement.
void AgeInput();
// Applies one polled event to the keyboard, wheel and game controller state.
void ApplyInputEvent(const SDL_Event& event);
// Reads the mouse's focus, buttons and place, mapped to logical pixels.
void SampleMouse();
