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
    while (__real_SDL_PollEvent(event)) {
        if (event->type != SDL_KEYDOWN && event->type != SDL_KEYUP && event->type != SDL_TEXTINPUT) return 1;
    }
    return 0;
}

void PushQuitEvent() {
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}
