// obrisk-window-bench: the real program (3.1 profile) in its real window,
// fed by a recorded run as fast as it goes (no pacing wait). It prints the
// median wall time of a frame over the PLACE_FRAMES frames from each FIRST
// frame given, and which code made each heap allocation during play. Away
// from those frames the draws are left out, as obrisk-replay --fast does:
// what a frame shows depends on the frame count only.
//   obrisk-window-bench RUN.txt FIRST...
//
// Allocation: malloc, calloc and realloc are taken over here, so every
// allocation of the process passes through Attribute. The return addresses
// on the stack are walked from the allocation outwards, past the allocator
// itself (libc, libstdc++, libgcc_s); the first one left names the code that
// asked: this program (our code) or a library, the GL driver's allocations
// inside its buffer uploads among them.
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

// Allocation counts while play runs, on the main thread only.
bool counting = false;
bool attributing = false;
pthread_t main_thread;
const void* program_base = nullptr;
long long ours = 0;
long long play_frames = 0;
long long uploads = 0;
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

extern "C" void __wrap_SDL_Delay(Uint32) {}

static std::vector<int> place_firsts;

// A frame's draws are the flush of the frame before and the present pass.
static bool Measured(int f) {
    for (const int first : place_firsts)
        if (f >= first - 1 && f <= first + PLACE_FRAMES + 1) return true;
    return false;
}

extern "C" void __wrap_glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    if (Measured(frame)) __real_glDrawArrays(mode, first, count);
}

// The swap inside frame F's NextFrame shows what frame F - 1 drew.
extern "C" void __wrap_SDL_GL_SwapWindow(SDL_Window* window) {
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
        std::printf("place %d frame_ns %lld\n", first, times.empty() ? 0 : times[times.size() / 2]);
    }
    std::printf("play_frames %lld uploads %lld our_allocations %lld\n", play_frames, uploads, ours);
    for (int k = 0; k < library_count; ++k)
        std::printf("library_allocations %lld %s\n", libraries[k].count, libraries[k].name);
    std::fflush(stdout);
}

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: obrisk-window-bench RUN.txt FIRST...\n");
        return 2;
    }
    std::string error;
    if (!ReadRecordedRun(argv[1], run, error)) {
        std::fprintf(stderr, "obrisk-window-bench: %s\n", error.c_str());
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        place_firsts.push_back(std::atoi(argv[i]));
        last_frame = std::max(last_frame, place_firsts.back() + PLACE_FRAMES + 1);
    }
    // Sized before play, so that the bench itself allocates nothing then.
    swap_ns.assign(size_t(last_frame) + 2, 0);
    main_thread = pthread_self();
    Dl_info self;
    if (dladdr(reinterpret_cast<void*>(&Nanoseconds), &self)) program_base = self.dli_fbase;
    void* warm[2];
    backtrace(warm, 2);  // loads the unwinder before any allocation is walked
    std::atexit(PrintResults);
    StartUp(argc, argv);
    StartStateLoop(TitleState);
}
