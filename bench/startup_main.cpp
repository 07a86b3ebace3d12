// obrisk-startup-bench: the real program (3.3 profile) that prints the wall
// clock time at its first presented frame and then quits. The frame the
// title screen draws first is composed by the second NextFrame and shown by
// the third one's swap. bench/startup.sh compares the time with the moment
// the process was started. It also prints the window's size then, which
// the baseline waits for.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "app/startup.h"
#include "bench/peak_memory.h"
#include "game/sequence.h"
#include "platform/state_loop.h"

extern "C" void __real_SDL_GL_SwapWindow(SDL_Window* window);

static int swaps = 0;

extern "C" void __wrap_SDL_GL_SwapWindow(SDL_Window* window) {
    __real_SDL_GL_SwapWindow(window);
    if (++swaps == 3) {
        timespec now;
        clock_gettime(CLOCK_REALTIME, &now);
        std::printf("first_frame_ns %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::printf("peak_rss_kb %ld\n", PeakResidentKilobytes());
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        std::printf("window %d %d\n", w, h);
        std::fflush(stdout);
        SDL_Event quit = {};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

int main(int argc, char** argv) {
    StartUp(argc, argv);
    StartStateLoop(TitleState);
}
