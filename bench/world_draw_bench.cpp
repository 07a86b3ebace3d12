// CPU time of one frame's world drawing through the render queue: the
// background, both tile passes over a full view and the player, at places
// of the level with little and with much to draw. GL is the link-time fake
// with the buffer upload pointed at a plain copy, so the time is that of the
// world code and the queue writes, without the fake's call log.
#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <cstring>

#include "null_platform/fake_gl.h"
#include "render/render_queue.h"
#include "world/grid.h"
#include "world/tiles.h"
#include "world/world_draw.h"

namespace {

struct View {
    int x, y;
    uint8_t plane;
};

// The start room, the tunnel under the big pit, the shifted plane's house
// and the hill face.
const View views[] = {{2164, 350, 0}, {4400, 736, 0}, {5700, 432, 1}, {6900, 200, 1}};

uint8_t uploaded[RENDER_QUEUE_CAPACITY * sizeof(QueueQuad)];

void GLAPIENTRY CopyUpload(GLenum, GLintptr offset, GLsizeiptr size, const void* data) {
    std::memcpy(uploaded + offset, data, size_t(size));
}

void WorldFrame(benchmark::State& state) {
    static bool ready = false;
    if (!ready) {
        fake_gl::Reset();
        __glewBufferSubData = CopyUpload;
        ParseLevelMaps();
        ready = true;
    }
    const View& view = views[state.range(0)];
    current_plane = view.plane;
    int quads = 0;
    for (auto _ : state) {
        queued_quads = 0;
        DrawBackground();
        DrawWorldAndPlayer(view.x, view.y, 2);
        quads = queued_quads;
        benchmark::ClobberMemory();
    }
    state.counters["quads_per_frame"] = quads;
    current_plane = 0;
}
BENCHMARK(WorldFrame)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
