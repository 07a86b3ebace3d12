// obrisk-crash-probe.exe: the real program, which breaks itself in its 50th
// frame as its first argument says:
//   fault          writes through a null pointer on the main thread
//   abort          calls abort() on the main thread
//   thread-fault   writes through a null pointer on a thread of its own
//   long-error     raises a fatal error longer than a line of the message file
// Linked with --wrap=SDL_GL_SwapWindow: NextFrame swaps once per frame.
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "app/startup.h"
#include "game/sequence.h"
#include "platform/errors.h"
#include "platform/state_loop.h"

extern "C" void __real_SDL_GL_SwapWindow(SDL_Window* window);

constexpr int CRASH_FRAME = 50;
static const char* how = "";
static int frame = 0;
static int* volatile nowhere = nullptr;

static void Fault() { *nowhere = 1; }

extern "C" void __wrap_SDL_GL_SwapWindow(SDL_Window* window) {
    __real_SDL_GL_SwapWindow(window);
    if (++frame != CRASH_FRAME) return;
    if (std::strcmp(how, "fault") == 0) Fault();
    if (std::strcmp(how, "abort") == 0) std::abort();
    if (std::strcmp(how, "thread-fault") == 0) std::thread(Fault).detach();
    if (std::strcmp(how, "long-error") == 0) RaiseError(("Long: " + std::string(3000, 'x')).c_str());
}

int main(int argc, char** argv) {
    if (argc > 1) how = argv[1];
    StartUp(argc, argv);
    StartStateLoop(TitleState);
}
