// obrisk-replay (and obrisk-replay-gl43): plays a recorded run in the real
// program window. The recorded key events are fed to the game frame by frame
// in place of the keyboard; every N frames the logical picture can be written
// to a PNG. With --fast the frames follow each other without the pacing
// wait, and only every FAST_DRAW_EVERY-th frame and the frames written as
// pictures are drawn: what a frame shows depends on the frame count only
// (the clock sets no more than the music's fade), and the offscreen picture
// is cleared and drawn whole every frame, so a written picture is the same.
//
// With --verify it plays nothing itself: obrisk-verify, beside it, plays the
// run without a window and says what it proves.
//
// With --check REFERENCE every frame's record (its queued quads, read back
// from the queue's buffer at the draw, the play values and the sounds) is
// compared with the committed reference file of the run; the first
// difference ends the replay with status 1.
//
// With --mix the sound the mixer puts out is recorded into a file, frame by
// frame in the game's time (tools/replay/mix_recording.h); the game's clock
// then counts 10 ms a frame, as on a machine that keeps 100 frames a second.
//
// Linked with --wrap=SDL_PollEvent, --wrap=SDL_GL_SwapWindow, --wrap=SDL_Delay,
// --wrap=SDL_GetTicks, --wrap=SDL_GetMouseFocus, --wrap=Mix_CloseAudio and
// --wrap=glDrawArrays, so the game code runs unchanged and only sees the
// recorded keys, and with the mixer's wraps of obrisk_take_frame_records.
#include <GL/glew.h>
#include <SDL.h>
#include <SDL_mixer.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/startup.h"
#include "game/sequence.h"
#include "platform/exit_stack.h"
#include "platform/os.h"
#include "platform/run_file.h"
#include "platform/state_loop.h"
#include "render/graphics.h"
#include "tools/replay/frame_record.h"
#include "tools/replay/mix_recording.h"
#include "tools/replay/recorded_run.h"
#include "tools/replay/run_feed.h"
#include "tools/review/frame_shots.h"

extern "C" void __real_SDL_GL_SwapWindow(SDL_Window* window);
extern "C" void __real_SDL_Delay(Uint32 ms);
extern "C" Uint32 __real_SDL_GetTicks(void);
extern "C" void __real_Mix_CloseAudio(void);
extern "C" void __real_glDrawArrays(GLenum mode, GLint first, GLsizei count);

// Under --fast the window still moves on about four times a second of play.
constexpr int FAST_DRAW_EVERY = 25;

static RecordedRun run;
static size_t next_event = 0;
static int frame = -1;        // index of the frame whose poll is running
static bool polling = false;  // inside one frame's run of SDL_PollEvent calls
static int shot_every = 0;
static std::string shot_dir;
static bool fast = false;
static bool checking = false;
static FrameCheck check;
static std::vector<QueueQuad> read_back;

[[noreturn]] static void FailCheck(const std::string& failure) {
    std::fprintf(stderr, "obrisk-replay: %s\n", failure.c_str());
    ExitProgram(1);
}

// The queue's quads of the frame `frame` names, as the GPU has them.
static void CheckFrame(GLsizei vertex_count) {
    const int count = vertex_count / QUAD_VERTICES;
    read_back.resize(size_t(count));
    GLint bound = 0;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
    glBindBuffer(GL_ARRAY_BUFFER, queue_vbo);
    if (count > 0) glGetBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(sizeof(QueueQuad)) * count, read_back.data());
    glBindBuffer(GL_ARRAY_BUFFER, GLuint(bound));
    const std::string failure = CheckFrameRecord(check, TakeFrameRecord(frame, read_back.data(), count));
    if (!failure.empty()) FailCheck(failure);
}

extern "C" void __wrap_SDL_Delay(Uint32 ms) {
    if (!fast && !MixRecording()) __real_SDL_Delay(ms);
}

extern "C" Uint32 __wrap_SDL_GetTicks(void) { return MixRecording() ? MixTicks() : __real_SDL_GetTicks(); }

// Whatever ends the program, the exit stack closes the mixer.
extern "C" void __wrap_Mix_CloseAudio(void) {
    StopMixRecording();
    __real_Mix_CloseAudio();
}

// The picture of the frame `frame` names is read at the swap that follows
// its drawing; see __wrap_SDL_GL_SwapWindow.
static bool PictureWritten(int f) { return shot_every > 0 && f > 0 && (f - 1) % shot_every == 0; }

extern "C" void __wrap_glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    // The queue's flush draws quads from its start; the present pass draws
    // triangles. The first flush comes before any frame was played.
    if (checking && mode == GL_QUADS && first == 0 && frame >= 0) CheckFrame(count);
    const bool last = run.end_frame >= 0 && frame + 1 >= run.end_frame;
    if (!fast || PictureWritten(frame) || frame % FAST_DRAW_EVERY == 0 || last) __real_glDrawArrays(mode, first, count);
}

// The run holds no mouse: the replay's pointer is never in the window, so
// the title draws no cursor wherever the real pointer is.
extern "C" SDL_Window* __wrap_SDL_GetMouseFocus() { return nullptr; }

extern "C" int __wrap_SDL_PollEvent(SDL_Event* event) {
    if (!polling) {
        polling = true;
        ++frame;
        if (run.end_frame >= 0 && frame > run.end_frame) {
            if (checking) {
                const std::string failure = FinishFrameCheck(check);
                if (!failure.empty()) FailCheck(failure);
                std::printf("%s: %zu frames as in the reference\n", check.run_name.c_str(), check.checked);
                std::fflush(stdout);
                checking = false;
            }
            PushQuitEvent();
        } else if (MixRecording()) {
            RecordMixFrame();
        }
    }
    if (FeedRunEvent(run, next_event, frame, event)) return 1;
    polling = false;
    return 0;
}

extern "C" void __wrap_SDL_GL_SwapWindow(SDL_Window* window) {
    // At this point the offscreen picture holds the frame the game drew in
    // the previous iteration, at its logical 768 x 512. A picture that
    // cannot be written fails the replay.
    if (PictureWritten(frame) && !WriteFrameShot(shot_dir, frame - 1)) ExitProgram(1);
    __real_SDL_GL_SwapWindow(window);
}

static const char USAGE[] =
    "usage: obrisk-replay RUN_FILE [--fast] [--shots N DIR] [--check REFERENCE] [--no-sound | --mix FILE] "
    "[-nowarn]\n"
    "                     [-timer] [-ghost TRACK]\n"
    "       obrisk-replay RUN_FILE --verify [--json]\n"
    "Plays a recorded run in the game's window; the window closes after its last frame.\n"
    "  --fast          play without the frame pacing, drawing only every 25th frame\n"
    "  --shots N DIR   also write the picture every N frames as a PNG into the folder DIR\n"
    "  --check REFERENCE  compare every frame with the run's frame references;\n"
    "                  the first difference ends the replay with status 1\n"
    "  --no-sound      play without an audio device\n"
    "  --mix FILE      record the mixed sound into FILE (raw 44.1 kHz 16-bit stereo), 10 ms a frame\n"
    "  -timer          show the game time in the top right corner\n"
    "  -ghost TRACK    draw the player of another run as a ghost (obrisk-verify --track)\n"
    "  --verify        play the run without a window or sound, as fast as it goes, and print\n"
    "                  whether it reached the ending, when, and in what game time (obrisk-verify);\n"
    "                  status 0 when it did; --json prints that as a JSON object\n"
    "  -nowarn         do not show warning boxes\n"
    "  --help          show this help and exit\n"
    "Run it from the folder that holds `texture` and audio/.\n";

static int UsageError(const char* what, const char* argument) {
    std::fprintf(stderr, "obrisk-replay: %s%s\n%s", what, argument, USAGE);
    return 2;
}

int main(int argc, char** argv) {
    OsUtf8Arguments(&argc, &argv);
    const char* run_path = nullptr;
    const char* reference_path = nullptr;
    const char* mix_path = nullptr;
    bool no_sound = false;
    bool verify = false, json = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(USAGE, stdout);
            return 0;
        } else if (std::strcmp(argv[i], "--fast") == 0) {
            fast = true;
        } else if (std::strcmp(argv[i], "--no-sound") == 0) {
            // The game reads it from the arguments itself.
            no_sound = true;
        } else if (std::strcmp(argv[i], "--mix") == 0) {
            if (i + 1 >= argc) return UsageError("--mix needs FILE", "");
            mix_path = argv[++i];
        } else if (std::strcmp(argv[i], "-nowarn") == 0 || std::strcmp(argv[i], "-timer") == 0) {
            // The game reads these from the arguments itself.
        } else if (std::strcmp(argv[i], "-ghost") == 0) {
            if (i + 1 >= argc) return UsageError("-ghost needs a track file", "");
            ++i;
        } else if (std::strcmp(argv[i], "--verify") == 0) {
            verify = true;
        } else if (std::strcmp(argv[i], "--json") == 0) {
            json = true;
        } else if (std::strcmp(argv[i], "--check") == 0) {
            if (i + 1 >= argc) return UsageError("--check needs a reference file", "");
            reference_path = argv[++i];
        } else if (std::strcmp(argv[i], "--shots") == 0) {
            if (i + 2 >= argc) return UsageError("--shots needs N and DIR", "");
            shot_every = ParseRunFrame(argv[i + 1]);
            if (shot_every <= 0)
                return UsageError("N of --shots must be a whole number from 1 to 99999999: ", argv[i + 1]);
            // Written after the game has changed to its own folder.
            shot_dir = OsPathFromStartFolder(argv[i + 2]);
            i += 2;
        } else if (argv[i][0] == '-' || run_path) {
            return UsageError(argv[i][0] == '-' ? "unknown option: " : "one run file only: ", argv[i]);
        } else {
            run_path = argv[i];
        }
    }
    if (!run_path) return UsageError("which run file?", "");
    if (no_sound && mix_path) return UsageError("--mix needs the sound that --no-sound leaves out", "");
    if (json && !verify) return UsageError("--json goes with --verify", "");
    if (verify) {
        char* verifier_argv[] = {argv[0], const_cast<char*>(run_path), const_cast<char*>("--json"), nullptr};
        if (!json) verifier_argv[2] = nullptr;
        OsRunProgramBeside("obrisk-verify", verifier_argv);
        std::fprintf(stderr, "obrisk-replay: cannot start obrisk-verify: %s\n", std::strerror(errno));
        return 1;
    }
    std::error_code folder_error;
    if (shot_every > 0 && !std::filesystem::is_directory(std::filesystem::u8path(shot_dir), folder_error)) {
        std::fprintf(stderr, "obrisk-replay: %s: not a folder to write pictures into\n", shot_dir.c_str());
        return 1;
    }
    std::string error;
    if (!ReadRecordedRun(run_path, run, error)) {
        std::fprintf(stderr, "obrisk-replay: %s\n", error.c_str());
        return 1;
    }
    if (reference_path) {
        if (!StartFrameCheck(check, RunNameOf(run_path), reference_path, error)) {
            std::fprintf(stderr, "obrisk-replay: %s\n", error.c_str());
            return 1;
        }
        checking = true;
    }
    if (run.cut_off)
        std::fprintf(stderr, "obrisk-replay: %s: the run was cut off at frame %d; it plays up to there\n", run_path,
                     run.end_frame);
    const char* mix_error = nullptr;
    if (mix_path && !StartMixRecording(mix_path, &mix_error)) {
        std::fprintf(stderr, "obrisk-replay: %s: %s\n", mix_path, mix_error);
        return 1;
    }
    StartUp(argc, argv);
    if (mix_path) CheckMixFormat();
    StartStateLoop(TitleState);
}
