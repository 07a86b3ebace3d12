// Replay of a recorded run inside the browser build. The page fetches the
// run file named by its `run` parameter into the program's file system and
// starts the program with `-replay FILE`; the run's key events then reach
// the game through FeedRunEvent, as in obrisk-replay. More arguments:
//   -fast     no pacing wait; only every FAST_DRAW_EVERY-th frame and the
//             frames handed over as pictures are drawn, and only after those
//             does the program hand control back to the browser (what a frame
//             shows depends on the frame count only, and each frame is drawn
//             whole, so a picture is the same as in a paced replay);
//   -shots N  hands the 768 x 512 picture every N frames to the page's
//             Module.onFrameShot(frame, rgba), rows bottom to top as GL reads
//             them;
//   -unpaced  no pacing wait; once the run is over, each frame's time and the
//             main thread's share of it go to the page's
//             Module.onFrameTimes(frame_ms, work_ms), for the benchmark;
//   -places F,F,...  with -unpaced, only the PLACE_FRAMES frames from each
//             F on are drawn, as obrisk-window-bench does;
//   -check FILE  compares every frame's record (its queued quads, read back
//             at the queue's draw, the play values and the sounds) with the
//             run's frame references in FILE; the outcome goes to the page's
//             Module.frameCheck, and the first difference ends the replay.
//
// A replay paced as play keeps real time as play does, drawing what it can
// (platform/frame_web.cpp); with any of the arguments above every frame goes
// through glDrawElements, where -fast and -places pick the ones really drawn.
//
// Linked into the browser program with --wrap=SDL_PollEvent,
// --wrap=SDL_GL_SwapWindow, --wrap=SDL_GetMouseFocus and --wrap=glDrawElements,
// and the mixer's wraps of tools/replay/sound_notes.cpp; without -replay
// every call goes straight through.
#include <GL/glew.h>
#include <SDL.h>
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/args.h"
#include "platform/display.h"
#include "platform/errors.h"
#include "platform/frame_web.h"
#include "tools/replay/frame_record.h"
#include "tools/replay/recorded_run.h"
#include "tools/replay/run_feed.h"

extern "C" int __real_SDL_PollEvent(SDL_Event* event);
extern "C" void __real_SDL_GL_SwapWindow(SDL_Window* window);
extern "C" void __real_glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* offset);
extern "C" SDL_Window* __real_SDL_GetMouseFocus();

// Under -fast the page still moves on about four times a second of play.
constexpr int FAST_DRAW_EVERY = 25;
// The frames measured from each place of -places.
constexpr int PLACE_FRAMES = 60;

static bool looked_for_run = false;
static bool replaying = false;
static bool fast = false;
static bool unpaced = false;
static int shot_every = 0;
static std::vector<int> place_firsts;
// Milliseconds from swap to swap, and from the swap's return to the next.
static std::vector<float> frame_ms;
static std::vector<float> work_ms;
static double last_swap_start = 0;
static double last_swap_end = 0;
static RecordedRun run;
static size_t next_event = 0;
static int frame = -1;        // index of the frame whose poll is running
static bool polling = false;  // inside one frame's run of SDL_PollEvent calls
static bool checking = false;
static FrameCheck check;
// The quads of the queue's last draw, read back from its buffer; none when
// the frame drew none.
static std::vector<QueueQuad> drawn_quads;

// Tells the page how the check went; a difference ends the replay.
static void ReportCheck(const std::string& outcome, bool failed) {
    EM_ASM(
        {
            Module.frameCheck = UTF8ToString($0);
            Module.frameCheckFailed = $1 != 0;
        },
        outcome.c_str(), int(failed));
    checking = false;
    if (failed) PushQuitEvent();
}

// At the swap the queue of the frame `frame` names has been drawn (or, with
// no quads, not drawn), and nothing of play has moved since.
static void CheckFrame() {
    const std::string failure =
        CheckFrameRecord(check, TakeFrameRecord(frame, drawn_quads.data(), int(drawn_quads.size())));
    drawn_quads.clear();
    if (!failure.empty()) ReportCheck(failure, true);
}

// Read at the first poll, when the arguments are stored and the game runs.
static void LookForRun() {
    looked_for_run = true;
    if (!FindArg("-replay")) return;
    const int name_index = LastFoundArg() + 1;
    if (name_index >= ArgCount()) RaiseError("-replay needs a run file.");
    std::string error;
    if (!ReadRecordedRun(ArgAt(unsigned(name_index)), run, error)) RaiseError(error.c_str());
    replaying = true;
    fast = FindArg("-fast");
    unpaced = FindArg("-unpaced");
    if (FindArg("-shots") && LastFoundArg() + 1 < ArgCount())
        shot_every = std::atoi(ArgAt(unsigned(LastFoundArg() + 1)));
    if (FindArg("-check") && LastFoundArg() + 1 < ArgCount()) {
        std::string error;
        const char* reference = ArgAt(unsigned(LastFoundArg() + 1));
        if (!StartFrameCheck(check, RunNameOf(ArgAt(unsigned(name_index))), reference, error))
            RaiseError(error.c_str());
        checking = true;
    }
    // Without the frame clock's waits, the swap wrapper below hands control
    // back to the browser; pictures and checks want every frame drawn.
    frames_unpaced = fast || unpaced;
    every_frame_shown = frames_unpaced || shot_every > 0 || checking;
    if (FindArg("-places") && LastFoundArg() + 1 < ArgCount()) {
        for (const char* p = ArgAt(unsigned(LastFoundArg() + 1)); *p; ++p) {
            place_firsts.push_back(std::atoi(p));
            p = std::strchr(p, ',');
            if (!p) break;
        }
    }
}

static void HandOverFrameTimes() {
    EM_ASM(
        {
            if (Module.onFrameTimes)
                Module.onFrameTimes(HEAPF32.slice($0 >> 2, ($0 >> 2) + $2), HEAPF32.slice($1 >> 2, ($1 >> 2) + $2));
        },
        frame_ms.data(), work_ms.data(), int(frame_ms.size()));
}

extern "C" int __wrap_SDL_PollEvent(SDL_Event* event) {
    if (!looked_for_run) LookForRun();
    if (!replaying) return __real_SDL_PollEvent(event);
    if (!polling) {
        polling = true;
        ++frame;
        if (run.end_frame >= 0 && frame > run.end_frame) {
            if (unpaced) HandOverFrameTimes();
            if (checking) {
                const std::string failure = FinishFrameCheck(check);
                ReportCheck(failure.empty()
                                ? check.run_name + ": " + std::to_string(check.checked) + " frames as in the reference"
                                : failure,
                            !failure.empty());
            }
            PushQuitEvent();
        }
    }
    if (FeedRunEvent(run, next_event, frame, event)) return 1;
    polling = false;
    return 0;
}

// A replay's run holds no mouse: the pointer never counts as in the window.
extern "C" SDL_Window* __wrap_SDL_GetMouseFocus() { return replaying ? nullptr : __real_SDL_GetMouseFocus(); }

static bool PictureWritten(int f) { return replaying && shot_every > 0 && f > 0 && (f - 1) % shot_every == 0; }

static bool NearPlace(int f) {
    for (const int first : place_firsts)
        if (f >= first && f <= first + PLACE_FRAMES + 1) return true;
    return false;
}

static bool FrameDrawn(int f) {
    const bool last = run.end_frame >= 0 && f + 1 >= run.end_frame;
    if (!place_firsts.empty()) return NearPlace(f) || last;
    return !fast || PictureWritten(f) || f % FAST_DRAW_EVERY == 0 || last;
}

extern "C" void __wrap_glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* offset) {
    // The queue draws from the start of the buffer bound for it; the sprite
    // slots lie further on.
    if (checking && offset == nullptr) {
        drawn_quads.resize(size_t(count / 6));
        glGetBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(drawn_quads.size() * sizeof(QueueQuad)), drawn_quads.data());
    }
    if (FrameDrawn(frame)) __real_glDrawElements(mode, count, type, offset);
}

// At the swap the offscreen picture holds the frame drawn in the previous
// loop iteration, and its framebuffer is still bound.
static void HandOverShot(int shot_frame) {
    // WebGL reads RGBA bytes from any framebuffer; other formats may fail.
    std::vector<unsigned char> rgba(LOGICAL_WIDTH * LOGICAL_HEIGHT * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, LOGICAL_WIDTH, LOGICAL_HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    EM_ASM(
        {
            if (Module.onFrameShot) Module.onFrameShot($0, HEAPU8.slice($1, $1 + $2));
        },
        shot_frame, rgba.data(), int(rgba.size()));
}

extern "C" void __wrap_SDL_GL_SwapWindow(SDL_Window* window) {
    if (checking && frame >= 0) CheckFrame();
    if (PictureWritten(frame)) HandOverShot(frame - 1);
    if (unpaced) {
        const double now = emscripten_get_now();
        if (last_swap_end > 0) {
            frame_ms.push_back(float(now - last_swap_start));
            work_ms.push_back(float(now - last_swap_end));
        }
        last_swap_start = now;
    }
    __real_SDL_GL_SwapWindow(window);
    if (unpaced || (fast && FrameDrawn(frame - 1))) emscripten_sleep(0);
    if (unpaced) last_swap_end = emscripten_get_now();
}
