#pragma once
#include <SDL.h>

#include <cstddef>

#include "tools/replay/recorded_run.h"

// Feeds a recorded run to the real program in place of the keyboard, for
// programs linked with --wrap=SDL_PollEvent: their wrapper counts the frames
// and hands each call on to FeedRunEvent.

// One call of the game's SDL_PollEvent in `frame`: the run's next key event
// if it is due (`next` moves on), else the next real event that is no input
// (no key, mouse, pad or touch event: closing the window still quits), else 0
// once the queue is empty.
int FeedRunEvent(const RecordedRun& run, size_t& next, int frame, SDL_Event* event);

// Queues a quit event, which ends the program through its exit stack once the
// run is over.
void PushQuitEvent();
