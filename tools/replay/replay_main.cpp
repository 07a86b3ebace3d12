// obrisk-replay: plays a recorded run in the real program window. The
// recorded key events are fed to the game frame by frame in place of the
// keyboard; every N frames the logical picture can be written to a PNG.
//
// Linked with --wrap=SDL_PollEvent and --wrap=SDL_GL_SwapWindow, so the game
// code runs unchanged and only sees the recorded keys.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/title.h"
#include "platform/startup.h"
#include "platform/state_loop.h"
#include "tools/replay/recorded_run.h"
#include "tools/review/frame_shots.h"

extern "C" int __real_SDL_PollEvent(SDL_Event* event);
extern "C" void __real_SDL_GL_SwapWindow(SDL_Window* window);

static RecordedRun run;
static size_t next_event = 0;
static int frame = -1;           // index of the frame whose poll is running
static bool polling = false;     // inside one frame's run of SDL_PollEvent calls

extern "C" int __wrap_SDL_PollEvent(SDL_Event* event) {
    if (!polling) {
        polling = true;
        ++frame;
        if (run.end_frame >= 0 && frame > run.end_frame) {
            SDL_Event quit = {};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    }
    if (next_event < run.events.size() && run.events[next_event].frame <= frame) {
        const RunEvent& recorded = run.events[next_event++];
        *event = SDL_Event();
        event->type = recorded.down ? SDL_KEYDOWN : SDL_KEYUP;
        event->key.state = recorded.down ? SDL_PRESSED : SDL_RELEASED;
        event->key.keysym.scancode = static_cast<SDL_Scancode>(recorded.scancode);
        return 1;
    }
    // Real events still arrive (closing the window quits), but not the keyboard.
    while (__real_SDL_PollEvent(event)) {
        if (event->type != SDL_KEYDOWN && event->type != SDL_KEYUP && event->type != SDL_TEXTINPUT)
            return 1;
    }
    polling = false;
    return 0;
}

extern "C" void __wrap_SDL_GL_SwapWindow(SDL_Window* window) {
    ShootBeforeSwap();
    __real_SDL_GL_SwapWindow(window);
}

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 5 && std::strcmp(argv[2], "--shots") == 0)) {
        std::fprintf(stderr, "usage: obrisk-replay RUN.txt [--shots N DIR]\n"
                             "Run it from the folder that holds `texture` and audio/.\n");
        return 2;
    }
    std::string error;
    if (!ReadRecordedRun(argv[1], run, error)) {
        std::fprintf(stderr, "obrisk-replay: %s\n", error.c_str());
        return 2;
    }
    if (argc == 5) {
        const int shot_every = std::atoi(argv[3]);
        StartFrameShots(shot_every, argv[4]);
        if (shot_every <= 0) {
            std::fprintf(stderr, "obrisk-replay: N must be a positive number of frames\n");
            return 2;
        }
    }
    StartUp(argc, argv);
    StartStateLoop(TitleState);
}
