// The shifted plane as a player sees it: frames composed from the quads the
// game queues and the generated atlas. Plane 1 draws the death text as a
// black silhouette and the pursuer dark, so both must stand out from what
// lies around them wherever the recorded runs go in that plane.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/checkpoints.h"
#include "game/game_state.h"
#include "game/pursuer.h"
#include "game/sequence.h"
#include "null_platform/fake_gl.h"
#include "render/atlas_layout.h"
#include "render/graphics.h"
#include "tools/replay/recorded_run.h"
#include "tools/replay/run_driver.h"
#include "tools/review/queue_painter.h"
#include "world/grid.h"
#include "world/world_draw.h"

namespace {

constexpr double TEXT_CONTRAST = 4.5;
constexpr double PURSUER_CONTRAST = 3.0;
constexpr int PLACE_SPACING = 64;

std::vector<uint8_t> atlas;

// WCAG relative luminance of an sRGB colour.
double Luminance(const unsigned char* rgb) {
    double l[3];
    for (int k = 0; k < 3; k++) {
        double c = rgb[k] / 255.0;
        l[k] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
}

double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

bool Opaque(const QueueQuad& q, int x, int y) {
    const QueueVertex &a = q.vertices[0], &c = q.vertices[2];
    if (x < a.vpos[0] || y < a.vpos[1] || x >= c.vpos[0] || y >= c.vpos[1]) return false;
    float u = (x + 0.5f - a.vpos[0]) / (c.vpos[0] - a.vpos[0]), v = (y + 0.5f - a.vpos[1]) / (c.vpos[1] - a.vpos[1]);
    int tx = int(a.tpos[0] + u * (c.tpos[0] - a.tpos[0])), ty = int(a.tpos[1] + v * (c.tpos[1] - a.tpos[1]));
    return atlas[(ty * ATLAS_SIZE + tx) * 4 + 3] > 127;
}

// Mean luminance of the marked pixels.
double MeanLuminance(const Picture& pic, const std::vector<bool>& mask) {
    double sum = 0;
    int n = 0;
    for (int i = 0; i < pic.w * pic.h; i++)
        if (mask[i]) sum += Luminance(&pic.rgb[i * 3]), n++;
    return n ? sum / n : 0;
}

// The pixels within `reach` of the shape, outside it.
std::vector<bool> Around(const std::vector<bool>& shape, int w, int h, int reach) {
    std::vector<bool> ring(shape.size(), false);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            if (!shape[y * w + x]) continue;
            for (int dy = -reach; dy <= reach; dy++)
                for (int dx = -reach; dx <= reach; dx++) {
                    int u = x + dx, v = y + dy;
                    if (u >= 0 && v >= 0 && u < w && v < h && !shape[v * w + u]) ring[v * w + u] = true;
                }
        }
    return ring;
}

Picture Paint(const std::vector<QueueQuad>& quads) {
    Canvas canvas = BlankCanvas(768, 512);
    PaintQuads(canvas, atlas, quads);
    return ToPicture(canvas);
}

// The death text over a frame: the lowest contrast of any letter against the
// pixels of its own cell and one pixel round it.
double DeathTextContrast(std::vector<QueueQuad> frame) {
    const size_t first = frame.size();
    const int queued = queued_quads;
    DrawDeathText();
    for (int n = queued; n < queued_quads; n++) frame.push_back(fake_gl::Quad(n));
    queued_quads = queued;
    Picture pic = Paint(frame);
    std::vector<bool> text(768 * 512, false);
    for (size_t i = first; i < frame.size(); i++)
        for (int y = 0; y < 512; y++)
            for (int x = 0; x < 768; x++)
                if (Opaque(frame[i], x, y)) text[y * 768 + x] = true;
    double worst = 1e9;
    for (size_t i = first; i < frame.size(); i++) {
        const QueueVertex& a = frame[i].vertices[0];
        std::vector<bool> letter(768 * 512, false), cell(768 * 512, false);
        bool any = false;
        for (int y = int(a.vpos[1]) - 1; y <= int(a.vpos[1]) + GLYPH_HEIGHT; y++)
            for (int x = int(a.vpos[0]) - 1; x <= int(a.vpos[0]) + GLYPH_WIDTH; x++) {
                if (Opaque(frame[i], x, y))
                    letter[y * 768 + x] = any = true;
                else if (!text[y * 768 + x])
                    cell[y * 768 + x] = true;
            }
        if (any) worst = std::min(worst, Contrast(MeanLuminance(pic, letter), MeanLuminance(pic, cell)));
    }
    return worst;
}

bool DrawsFrom(const QueueQuad& q, const AtlasRect& r) {
    const QueueVertex &a = q.vertices[0], &c = q.vertices[2];
    return a.tpos[0] == r.x && a.tpos[1] == r.y && c.tpos[0] == r.x + r.w && c.tpos[1] == r.y + r.h;
}

bool IsPursuer(const QueueQuad& q) {
    for (int plane = 0; plane < 2; plane++) {
        for (int k = 0; k < SLEEPING_PICTURES; k++)
            if (DrawsFrom(q, SleepingPursuer(plane, k))) return true;
        if (DrawsFrom(q, AwakePursuer(plane, false)) || DrawsFrom(q, AwakePursuer(plane, true))) return true;
    }
    return false;
}

// The pursuer's picture against the pixels up to three pixels round it.
double PursuerContrast(const std::vector<QueueQuad>& frame) {
    Picture pic = Paint(frame);
    std::vector<bool> body(768 * 512, false);
    for (const QueueQuad& q : frame)
        if (IsPursuer(q))
            for (int y = 0; y < 512; y++)
                for (int x = 0; x < 768; x++)
                    if (Opaque(q, x, y)) body[y * 768 + x] = true;
    return Contrast(MeanLuminance(pic, body), MeanLuminance(pic, Around(body, 768, 512, 3)));
}

struct Place {
    std::string run;
    int frame, x, y;
    std::vector<QueueQuad> quads;  // the frame as the game queued it
};

// Replays a run and keeps its frames in plane 1, one each time the player
// has come PLACE_SPACING pixels along the way since the last one.
void CollectPlaces(const std::string& path, std::vector<Place>& places) {
    RecordedRun run;
    std::string error;
    ASSERT_TRUE(ReadRecordedRun(path, run, error)) << error;
    StartRunDriver();
    size_t next = 0;
    double along = 0;
    int last_x = 0, last_y = 0;
    bool in_plane_1 = false;
    while (run_frame <= run.end_frame) {
        std::vector<RunEvent> events;
        for (; next < run.events.size() && run.events[next].frame == run_frame; ++next)
            events.push_back(run.events[next]);
        DriveFrame(events);
        if (current_stage != STAGE_PLAY || current_plane != 1) {
            in_plane_1 = false;
            continue;
        }
        along = in_plane_1 ? along + std::hypot(player_x - last_x, player_y - last_y) : PLACE_SPACING;
        in_plane_1 = true;
        last_x = player_x, last_y = player_y;
        if (along < PLACE_SPACING) continue;
        along = 0;
        Place place{std::filesystem::path(path).filename().string(), run_frame - 1, player_x, player_y, {}};
        // the message sign is left out: it is drawn under the death text in
        // either plane and is no part of the plane
        for (const QueueQuad& q : QueuedQuads()) {
            bool sign = false;
            for (int i = 0; i < MESSAGE_PICTURES; i++) sign |= DrawsFrom(q, MessagePicture(i));
            if (!sign) place.quads.push_back(q);
        }
        places.push_back(place);
    }
}

class ShiftedPlaneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        fake_gl::Reset();
        LoadTextureAtlas();
        atlas = fake_gl::atlas_pixels;
        std::vector<std::string> runs;
        for (const auto& entry : std::filesystem::directory_iterator(RUNS_DIR))
            if (entry.path().extension() == ".run") runs.push_back(entry.path().string());
        std::sort(runs.begin(), runs.end());
        for (const std::string& run : runs) CollectPlaces(run, places);
    }
    static std::vector<Place> places;
};
std::vector<Place> ShiftedPlaneTest::places;

TEST_F(ShiftedPlaneTest, DeathTextReadsAllAlongTheWays) {
    ASSERT_GT(places.size(), 10u) << "the recorded runs hardly enter plane 1";
    double worst = 1e9;
    for (const Place& p : places) {
        current_plane = 1;
        double c = DeathTextContrast(p.quads);
        worst = std::min(worst, c);
        EXPECT_GE(c, TEXT_CONTRAST) << p.run << " frame " << p.frame << " at (" << p.x << ", " << p.y << ")";
    }
    std::printf("death text: %zu places in plane 1, lowest contrast %.2f:1\n", places.size(), worst);
    RecordProperty("lowest_death_text_contrast", std::to_string(worst));
}

// The awake pursuer around the player at the same places, as it comes in
// from each side, with and without its glow.
TEST_F(ShiftedPlaneTest, AwakePursuerStandsOutAllAlongTheWays) {
    const int OFFSETS[][2] = {{-60, 0}, {60, 0}, {0, -60}, {-40, 40}, {40, -40}};
    double worst = 1e9;
    for (const Place& p : places)
        for (const auto& o : OFFSETS)
            for (int timer : {0, 120}) {
                current_plane = 1;
                player_x = p.x, player_y = p.y, player_alive = 1;
                pursuer_awake = 1, pursuer_timer = timer;
                pursuer_x = float(p.x + o[0]), pursuer_y = float(p.y + o[1]);
                queued_quads = 0;
                DrawBackground();
                DrawWorldAndPlayer(p.x, p.y, 0);
                DrawPursuer();
                double c = PursuerContrast(QueuedQuads());
                worst = std::min(worst, c);
                EXPECT_GE(c, PURSUER_CONTRAST)
                    << p.run << " frame " << p.frame << " offset " << o[0] << ", " << o[1] << " timer " << timer;
            }
    queued_quads = 0;
    std::printf("awake pursuer: lowest contrast %.2f:1\n", worst);
    RecordProperty("lowest_awake_pursuer_contrast", std::to_string(worst));
}

// The sleeper in its hollow, seen from the ring and on the way to it, while
// it sleeps and while it stirs.
TEST_F(ShiftedPlaneTest, SleepingPursuerStandsOutInItsHollow) {
    double worst = 1e9;
    for (int x = 900; x <= 1200; x += PLACE_SPACING)
        for (int timer : {-150, 60, 200}) {
            current_plane = 1;
            player_x = x, player_y = 432, player_alive = 1;
            pursuer_awake = 0, pursuer_timer = timer;
            pursuer_x = PURSUER_START_X, pursuer_y = PURSUER_START_Y;
            queued_quads = 0;
            DrawBackground();
            DrawWorldAndPlayer(x, 432, 0);
            DrawPursuer();
            double c = PursuerContrast(QueuedQuads());
            worst = std::min(worst, c);
            EXPECT_GE(c, PURSUER_CONTRAST) << "player at x " << x << " timer " << timer;
        }
    queued_quads = 0;
    std::printf("sleeping pursuer: lowest contrast %.2f:1\n", worst);
    RecordProperty("lowest_sleeping_pursuer_contrast", std::to_string(worst));
}

}  // namespace
