#pragma once
#include <SDL.h>

// The per-frame input update that NextFrame drives: ageing, then every
// polled event, then one mouse sample.
void AgeInput();
void ApplyInputEvent(const SDL_Event& event);
void SampleMouse();
