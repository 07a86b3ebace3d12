#include "app/startup.h"

#include <GL/glew.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <cstring>
#include <exception>

#include "platform/args.h"
#include "platform/display.h"
#include "platform/errors.h"
#include "platform/exit_stack.h"
#include "platform/input.h"
#include "platform/recorder.h"
#include "platform/signals.h"
#include "platform/window.h"
#include "render/gl_profile.h"
#include "render/graphics.h"
#include "world/tiles.h"

constexpr int MIXER_CHANNELS = 64;
constexpr int MIXER_FLAGS = MIX_INIT_MP3 | MIX_INIT_OGG;

static void DestroyWindow() { SDL_DestroyWindow(window); }
static void DeleteContext() { SDL_GL_DeleteContext(gl_context); }
static void FreeKeyStates() { std::free(key_states); }

static void InstallHandlers() {
    if (!InstallSignalHandlers()) ShowWarning("Warning: Signal handlers setup failed.");
    std::set_terminate(OnTerminate);
    // Gone from the C++17 language but still honoured by the runtime.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    std::set_unexpected(OnUnexpected);
#pragma GCC diagnostic pop
}

static void OpenWindow() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER | SDL_INIT_NOPARACHUTE) != 0)
        RaiseError("SDL init failed.");
    AtExit(SDL_Quit);
    window = SDL_CreateWindow("Obrisk", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, LOGICAL_WIDTH, LOGICAL_HEIGHT,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (!window) RaiseError("Window init failed.");
    AtExit(DestroyWindow);
    SDL_SetWindowMinimumSize(window, LOGICAL_WIDTH, LOGICAL_HEIGHT);
}

static void CreateGlContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, profile_context_major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, profile_context_minor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    gl_context = SDL_GL_CreateContext(window);
    if (!gl_context) RaiseError(profile_context_error);
    AtExit(DeleteContext);
    if (glewInit() != GLEW_OK) RaiseError("GLEW init failed.");
    CheckStartupGlError();
}

static void OpenMixer() {
    if (Mix_Init(MIXER_FLAGS) != MIXER_FLAGS) RaiseError("SDL mixer plugin init failed.");
    AtExit(Mix_Quit);
    if (Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 2048) != 0) RaiseError("Audio channel opening failed.");
    AtExit(Mix_CloseAudio);
    const int channels = Mix_AllocateChannels(MIXER_CHANNELS);
    if (channels != MIXER_CHANNELS) {
        ClearMessageLog();
        message_log << "Warning: can't allocate " << MIXER_CHANNELS << " audio channels. " << channels << " allocated.";
        ShowWarning(message_log.str().c_str());
    }
}

static void AllocateKeyStates() {
    int count = 0;
    SDL_GetKeyboardState(&count);
    key_states = static_cast<uint8_t*>(std::malloc(count > 0 ? size_t(count) : 1));
    if (!key_states) RaiseError("Abnormal termination. (Probably out of memory.)");
    AtExit(FreeKeyStates);
    key_state_count = count > 0 ? count : 0;
    std::memset(key_states, 0, size_t(key_state_count));
}

// -record FILE: the run is written to FILE as it is played.
static void StartRecordingIfAsked() {
    if (!FindArg("-record")) return;
    const int name_index = LastFoundArg() + 1;
    if (name_index >= ArgCount()) {
        ShowWarning("Warning: -record needs a file name.");
        return;
    }
    StartRecording(ArgAt(unsigned(name_index)));
}

void StartUp(int argc, char** argv) {
    StoreArgs(argc, argv);
    InstallHandlers();
    glewExperimental = GL_TRUE;
    OpenWindow();
    CreateGlContext();
    OpenMixer();
    AllocateKeyStates();
    SDL_GL_SetSwapInterval(0);
    InitGraphics();
    ParseLevelMaps();
    SDL_ShowWindow(window);
    SDL_MaximizeWindow(window);
    SDL_ShowCursor(0);
    StartRecordingIfAsked();
}
