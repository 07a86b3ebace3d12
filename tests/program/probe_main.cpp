// obrisk-probe: the real program for the whole-program tests, unchanged
// inside, with what a test needs around it:
//   --shots N DIR    the logical picture every N frames, named as obrisk-replay names them
//   --pad            a virtual game controller attached before start-up
//   --press-a FRAME  its A button goes down in FRAME's poll and up 10 frames later
//   --quit FRAME     a quit event in FRAME's poll
// All arguments also reach the program, which takes its own (-record FILE,
// -nowarn) from them.
//
// Linked with --wrap=SDL_GL_SwapWindow: NextFrame swaps once per frame,
// before its poll.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/startup.h"
#include "game/sequence.h"
#include "platform/state_loop.h"
#include "tools/review/frame_shots.h"

extern "C" void __real_SDL_GL_SwapWindow(SDL_Window* window);

static SDL_Joystick* pad = nullptr;
static int press_a_frame = -1;
static int quit_frame = -1;
static int shot_every = 0;
static const char* shot_dir = nullptr;
static int frame = 0;  // the frame whose poll follows this swap

static void AttachPad() {
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
        std::fprintf(stderr, "obrisk-probe: %s\n", SDL_GetError());
        std::exit(2);
    }
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "obrisk-probe pad";
    const int device_index = SDL_JoystickAttachVirtualEx(&desc);
    pad = device_index < 0 ? nullptr : SDL_JoystickOpen(device_index);
    if (!pad) {
        std::fprintf(stderr, "obrisk-probe: no virtual controller: %s\n", SDL_GetError());
        std::exit(2);
    }
}

extern "C" void __wrap_SDL_GL_SwapWindow(SDL_Window* window) {
    // Named as obrisk-replay names them: two frames behind the coming poll.
    const int shown = frame - 2;
    if (shot_every > 0 && shown >= 0 && shown % shot_every == 0) WriteFrameShot(shot_dir, shown);
    __real_SDL_GL_SwapWindow(window);
    if (pad && frame == press_a_frame) SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    if (pad && frame == press_a_frame + 10) SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 0);
    if (frame == quit_frame) {
        SDL_Event quit = {};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
    ++frame;
}

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--shots") == 0 && i + 2 < argc) {
            shot_every = std::atoi(argv[i + 1]);
            shot_dir = argv[i + 2];
        }
        if (std::strcmp(argv[i], "--pad") == 0) AttachPad();
        if (std::strcmp(argv[i], "--press-a") == 0 && i + 1 < argc) press_a_frame = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--quit") == 0 && i + 1 < argc) quit_frame = std::atoi(argv[i + 1]);
    }
    StartUp(argc, argv);
    StartStateLoop(TitleState);
}
