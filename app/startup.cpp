#include "app/startup.h"

#include <GL/glew.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "audio/audio_output.h"
#include "game/ghost.h"
#include "game/run_clock.h"
#include "platform/args.h"
#include "platform/display.h"
#include "platform/errors.h"
#include "platform/exit_stack.h"
#include "platform/input.h"
#include "platform/os.h"
#include "platform/recorder.h"
#include "platform/signals.h"
#include "platform/window.h"
#include "render/gl_profile.h"
#include "render/graphics.h"
#include "world/tiles.h"

constexpr int MIXER_CHANNELS = 64;
constexpr int MIXER_FLAGS = MIX_INIT_MP3 | MIX_INIT_OGG;

// A box shown after this has no owner any more.
static void DestroyWindow() {
    SDL_DestroyWindow(window);
    window = nullptr;
}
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

// Beside the box, on stderr: the video driver SDL picked and the reason
// the failing call gives. SDL falls back to "offscreen" or "dummy" only
// when it finds no window system.
static void WriteVideoReason(const char* call, const char* reason) {
    ClearMessageLog();
    message_log << "; " << call << ": " << reason;
    // Asking SDL for the driver may set its error text, where `reason` is.
    const std::string why = message_log.str();
    const char* driver = SDL_GetCurrentVideoDriver();
    ClearMessageLog();
    message_log << "SDL video driver " << (driver ? driver : "none");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
        message_log << " (no window system found: no X11 or Wayland display)";
    message_log << why;
    WriteMessageLine("Obrisk", message_log.str().c_str());
}

static void OpenWindow() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER | SDL_INIT_NOPARACHUTE) != 0) {
        WriteVideoReason("SDL_Init", SDL_GetError());
        RaiseError("SDL init failed.");
    }
    AtExit(SDL_Quit);
    window = SDL_CreateWindow("Obrisk", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, LOGICAL_WIDTH, LOGICAL_HEIGHT,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (!window) {
        WriteVideoReason("SDL_CreateWindow", SDL_GetError());
        RaiseError("Window init failed.");
    }
    AtExit(DestroyWindow);
    SDL_SetWindowMinimumSize(window, LOGICAL_WIDTH, LOGICAL_HEIGHT);
}

static void CreateGlContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, profile_context_major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, profile_context_minor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile_context_mask);
    gl_context = SDL_GL_CreateContext(window);
    if (!gl_context) {
        WriteVideoReason("SDL_GL_CreateContext", SDL_GetError());
        RaiseError(profile_context_error);
    }
    AtExit(DeleteContext);
    const GLenum glew_result = glewInit();
    if (glew_result != GLEW_OK) {
        WriteVideoReason("glewInit", reinterpret_cast<const char*>(glewGetErrorString(glew_result)));
        RaiseError("GLEW init failed.");
    }
    CheckStartupGlError();
}

// SDL's driver that plays nothing: the mixer opens it like any device.
static void ChooseSilentAudio() { SDL_setenv("SDL_AUDIODRIVER", "dummy", 1); }

// Where the game plays on without a sound device, it says why it is silent
// once, in the message file, and opens the silent driver instead.
static void OpenAudioOrSilence() {
    if (OpenAudioOutput() == 0) return;
    if (!OsPlaysOnWithoutAudioDevice()) RaiseError("Audio channel opening failed.");
    ClearMessageLog();
    message_log << "No sound device could be opened (" << Mix_GetError() << "); the game plays without sound.";
    WriteMessageLine("Obrisk - Warning", message_log.str().c_str());
    // The failed driver goes, so that the audio subsystem starts again with the silent one.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ChooseSilentAudio();
    if (OpenAudioOutput() != 0) RaiseError("Audio channel opening failed.");
}

// --no-sound: no audio device is opened, the game plays silently.
static void OpenMixer() {
    if (FindArg("--no-sound")) ChooseSilentAudio();
    if (Mix_Init(MIXER_FLAGS) != MIXER_FLAGS) RaiseError("SDL mixer plugin init failed.");
    AtExit(Mix_Quit);
    OpenAudioOrSilence();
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

// -record FILE: the run is written to FILE as it is played. The name is
// taken as meant in the folder the program was started in.
static bool record_asked = false;
static std::string record_target;

static void FindRecordTarget() {
    record_asked = FindArg("-record");
    const int name_index = LastFoundArg() + 1;
    record_target = record_asked && name_index < ArgCount() ? OsPathFromStartFolder(ArgAt(unsigned(name_index))) : "";
}

static void StartRecordingIfAsked() {
    if (!record_asked) return;
    if (record_target.empty()) {
        ShowWarning("Warning: -record needs a file name.");
        return;
    }
    StartRecording(record_target.c_str());
}

// -ghost TRACK: the track's player is drawn as a ghost to race; -timer: the
// game time shows. The track is read before the program enters its own
// folder, so that its name counts from the one it was started in; one that
// cannot be read warns, once the window is there, and play has no ghost.
static std::string ghost_warning;

static void TakeRaceOptions() {
    run_timer_shown = FindArg("-timer");
    if (!FindArg("-ghost")) return;
    const int name_index = LastFoundArg() + 1;
    std::string error;
    if (name_index >= ArgCount())
        ghost_warning = "Warning: -ghost needs a track file.";
    else if (!ReadGhostTrack(ArgAt(unsigned(name_index)), ghost_track, error))
        ghost_warning = "Warning: no ghost: " + error;
}

void StartUp(int argc, char** argv) {
    OsUtf8Arguments(&argc, &argv);
    StoreArgs(argc, argv);
    FindRecordTarget();
    TakeRaceOptions();
    OsEnterProgramFolder();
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
    if (!ghost_warning.empty()) ShowWarning(ghost_warning.c_str());
}
