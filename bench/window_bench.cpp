// obrisk-window-bench: the real program (3.1 profile) in its real window,
// fed by a recorded run. Away from the measured frames the draws are left
// out and nothing waits, as obrisk-replay --fast does: what a frame shows
// depends on the frame count only.
//   obrisk-window-bench RUN.txt frames FIRST...   median wall time of a frame
//       over the PLACE_FRAMES frames from each FIRST, without pacing
//   obrisk-window-bench RUN.txt paced FIRST...    the same with the game's
//       own pacing wait, as the mean time of a frame (its paced frame rate)
//   obrisk-window-bench RUN.txt picture FRAME OUT.ppm   the window as frame
//       FRAME shows it, read back before its swap
//
// Built a second time as obrisk-alloc-bench, with OBRISK_ATTRIBUTE_ALLOCATIONS:
// that one also names the code behind each heap allocation during play, and
// its times are not used, since walking the stack on every allocation costs
// more than a frame's own work (Mesa allocates inside every buffer upload).
// malloc, calloc and realloc are taken over there, so every allocation of
// the process passes through Attribute. The return addresses on the stack
// are walked from the allocation outwards, past the allocator itself (libc,
// libstdc++, libgcc_s); the first one left names the code that asked: this
// program (our code) or a library.
#include <GL/glew.h>
#include <SDL.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <pthread.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "app/startup.h"
#include "game/sequence.h"
#include "platform/state_loop.h"
#include "tools/replay/recorded_run.h"
#include "tools/replay/run_feed.h"

extern "C" void __real_SDL_GL_SwapWindow(SDL_Window* window);
extern "C" void __real_glDrawArrays(GLenum mode, GLint first, GLsizei count);
extern "C" void __real_SDL_Delay(Uint32 ms);
extern "C" void* __libc_malloc(size_t size);
extern "C" void* __libc_calloc(size_t count, size_t size);
extern "C" void* __libc_realloc(void* p, size_t size);

namespace {

constexpr int PLACE_FRAMES = 60;
constexpr int MAX_DEPTH = 24;
constexpr int MAX_LIBRARIES = 64;

RecordedRun run;
size_t next_event = 0;
int frame = -1;
bool polling = false;
int last_frame = 0;
std::vector<long long> swap_ns;
enum Mode { FRAMES, PACED, PICTURE } mode = FRAMES;
int picture_frame = -1;
const char* picture_path = nullptr;

// Allocation counts while play runs, on the main thread only.
bool counting = false;
pthread_t main_thread;
const void* program_base = nullptr;
long long play_frames = 0;
long long uploads = 0;
#ifdef OBRISK_ATTRIBUTE_ALLOCATIONS
bool attributing = false;
long long ours = 0;
struct Library {
    char name[256];
    long long count;
};
Library libraries[MAX_LIBRARIES];
int library_count = 0;

bool IsAllocator(const char* path) {
    return std::strstr(path, "/libc.so") || std::strstr(path, "/libstdc++") || std::strstr(path, "/libgcc_s");
}

void Attribute() {
    if (!counting || attributing || !pthread_equal(pthread_self(), main_thread)) return;
    attributing = true;
    void* stack[MAX_DEPTH];
    const int depth = backtrace(stack, MAX_DEPTH);
    // stack[0] is Attribute, stack[1] the malloc of this file.
    for (int i = 2; i < depth; ++i) {
        Dl_info info;
        if (!dladdr(stack[i], &info) || !info.dli_fname) continue;
        if (info.dli_fbase == program_base) {
            ++ours;
            break;
        }
        if (IsAllocator(info.dli_fname)) continue;
        int k = 0;
        while (k < library_count && std::strcmp(libraries[k].name, info.dli_fname) != 0) ++k;
        if (k == library_count && library_count < MAX_LIBRARIES) {
            std::snprintf(libraries[k].name, sizeof libraries[k].name, "%s", info.dli_fname);
            libraries[library_count++].count = 0;
        }
        if (k < library_count) ++libraries[k].count;
        break;
    }
    attributing = false;
}
#endif

PFNGLBUFFERSUBDATAPROC real_buffer_sub_data = nullptr;

void GLAPIENTRY CountedBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data) {
    if (counting) ++uploads;
    real_buffer_sub_data(target, offset, size, data);
}

long long Nanoseconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

}  // namespace

#ifdef OBRISK_ATTRIBUTE_ALLOCATIONS
extern "C" void* malloc(size_t size) {
    void* p = __libc_malloc(size);
    Attribute();
    return p;
}

extern "C" void* calloc(size_t count, size_t size) {
    void* p = __libc_calloc(count, size);
    Attribute();
    return p;
}

extern "C" void* realloc(void* old, size_t size) {
    void* p = __libc_realloc(old, size);
    Attribute();
    return p;
}
#endif

extern "C" int __wrap_SDL_PollEvent(SDL_Event* event) {
    if (!polling) {
        polling = true;
        ++frame;
        if (frame == 0) {
            real_buffer_sub_data = __glewBufferSubData;
            __glewBufferSubData = CountedBufferSubData;
        }
        counting = current_stage == STAGE_PLAY;
        if (counting) ++play_frames;
        if (frame > last_frame) {
            counting = false;
            PushQuitEvent();
        }
    }
    if (FeedRunEvent(run, next_event, frame, event)) return 1;
    polling = false;
    return 0;
}

static std::vector<int> place_firsts;

// A frame's draws are the flush of the frame before and the present pass.
static bool Measured(int f) {
    for (const int first : place_firsts)
        if (f >= first - 1 && f <= first + PLACE_FRAMES + 1) return true;
    return false;
}

// Paced, the measured frames wait as the game does; nothing else waits.
extern "C" void __wrap_SDL_Delay(Uint32 ms) {
    if (mode == PACED && Measured(frame)) __real_SDL_Delay(ms);
}

// The window's back buffer as a binary PPM, rows from the top.
static void WritePicture(SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    std::vector<unsigned char> rgb(size_t(w) * size_t(h) * 3);
    // The offscreen picture is bound for drawing at this point.
    GLint bound = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(bound));
    FILE* out = std::fopen(picture_path, "wb");
    if (!out) return;
    std::fprintf(out, "P6\n%d %d\n255\n", w, h);
    for (int y = h - 1; y >= 0; --y) std::fwrite(&rgb[size_t(y) * size_t(w) * 3], 1, size_t(w) * 3, out);
    std::fclose(out);
}

extern "C" void __wrap_glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    if (Measured(frame)) __real_glDrawArrays(mode, first, count);
}

// The swap inside frame F's NextFrame shows what frame F - 1 drew.
// Before the swap of frame F + 1, the back buffer holds the present pass of
// what frame F queued (obrisk-frame-bench's frame F).
extern "C" void __wrap_SDL_GL_SwapWindow(SDL_Window* window) {
    if (mode == PICTURE && frame == picture_frame + 1) WritePicture(window);
    __real_SDL_GL_SwapWindow(window);
    if (frame >= 0 && frame < int(swap_ns.size())) swap_ns[size_t(frame)] = Nanoseconds();
}

static void PrintResults() {
    counting = false;
    for (const int first : place_firsts) {
        std::vector<long long> times;
        for (int f = first + 1; f <= first + PLACE_FRAMES && f < int(swap_ns.size()); ++f)
            if (swap_ns[f] && swap_ns[f - 1]) times.push_back(swap_ns[f] - swap_ns[f - 1]);
        std::sort(times.begin(), times.end());
        long long sum = 0;
        for (const long long t : times) sum += t;
        const long long shown = times.empty()   ? 0
                                : mode == PACED ? sum / (long long)times.size()
                                                : times[times.size() / 2];
        std::printf("place %d frame_ns %lld\n", first, shown);
    }
#ifdef OBRISK_ATTRIBUTE_ALLOCATIONS
    std::printf("play_frames %lld uploads %lld our_allocations %lld\n", play_frames, uploads, ours);
    for (int k = 0; k < library_count; ++k)
        std::printf("library_allocations %lld %s\n", libraries[k].count, libraries[k].name);
#endif
    std::fflush(stdout);
}

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: obrisk-window-bench RUN.txt frames|paced FIRST... | picture FRAME OUT.ppm\n");
        return 2;
    }
    std::string error;
    if (!ReadRecordedRun(argv[1], run, error)) {
        std::fprintf(stderr, "obrisk-window-bench: %s\n", error.c_str());
        return 2;
    }
    const std::string how = argv[2];
    mode = how == "paced" ? PACED : how == "picture" ? PICTURE : FRAMES;
    if (mode == PICTURE) {
        if (argc < 5) return 2;
        picture_frame = std::atoi(argv[3]);
        picture_path = argv[4];
        place_firsts.push_back(picture_frame);
        last_frame = picture_frame + 2;
    }
    for (int i = 3; mode != PICTURE && i < argc; ++i) {
        place_firsts.push_back(std::atoi(argv[i]));
        last_frame = std::max(last_frame, place_firsts.back() + PLACE_FRAMES + 1);
    }
    // Sized before play, so that the bench itself allocates nothing then.
    swap_ns.assign(size_t(last_frame) + 2, 0);
    main_thread = pthread_self();
    Dl_info self;
    if (dladdr(reinterpret_cast<void*>(&Nanoseconds), &self)) program_base = self.dli_fbase;
#ifdef OBRISK_ATTRIBUTE_ALLOCATIONS
    void* warm[2];
    backtrace(warm, 2);  // loads the unwinder before any allocation is walked
#endif
    std::atexit(PrintResults);
    StartUp(argc, argv);
    StartStateLoop(TitleState);
}
