#include "tools/replay/run_feed.h"

extern "C" int __real_SDL_PollEvent(SDL_Event* event);

int FeedRunEvent(const RecordedRun& run, size_t& next, int frame, SDL_Event* event) {
    if (next < run.events.size() && run.events[next].frame <= frame) {
        const RunEvent& recorded = run.events[next++];
        *event = SDL_Event();
        event->type = recorded.down ? SDL_KEYDOWN : SDL_KEYUP;
        event->key.state = recorded.down ? SDL_PRESSED : SDL_RELEASED;
        event->key.keysym.scancode = static_cast<SDL_Scancode>(recorded.scancode);
        return 1;
    }
    // Only the run's keys play: the live keyboard, mouse, pads and touch
    // (SDL's event types from SDL_KEYDOWN up to the clipboard's) are left
    // out, so that they cannot change the run. Closing the window still quits.
    while (__real_SDL_PollEvent(event)) {
        if (event->type < SDL_KEYDOWN || event->type >= SDL_CLIPBOARDUPDATE) return 1;
    }
    return 0;
}

void PushQuitEvent() {
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}
