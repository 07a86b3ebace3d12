/*
 * Drains SDL's whole event queue on each call, between ageing and mouse sampling.
 */
#include "app/event_pump.h"

#include <SDL.h>

#include "platform/exit_stack.h"
#include "platform/input_update.h"
#include "platform/recorder.h"
#include "platform/signals.h"

void UpdateInput() {
    // Ageing comes first, so this frame's events land on aged states.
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
