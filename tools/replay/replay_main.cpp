// obrisk-replay (and obrisk-replay-gl43): plays a recorded run in the real
// program window. The recorded key events are fed to the game frame by frame
// in place of the keyboard; every N frames the logical picture can be written
// to a PNG. With --fast the frames follow each other without the pacing
// wait, and only every FAST_DRAW_EVERY-th frame and the frames written as
// pictures are drawn: what a frame shows depends on the frame count only
// (the clock sets no more than the music's fade), and the offscreen picture
// is cleared and drawn whole every frame, so a written picture is the same.
//
// Linked with --wrap=SDL_PollEvent, --wrap=SDL_GL_SwapWindow, --wrap=SDL_Delay
// and --wrap=glDrawArrays, so the game code runs unchanged and only sees the
// recorded keys.
#include <GL/glew.h>
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/startup.h"
#include "game/sequence.h"
#include "platform/state_loop.h"
#include "tools/replay/recorded_run.h"
#include "tools/replay/run_feed.h"
#include "tools/review/frame_shots.h"

extern "C" void __real_SDL_GL_SwapWindow(SDL_Window* window);
extern "C" void __real_SDL_Delay(Uint32 ms);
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

extern "C" void __wrap_SDL_Delay(Uint32 ms) {
    if (!fast) __real_SDL_Delay(ms);
}

// The picture of the frame `frame` names is read at the swap that follows
// its drawing; see __wrap_SDL_GL_SwapWindow.
static bool PictureWritten(int f) { return shot_every > 0 && f > 0 && (f - 1) % shot_every == 0; }

extern "C" void __wrap_glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    const bool last = run.end_frame >= 0 && frame + 1 >= run.end_frame;
    if (!fast || PictureWritten(frame) || frame % FAST_DRAW_EVERY == 0 || last) __real_glDrawArrays(mode, first, count);
}

extern "C" int __wrap_SDL_PollEvent(SDL_Event* event) {
    if (!polling) {
        polling = true;
        ++frame;
        if (run.end_frame >= 0 && frame > run.end_frame) PushQuitEvent();
    }
    if (FeedRunEvent(run, next_event, frame, event)) return 1;
    polling = false;
    return 0;
}

extern "C" void __wrap_SDL_GL_SwapWindow(SDL_Window* window) {
    // At this point the offscreen picture holds the frame the game drew in
    // the previous iteration, at its logical 768 x 512.
    if (PictureWritten(frame)) WriteFrameShot(shot_dir, frame - 1);
    __real_SDL_GL_SwapWindow(window);
}

static int Usage() {
    std::fprintf(stderr,
                 "usage: obrisk-replay RUN.txt [--fast] [--shots N DIR]\n"
                 "Run it from the folder that holds `texture` and audio/.\n");
    return 2;
}

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--fast") == 0) {
            fast = true;
        } else if (std::strcmp(argv[i], "--shots") == 0 && i + 2 < argc) {
            shot_every = std::atoi(argv[i + 1]);
            shot_dir = argv[i + 2];
            i += 2;
            if (shot_every <= 0) {
                std::fprintf(stderr, "obrisk-replay: N must be a positive number of frames\n");
                return 2;
            }
        } else {
            return Usage();
        }
    }
    std::string error;
    if (!ReadRecordedRun(argv[1], run, error)) {
        std::fprintf(stderr, "obrisk-replay: %s\n", error.c_str());
        return 2;
    }
    StartUp(argc, argv);
    StartStateLoop(TitleState);
}
