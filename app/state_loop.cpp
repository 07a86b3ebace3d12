/*
 * Calls the function in current_state over and over, and finishes one frame per NextFrame call.
 */
#include "platform/state_loop.h"

#include <SDL.h>

#include "app/display_hotkeys.h"
#include "app/event_pump.h"
#include "audio/audio.h"
#include "platform/display.h"
#include "platform/errors.h"
#include "platform/frame.h"
#include "platform/window.h"
#include "render/gl_errors.h"
#include "render/present.h"
#include "render/render_queue.h"

StateFunction current_state = nullptr;

static int state_loop_entries = 0;

void StartStateLoop(StateFunction first) {
    if (state_loop_entries++ != 0) RaiseError("Entry point func called twice!");
    current_state = first;
    // The pointer is read anew each round, so a newly assigned state starts once the running one
    // returns.
    for (;;) current_state();
}

void NextFrame() {
    UpdateMusicFade();
    HandleDisplayHotkeys();
    ReportGlErrors();
    FlushRenderQueue();
    PaceFrame();
    SDL_GL_SwapWindow(window);
    if (FrameShown()) PresentPicture();
    if (UpdateLayout()) SetPictureFilter(layout_mode);
    // Input is read last, so the hotkeys above act on keys read by the previous call.
    UpdateInput();
}
