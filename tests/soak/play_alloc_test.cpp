// Play allocates nothing: replays the finish run through the run driver and
// counts every heap allocation (operator new, malloc, calloc, realloc) made
// after its first play frame, to the end of the run, including the ending.
// Only our own code counts: the fakes stand in for SDL, the mixer and GL,
// record every call and so allocate, and the calls into them made during
// play are wrapped to mute the count while they run.
#include <GL/glew.h>
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "game/sequence.h"
#include "null_platform/fake_sdl.h"
#include "tools/replay/recorded_run.h"
#include "tools/replay/run_driver.h"

namespace {

// Off until the first frame that ends in play, and off again before main reports, so that start-up
// and printing do not count.
bool counting = false;
// A depth, not a flag: when one muted call runs inside another, the inner one's end must not
// switch counting back on.
int muted = 0;
long allocations = 0;
int first_frame = -1;
size_t first_size = 0;

// Runs inside the allocator, so it must not allocate itself. Only the first counted allocation
// leaves its frame and size, which is enough to find it; later ones just raise the total.
void Counted(size_t size) {
    if (!counting || muted > 0) return;
    if (allocations++ == 0) {
        first_frame = run_frame;
        first_size = size;
    }
}

// The destructor lifts the mute on every way out. In the wrappers below the return value is
// computed before that, so the whole real call runs muted.
struct Mute {
    Mute() { ++muted; }
    ~Mute() { --muted; }
};

}  // namespace

extern "C" {
// The linker's --wrap option supplies the __real_ names and sends calls to the plain names to the
// __wrap_ functions.
void* __real_malloc(size_t size);
void* __real_calloc(size_t count, size_t size);
void* __real_realloc(void* block, size_t size);

void* __wrap_malloc(size_t size) {
    Counted(size);
    return __real_malloc(size);
}
void* __wrap_calloc(size_t count, size_t size) {
    // The product is only the size to report; the real calloc gets both factors and does its own
    // overflow check.
    Counted(count * size);
    return __real_calloc(count, size);
}
void* __wrap_realloc(void* block, size_t size) {
    // Each realloc counts as one allocation, even if the block shrinks or stays where it is.
    Counted(size);
    return __real_realloc(block, size);
}
}

// Calls __real_malloc directly, because going through the wrapped malloc would count one new
// twice. A size of 0 becomes 1, since new must not return null on success.
void* operator new(size_t size) {
    Counted(size);
    if (void* block = __real_malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}
// The array forms forward to the single ones, which do the counting, so that an array counts once.
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    // Counts like the throwing form, but a failure comes back as null.
    Counted(size);
    return __real_malloc(size ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
// Every new above takes its block from malloc, so free is the matching release. Releases are not
// counted.
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }
void operator delete[](void* block, size_t) noexcept { std::free(block); }

// The library calls play makes, each run with the count muted. The link
// wraps the direct ones (-Wl,--wrap=<name>); the GLEW entry points are
// pointers, swapped after the fakes installed theirs.
#define MUTED(type, name, params, args)    \
    extern "C" type __real_##name params;  \
    extern "C" type __wrap_##name params { \
        Mute mute;                         \
        return __real_##name args;         \
    }
MUTED(int, Mix_GroupAvailable, (int tag), (tag))
MUTED(int, Mix_PlayChannelTimed, (int channel, Mix_Chunk* chunk, int loops, int ticks), (channel, chunk, loops, ticks))
MUTED(int, Mix_SetPanning, (int channel, Uint8 left, Uint8 right), (channel, left, right))
MUTED(int, Mix_VolumeMusic, (int volume), (volume))
MUTED(void, SDL_Delay, (Uint32 ms), (ms))
MUTED(void, SDL_GL_SwapWindow, (SDL_Window * window), (window))
MUTED(SDL_Window*, SDL_GetMouseFocus, (void), ())
MUTED(Uint32, SDL_GetMouseState, (int* x, int* y), (x, y))
MUTED(Uint32, SDL_GetTicks, (void), ())
MUTED(void, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))
MUTED(int, SDL_PollEvent, (SDL_Event * event), (event))
MUTED(void, glClear, (GLbitfield mask), (mask))
MUTED(void, glDrawArrays, (GLenum mode, GLint first, GLsizei count), (mode, first, count))
MUTED(GLenum, glGetError, (void), ())
MUTED(void, glViewport, (GLint x, GLint y, GLsizei w, GLsizei h), (x, y, w, h))

#define MUTED_GLEW(type, name, params, args)    \
    static type real_##name;                    \
    static void GLAPIENTRY Muted##name params { \
        Mute mute;                              \
        real_##name args;                       \
    }
MUTED_GLEW(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer, (GLenum target, GLuint name), (target, name))
MUTED_GLEW(PFNGLBINDVERTEXARRAYPROC, BindVertexArray, (GLuint name), (name))
MUTED_GLEW(PFNGLBUFFERSUBDATAPROC, BufferSubData, (GLenum target, GLintptr offset, GLsizeiptr size, const void* data),
           (target, offset, size, data))
MUTED_GLEW(PFNGLCLEARBUFFERFVPROC, ClearBufferfv, (GLenum buffer, GLint drawbuffer, const GLfloat* value),
           (buffer, drawbuffer, value))
MUTED_GLEW(PFNGLUSEPROGRAMPROC, UseProgram, (GLuint program), (program))

#define SWAP_GLEW(name)         \
    real_##name = __glew##name; \
    __glew##name = Muted##name;

static void MuteGlewEntryPoints() {
    // Each swap saves the current pointer before replacing it. Run this once only: a second run
    // would save the muted function as the real one, which would then call itself without end.
    SWAP_GLEW(BindFramebuffer)
    SWAP_GLEW(BindVertexArray)
    SWAP_GLEW(BufferSubData)
    SWAP_GLEW(ClearBufferfv)
    SWAP_GLEW(UseProgram)
}

// Returns 1 if the run cannot be read, does not end in the ending, or allocates during play;
// otherwise 0.
int main() {
    RecordedRun run;
    std::string error;
    if (!ReadRecordedRun(std::string(RUNS_DIR) + "/finish.run", run, error)) {
        std::fprintf(stderr, "play_alloc_test: %s\n", error.c_str());
        return 1;
    }
    StartRunDriver();
    MuteGlewEntryPoints();
    // Stays empty: the keys go straight to the fake SDL below, where pushing them can be muted.
    const std::vector<RunEvent> no_events;
    size_t next = 0;
    int play_frames = 0;
    // The run's end frame is still played. The loop relies on DriveFrame to move run_frame on.
    while (run_frame <= run.end_frame) {
        {
            // The inner braces end this mute before DriveFrame; if it lasted longer, the program's
            // own allocations would go unseen.
            Mute mute;
            // next only moves forward and stops at the first event of another frame, so the run's
            // events must be in frame order.
            for (; next < run.events.size() && run.events[next].frame == run_frame; ++next) {
                if (run.events[next].down)
                    fake_sdl::PushKeyDown(run.events[next].scancode);
                else
                    fake_sdl::PushKeyUp(run.events[next].scancode);
            }
        }
        DriveFrame(no_events);
        if (current_stage != STAGE_TITLE && current_stage != STAGE_INTRO) ++play_frames;
        // Set after the frame, so the frame that enters play may still allocate. If that is frame
        // 400, counting starts with frame 401, though play_frames includes both. Nothing in the
        // loop clears it, so the ending counts too.
        if (current_stage == STAGE_PLAY) counting = true;
    }
    counting = false;
    // Checked before the count, because a run that stopped short could show no allocations merely
    // by missing part of play.
    if (current_stage != STAGE_ENDING) {
        std::fprintf(stderr, "play_alloc_test: the finish run did not reach the ending (stage %d)\n", current_stage);
        return 1;
    }
    if (allocations > 0) {
        std::fprintf(stderr,
                     "play_alloc_test: %ld allocations in %d frames of play and ending; the first, of %zu bytes, "
                     "in frame %d\n",
                     allocations, play_frames, first_size, first_frame);
        return 1;
    }
    std::printf("play_alloc_test: no allocation in %d frames of play and ending\n", play_frames);
    return 0;
}
