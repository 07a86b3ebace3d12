// obrisk-frame-bench: our own CPU per frame of a recorded run, against the
// bare cost of copying the same frame's quads. The run goes through the real
// program sequence with the link-time fakes; the buffer upload is pointed at
// a plain copy, so each quad costs what a driver's copy would at the least.
//
//   obrisk-frame-bench RUN.txt places ROUNDS   ratio per place, see below
//   obrisk-frame-bench RUN.txt records FILE    every place frame's queued
//                                              quads, for the SDL_Renderer
//                                              baseline to replay
//   obrisk-frame-bench RUN.txt hashes          frame, quads and a hash of
//                                              every frame's drawn bytes
//   obrisk-frame-bench RUN.txt trace           frame, stage, plane, player
//                                              position and quads
//
// A place is the window of PLACE_FRAMES play frames that starts at the
// first frame matching it (see FindPlaces); a run that never gets there
// (no frame on plane 1, say) has no such place, and says so. Per frame, the
// bare copy is the frame's uploaded quads copied again one 192-byte record
// at a time through the same upload function, right after the frame, so
// both sides see the same machine. A round drives the whole run once; its
// ratio at a place is the median over the place's frames of our frame time
// over that copy's time. Each place prints the median, least and greatest
// ratio of ROUNDS rounds (at least five), and the median times.
#include <GL/glew.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/sequence.h"
#include "null_platform/fake_calls.h"
#include "null_platform/fake_gl.h"
#include "null_platform/fake_sdl.h"
#include "render/render_queue.h"
#include "tools/replay/recorded_run.h"
#include "tools/replay/run_driver.h"
#include "world/grid.h"

namespace {

constexpr int PLACE_FRAMES = 60;

uint8_t uploaded[QUEUE_VBO_BYTES];
uint8_t copied[QUEUE_VBO_BYTES];

void GLAPIENTRY CopyUpload(GLenum, GLintptr offset, GLsizeiptr size, const void* data) {
    std::memcpy(uploaded + offset, data, size_t(size));
}

void GLAPIENTRY CopyAgain(GLenum, GLintptr offset, GLsizeiptr size, const void* data) {
    std::memcpy(copied + offset, data, size_t(size));
}

bool hashing = false;
// The frames whose quads are kept, with the quads kept.
std::vector<bool> wanted_frames;
std::vector<std::vector<uint8_t>> frame_records;

// FNV-1a over the quads a frame queued.
uint64_t HashQueuedQuads(int quads) {
    uint64_t hash = 14695981039346656037ULL;
    for (size_t i = 0; i < sizeof(QueueQuad) * size_t(quads); ++i) hash = (hash ^ uploaded[i]) * 1099511628211ULL;
    return hash;
}

long long ThreadNanoseconds() {
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// The fakes log every call; emptied between frames (untimed), with room
// kept, so the logs neither grow nor move inside a frame.
void EmptyFakeLogs() {
    fake_gl::calls.clear();
    fake_gl::draws.clear();
    fake_sdl::calls.clear();
    fake_calls::log.clear();
}

struct Frame {
    long long ours_ns;
    long long copy_ns;
    int quads;
    Stage stage;
    int plane, x, y;
};

// The bare copy of a frame's quads, as many 192-byte uploads as it queued.
long long CopyFrameQuads(int quads) {
    const long long start = ThreadNanoseconds();
    for (int i = 0; i < quads; ++i)
        __glewBufferSubData(GL_ARRAY_BUFFER, GLintptr(sizeof(QueueQuad)) * i, sizeof(QueueQuad),
                            uploaded + sizeof(QueueQuad) * size_t(i));
    return ThreadNanoseconds() - start;
}

std::vector<Frame> DriveRun(const RecordedRun& run) {
    StartRunDriver();
    __glewBufferSubData = CopyUpload;
    fake_gl::calls.reserve(4096);
    fake_gl::draws.reserve(4096);
    fake_sdl::calls.reserve(4096);
    fake_calls::log.reserve(8192);
    std::vector<Frame> frames;
    size_t next = 0;
    std::vector<RunEvent> events;
    // A frame's time holds the flush of the frame before, done by the
    // NextFrame that starts it.
    const int last_frame = run.end_frame >= 0 ? run.end_frame : run.events.empty() ? 0 : run.events.back().frame;
    while (run_frame <= last_frame) {
        events.clear();
        while (next < run.events.size() && run.events[next].frame == run_frame) events.push_back(run.events[next++]);
        EmptyFakeLogs();
        const long long start = ThreadNanoseconds();
        DriveFrame(events);
        const long long ours = ThreadNanoseconds() - start;
        // The frame's quads are queued and not yet flushed.
        const int quads = queued_quads;
        __glewBufferSubData = CopyAgain;
        const long long copy = CopyFrameQuads(quads);
        __glewBufferSubData = CopyUpload;
        frames.push_back({ours, copy, quads, current_stage, CurrentPlane(), player_x, player_y});
        const size_t f = frames.size() - 1;
        if (f < wanted_frames.size() && wanted_frames[f])
            frame_records[f].assign(uploaded, uploaded + sizeof(QueueQuad) * size_t(quads));
        if (hashing) std::printf("%d %d %016llx\n", run_frame - 1, quads, (unsigned long long)HashQueuedQuads(quads));
    }
    return frames;
}

struct Place {
    const char* name;
    int first_frame;
};

// The start room: the first play frame. The tunnel: the play frame with the
// most quads on the home plane. The shifted plane: the first play frame on
// plane 1.
// A place not found has first_frame -1.
std::vector<Place> FindPlaces(const std::vector<Frame>& frames) {
    int start = -1, tunnel = -1, shifted = -1;
    for (int f = 0; f < int(frames.size()); ++f) {
        if (frames[f].stage != STAGE_PLAY) continue;
        if (start < 0) start = f;
        if (frames[f].plane == 0 && (tunnel < 0 || frames[f].quads > frames[tunnel].quads)) tunnel = f;
        if (frames[f].plane == 1 && shifted < 0) shifted = f;
    }
    return {{"start_room", start},
            {"tunnel", tunnel < 0 ? -1 : std::max(start, tunnel - PLACE_FRAMES / 2)},
            {"shifted_plane", shifted}};
}

long long Median(std::vector<long long> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double MedianRatio(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The record file: per frame of every place found, the frame number and its
// quad count (two int32) and then the frame's queued quads as uploaded.
int WriteRecords(const RecordedRun& run, const char* path) {
    const std::vector<Frame> first_drive = DriveRun(run);
    const std::vector<Place> places = FindPlaces(first_drive);
    wanted_frames.assign(first_drive.size(), false);
    for (const Place& place : places)
        for (int f = place.first_frame; f >= 0 && f < place.first_frame + PLACE_FRAMES && f < int(first_drive.size());
             ++f)
            wanted_frames[size_t(f)] = true;
    frame_records.assign(wanted_frames.size(), {});
    const std::vector<Frame> frames = DriveRun(run);
    FILE* out = std::fopen(path, "wb");
    if (!out) {
        std::fprintf(stderr, "obrisk-frame-bench: can't write %s\n", path);
        return 1;
    }
    for (const Place& place : places) {
        if (place.first_frame < 0) continue;
        for (int f = place.first_frame; f < place.first_frame + PLACE_FRAMES && f < int(frames.size()); ++f) {
            const int32_t header[2] = {f, frames[f].quads};
            std::fwrite(header, sizeof header, 1, out);
            std::fwrite(frame_records[size_t(f)].data(), 1, frame_records[size_t(f)].size(), out);
        }
    }
    return std::fclose(out) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: obrisk-frame-bench RUN.txt places ROUNDS | hashes | trace\n");
        return 2;
    }
    RecordedRun run;
    std::string error;
    if (!ReadRecordedRun(argv[1], run, error)) {
        std::fprintf(stderr, "obrisk-frame-bench: %s\n", error.c_str());
        return 2;
    }
    const std::string mode = argv[2];
    if (mode == "hashes") {
        hashing = true;
        DriveRun(run);
        return 0;
    }
    if (mode == "trace") {
        const std::vector<Frame> frames = DriveRun(run);
        for (size_t f = 0; f < frames.size(); ++f)
            std::printf("%zu %d %d %d %d %d\n", f, int(frames[f].stage), frames[f].plane, frames[f].x, frames[f].y,
                        frames[f].quads);
        return 0;
    }
    if (mode == "records" && argc > 3) return WriteRecords(run, argv[3]);
    if (mode != "places") {
        std::fprintf(stderr, "obrisk-frame-bench: unknown mode %s\n", mode.c_str());
        return 2;
    }
    const int rounds = std::max(5, argc > 3 ? std::atoi(argv[3]) : 5);
    std::vector<std::vector<Frame>> all;
    for (int r = 0; r < rounds; ++r) all.push_back(DriveRun(run));
    std::printf("place first_frame quads ours_us copy_us ratio ratio_min ratio_max\n");
    for (const Place& place : FindPlaces(all[0])) {
        if (place.first_frame < 0) {
            std::printf("%s - - - - - - -\n", place.name);
            continue;
        }
        std::vector<long long> ours, copy;
        std::vector<double> round_ratios;
        for (const std::vector<Frame>& frames : all) {
            std::vector<double> ratios;
            for (int f = place.first_frame; f < place.first_frame + PLACE_FRAMES && f < int(frames.size()); ++f) {
                ours.push_back(frames[f].ours_ns);
                copy.push_back(frames[f].copy_ns);
                ratios.push_back(double(frames[f].ours_ns) / double(std::max(1LL, frames[f].copy_ns)));
            }
            round_ratios.push_back(MedianRatio(ratios));
        }
        std::sort(round_ratios.begin(), round_ratios.end());
        std::printf("%s %d %d %.2f %.2f %.2f %.2f %.2f\n", place.name, place.first_frame,
                    all[0][place.first_frame].quads, Median(ours) / 1000.0, Median(copy) / 1000.0,
                    MedianRatio(round_ratios), round_ratios.front(), round_ratios.back());
    }
}
