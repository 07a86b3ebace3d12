// obrisk-references (and obrisk-references-gl43): the frame records of a
// recorded run, taken on the null platform, against the committed reference.
//
//   obrisk-references check RUN REFERENCE   replays the run twice in this one
//       process: the first time against REFERENCE, the second against the
//       first; the first difference ends it with status 1
//   obrisk-references write RUN REFERENCE   writes REFERENCE from the run
//   obrisk-references differences RUN REFERENCE  prints the first frame of
//       each stretch of frames that differ from REFERENCE (at most three)
//       with what differs, and how many frames differ in all
//   obrisk-references show RUN FRAME [PNG]  prints the frame's record and its
//       quads one per line; with PNG also paints the frame from the atlas
//       `texture` in the working folder (as the game's shader would)
//
// Linked with --wrap=Mix_PlayChannelTimed and --wrap=Mix_SetPanning
// (sound_notes.cpp), so the records see the sounds the game starts.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "null_platform/fake_gl.h"
#include "platform/display.h"
#include "render/graphics.h"
#include "tools/replay/frame_record.h"
#include "tools/replay/run_driver.h"
#include "tools/review/queue_painter.h"

static const char USAGE[] =
    "usage: obrisk-references check RUN_FILE REFERENCE_FILE\n"
    "       obrisk-references write RUN_FILE REFERENCE_FILE\n"
    "       obrisk-references differences RUN_FILE REFERENCE_FILE\n"
    "       obrisk-references show RUN_FILE FRAME [PICTURE.png]\n";

static FrameRecord RecordOfQueue() {
    const QueueQuad* quads = queued_quads > 0 ? &fake_gl::Quad(0) : nullptr;
    if (queued_quads > 0) fake_gl::Quad(queued_quads - 1);  // the buffer holds every quad queued
    return TakeFrameRecord(run_frame - 1, quads, queued_quads);
}

// Plays the run from program start; `each` sees every frame's record and
// says whether to go on.
template <typename Each>
static void PlayRun(const RecordedRun& run, Each each) {
    StartRunDriver();
    ClearNotedSounds();
    size_t next = 0;
    while (run_frame <= run.end_frame) {
        DriveRunFrame(run, next);
        if (!each(RecordOfQueue())) return;
        ForgetFakeCalls();
    }
}

static int Check(const RecordedRun& run, const std::string& name, const std::string& reference_path) {
    FrameCheck check;
    std::string error;
    if (!StartFrameCheck(check, name, reference_path, error)) {
        std::fprintf(stderr, "obrisk-references: %s\n", error.c_str());
        return 1;
    }
    std::string failure;
    PlayRun(run, [&](const FrameRecord& r) {
        failure = CheckFrameRecord(check, r);
        return failure.empty();
    });
    if (failure.empty()) failure = FinishFrameCheck(check);
    if (!failure.empty()) {
        std::fprintf(stderr, "%s\n(if the change is meant, re-make the references: ./veilhop.sh references)\n",
                     failure.c_str());
        return 1;
    }
    // Again in the same process: whatever a replay leaves behind must not
    // change the next one.
    FrameCheck again{name + " (replayed a second time in one process)", check.reference, 0};
    PlayRun(run, [&](const FrameRecord& r) {
        failure = CheckFrameRecord(again, r);
        return failure.empty();
    });
    if (!failure.empty()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        return 1;
    }
    std::printf("%s: %zu frames as in the reference, twice\n", name.c_str(), check.checked);
    return 0;
}

static int Write(const RecordedRun& run, const std::string& name, const std::string& reference_path) {
    std::vector<FrameRecord> records;
    PlayRun(run, [&](const FrameRecord& r) {
        records.push_back(r);
        return true;
    });
    std::ofstream out(reference_path, std::ios::binary);
    out << FormatReferences(name, records);
    if (!out.flush()) {
        std::fprintf(stderr, "obrisk-references: %s: cannot write\n", reference_path.c_str());
        return 1;
    }
    return 0;
}

static int Differences(const RecordedRun& run, const std::string& reference_path) {
    std::vector<FrameRecord> reference;
    std::string error;
    if (!ReadReferences(reference_path, reference, error)) {
        std::fprintf(stderr, "obrisk-references: %s\n", error.c_str());
        return 1;
    }
    size_t n = 0;
    int differing = 0, stretches = 0;
    bool was_differing = false;
    PlayRun(run, [&](const FrameRecord& r) {
        const std::string what = n < reference.size() && reference[n].frame == r.frame
                                     ? DescribeDifference(reference[n], r)
                                     : std::string("no such frame in the reference");
        ++n;
        if (!what.empty()) {
            ++differing;
            if (!was_differing && stretches++ < 3) std::printf("%d %s\n", r.frame, what.c_str());
        }
        was_differing = !what.empty();
        return true;
    });
    if (n != reference.size()) ++differing;
    std::printf("%d frames differ\n", differing);
    return 0;
}

static void PrintQuad(int n, const QueueQuad& q) {
    const QueueVertex &a = q.vertices[0], &c = q.vertices[2];
    std::printf("quad %d: screen %g,%g to %g,%g atlas %g,%g to %g,%g off %g,%g,%g,%g mult %g,%g,%g,%g\n", n, a.vpos[0],
                a.vpos[1], c.vpos[0], c.vpos[1], a.tpos[0], a.tpos[1], c.tpos[0], c.tpos[1], a.c_off[0], a.c_off[1],
                a.c_off[2], a.c_off[3], a.c_mult[0], a.c_mult[1], a.c_mult[2], a.c_mult[3]);
}

static int Show(const RecordedRun& run, int frame, const char* picture) {
    bool found = false;
    PlayRun(run, [&](const FrameRecord& r) {
        if (r.frame < frame) return true;
        found = true;
        std::printf("frame %d, %d quads, sounds [%s]\n", r.frame, r.quad_count, r.sounds.c_str());
        for (const FrameValue& v : r.values) std::printf("%s=%s\n", v.name.c_str(), v.value.c_str());
        for (int n = 0; n < queued_quads; ++n) PrintQuad(n, fake_gl::Quad(n));
        if (picture) {
            const std::vector<QueueQuad> quads = QueuedQuads();
            LoadTextureAtlas();
            Canvas canvas = BlankCanvas(LOGICAL_WIDTH, LOGICAL_HEIGHT);
            PaintQuads(canvas, fake_gl::atlas_pixels, quads);
            if (!WritePng(picture, ToPicture(canvas))) found = false;
        }
        return false;
    });
    if (!found) std::fprintf(stderr, "obrisk-references: no frame %d drawn (or the picture failed)\n", frame);
    return found ? 0 : 1;
}

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    const std::string mode = argv[1], run_path = argv[2];
    RecordedRun run;
    std::string error;
    if (!ReadRecordedRun(run_path, run, error)) {
        std::fprintf(stderr, "obrisk-references: %s\n", error.c_str());
        return 1;
    }
    if (mode == "check" && argc == 4) return Check(run, RunNameOf(run_path), argv[3]);
    if (mode == "write" && argc == 4) return Write(run, RunNameOf(run_path), argv[3]);
    if (mode == "differences" && argc == 4) return Differences(run, argv[3]);
    if (mode == "show" && (argc == 4 || argc == 5)) return Show(run, std::atoi(argv[3]), argc == 5 ? argv[4] : nullptr);
    std::fputs(USAGE, stderr);
    return 2;
}
