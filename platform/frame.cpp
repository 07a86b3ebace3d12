/*
 * Holds each frame to at least MIN_FRAME_TICKS by sleeping off what is left, then measures it from
 * mark to mark.
 */
#include "platform/frame.h"

#include <SDL.h>

bool frame_clock_started = false;
int last_mark = 0;
int frame_delta = 0;

void PaceFrame() {
    if (!frame_clock_started) {
        frame_clock_started = true;
        last_mark = int(SDL_GetTicks());
    }
    const int now = int(SDL_GetTicks());
    if (now < last_mark) {
        // The clock wrapped or went back.
        last_mark = now;
        SDL_Delay(MIN_FRAME_TICKS);
    } else if (now - last_mark < MIN_FRAME_TICKS) {
        SDL_Delay(Uint32(last_mark - now + MIN_FRAME_TICKS));
    }
    const int previous = last_mark;
    // Read again after the sleep, so that the delta takes in the delay.
    last_mark = int(SDL_GetTicks());
    frame_delta = last_mark - previous;
}

int FrameDelta() { return frame_delta; }

bool FrameShown() { return true; }
