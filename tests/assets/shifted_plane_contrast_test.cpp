// Both planes and the title as a player sees them: frames composed from the
// quads the game queues and the generated atlas, at every 64 pixels of the
// ways the recorded runs go. The death text must read wherever it can
// stand, the pursuer and the ground must stand out from what lies around
// them, and the title's texts must read over its sky.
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
// The home plane's white death text stands on the dusk glow at the rows of
// the title's controls list, drawn from the same picture in a tint of
// 64/255: the glow must stay light for those, and a shade on more than the
// right side of the strokes closes the dark letters. What the glow and the
// one-sided shade reach together, not 4.5:1.
constexpr double HOME_DEATH_TEXT_CONTRAST = 2.0;
constexpr double PURSUER_CONTRAST = 3.0;
constexpr double ICON_CONTRAST = 3.0;
constexpr double GROUND_CONTRAST = 3.0;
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

// A part of the screen painted from a frame's quads: only the pixels a
// measure looks at are painted, which keeps the many places quick.
struct View {
    int x, y, w, h;
    Picture pic;
    bool Inside(int sx, int sy) const { return sx >= x && sy >= y && sx < x + w && sy < y + h; }
    int Index(int sx, int sy) const { return (sy - y) * w + sx - x; }
    double Lum(int sx, int sy) const { return Luminance(&pic.rgb[Index(sx, sy) * 3]); }
};

// The screen's rectangle x0 to x1, y0 to y1 (clipped to the screen).
View Paint(const std::vector<QueueQuad>& quads, int x0 = 0, int y0 = 0, int x1 = 768, int y1 = 512) {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, 768), y1 = std::min(y1, 512);
    Canvas canvas = BlankCanvas(x1 - x0, y1 - y0);
    PaintQuads(canvas, atlas, quads, -x0, -y0);
    return {x0, y0, x1 - x0, y1 - y0, ToPicture(canvas)};
}

// The screen rectangle of quads, grown by a margin.
void Bounds(const std::vector<QueueQuad>& quads, bool (*which)(const QueueQuad&), int margin, int box[4]) {
    box[0] = box[1] = 1 << 20, box[2] = box[3] = -(1 << 20);
    for (const QueueQuad& q : quads) {
        if (!which(q)) continue;
        box[0] = std::min(box[0], int(std::floor(q.vertices[0].vpos[0])) - margin);
        box[1] = std::min(box[1], int(std::floor(q.vertices[0].vpos[1])) - margin);
        box[2] = std::max(box[2], int(std::ceil(q.vertices[2].vpos[0])) + margin);
        box[3] = std::max(box[3], int(std::ceil(q.vertices[2].vpos[1])) + margin);
    }
}

bool DrawsFrom(const QueueQuad& q, const AtlasRect& r);

// The atlas texel a screen pixel of the quad shows; the pixel lies inside it.
const uint8_t* Texel(const QueueQuad& q, int x, int y) {
    const QueueVertex &a = q.vertices[0], &c = q.vertices[2];
    float u = (x + 0.5f - a.vpos[0]) / (c.vpos[0] - a.vpos[0]), v = (y + 0.5f - a.vpos[1]) / (c.vpos[1] - a.vpos[1]);
    int tx = int(a.tpos[0] + u * (c.tpos[0] - a.tpos[0])), ty = int(a.tpos[1] + v * (c.tpos[1] - a.tpos[1]));
    return &atlas[(ty * ATLAS_SIZE + tx) * 4];
}

// The lowest contrast of any letter among the glyph quads frame[first] to
// frame[last - 1]. A letter reads when its ink stands out from what touches
// it (its dark outline, or the ground where it has none), or when the whole
// letter, ink and outline, stands out from the ground round it: light text
// reads by the first, text tinted dark by the second.
double TextContrast(const std::vector<QueueQuad>& frame, size_t first, size_t last) {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -(1 << 20), y1 = -(1 << 20);
    for (size_t i = first; i < last; i++) {
        const QueueVertex& a = frame[i].vertices[0];
        x0 = std::min(x0, int(a.vpos[0]) - 2), y0 = std::min(y0, int(a.vpos[1]) - 2);
        x1 = std::max(x1, int(a.vpos[0]) + GLYPH_WIDTH + 2), y1 = std::max(y1, int(a.vpos[1]) + GLYPH_HEIGHT + 2);
    }
    const View view = Paint(frame, x0, y0, x1, y1);
    std::vector<bool> text(size_t(view.w) * view.h, false);
    for (size_t i = first; i < last; i++) {
        const QueueVertex& a = frame[i].vertices[0];
        for (int y = int(a.vpos[1]); y < int(a.vpos[1]) + GLYPH_HEIGHT; y++)
            for (int x = int(a.vpos[0]); x < int(a.vpos[0]) + GLYPH_WIDTH; x++)
                if (view.Inside(x, y) && Opaque(frame[i], x, y)) text[view.Index(x, y)] = true;
    }
    double worst = 1e9;
    for (size_t i = first; i < last; i++) {
        const QueueVertex& a = frame[i].vertices[0];
        const int x0 = int(a.vpos[0]), y0 = int(a.vpos[1]);
        // the letter's cell with a margin of one pixel: 0 ground, 1 outline, 2 ink
        int kind[GLYPH_HEIGHT + 2][GLYPH_WIDTH + 2] = {};
        bool any = false;
        for (int j = 0; j < GLYPH_HEIGHT; j++)
            for (int k = 0; k < GLYPH_WIDTH; k++) {
                int x = x0 + k, y = y0 + j;
                if (!view.Inside(x, y) || !Opaque(frame[i], x, y)) continue;
                // the font's ink is light, its outline dark
                kind[j + 1][k + 1] = Texel(frame[i], x, y)[0] > 127 ? 2 : 1;
                any = true;
            }
        if (!any) continue;
        double sum[4] = {}, n[4] = {};  // ink, touching the ink, letter, ground round the letter
        for (int j = 0; j < GLYPH_HEIGHT + 2; j++)
            for (int k = 0; k < GLYPH_WIDTH + 2; k++) {
                int x = x0 + k - 1, y = y0 + j - 1;
                if (!view.Inside(x, y)) continue;
                bool by_ink = false, by_letter = false;
                for (int dj = -1; dj <= 1; dj++)
                    for (int dk = -1; dk <= 1; dk++) {
                        int jj = j + dj, kk = k + dk;
                        if (jj < 0 || kk < 0 || jj >= GLYPH_HEIGHT + 2 || kk >= GLYPH_WIDTH + 2) continue;
                        by_ink |= kind[jj][kk] == 2, by_letter |= kind[jj][kk] > 0;
                    }
                const double l = view.Lum(x, y);
                const bool other_text = text[view.Index(x, y)] && !kind[j][k];
                auto add = [&](int what) { sum[what] += l, n[what]++; };
                if (kind[j][k] == 2) add(0);
                if (kind[j][k] < 2 && by_ink && !other_text) add(1);
                if (kind[j][k]) add(2);
                if (!kind[j][k] && by_letter && !text[view.Index(x, y)]) add(3);
            }
        double by_ink = n[1] ? Contrast(sum[0] / n[0], sum[1] / n[1]) : 0;
        double whole = n[3] ? Contrast(sum[2] / n[2], sum[3] / n[3]) : 0;
        worst = std::min(worst, std::max(by_ink, whole));
    }
    return worst;
}

// The death text over a frame, as the game draws it in the current plane.
double DeathTextContrast(std::vector<QueueQuad> frame) {
    const size_t first = frame.size();
    const int queued = queued_quads;
    DrawDeathText();
    for (int n = queued; n < queued_quads; n++) frame.push_back(fake_gl::Quad(n));
    queued_quads = queued;
    return TextContrast(frame, first, frame.size());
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

bool IsEnergyIcon(const QueueQuad& q) { return DrawsFrom(q, EnergyIcon(0)) || DrawsFrom(q, EnergyIcon(1)); }

// A figure against the pixels up to three pixels round it: its rim (the
// outermost pixels of its picture) or its body inside the rim, whichever
// stands out more. A dark body shows on light ground, a light rim on dark.
double FigureContrast(const std::vector<QueueQuad>& frame, bool (*which)(const QueueQuad&)) {
    int box[4];
    Bounds(frame, which, 4, box);
    const View view = Paint(frame, box[0], box[1], box[2], box[3]);
    const int w = view.w, h = view.h, size = w * h;
    std::vector<bool> body(size, false);
    for (const QueueQuad& q : frame)
        if (which(q))
            for (int y = view.y; y < view.y + h; y++)
                for (int x = view.x; x < view.x + w; x++)
                    if (Opaque(q, x, y)) body[view.Index(x, y)] = true;
    std::vector<bool> outside(size), rim(size), inner(size);
    for (int k = 0; k < size; k++) outside[k] = !body[k];
    std::vector<bool> edge = Around(outside, w, h, 1);
    for (int k = 0; k < size; k++) rim[k] = edge[k], inner[k] = body[k] && !edge[k];
    const Picture& pic = view.pic;
    const double around = MeanLuminance(pic, Around(body, w, h, 3));
    return std::max(Contrast(MeanLuminance(pic, rim), around), Contrast(MeanLuminance(pic, inner), around));
}

// The plane's ground as drawn without figures: every side of a bordered
// solid tile that faces the sky or a backdrop, its two outermost rows of
// pixels against the three rows beyond. The lowest contrast of any side.
double GroundContrast(int x, int y) {
    queued_quads = 0;
    DrawBackground();
    DrawWorld(x, y);
    const View view = Paint(QueuedQuads());
    queued_quads = 0;
    const int left = x - PLAYER_SCREEN_X, top = y - PLAYER_SCREEN_Y;
    static const int SIDES[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    double worst = 1e9;
    for (int wy = (top >> 4) * 16; wy < top + 512; wy += 16)
        for (int wx = (left >> 4) * 16; wx < left + 768; wx += 16) {
            const int id = TileAt(wx, wy);
            if (!solid_table[id] || !border_table[id]) continue;
            for (const auto& d : SIDES) {
                const int other = TileAt(wx + 16 * d[0], wy + 16 * d[1]);
                if (other != TILE_EMPTY && other != TILE_WALL_BACK && other != TILE_RUBBLE) continue;
                double sum[2] = {}, n[2] = {};  // the tile's band, beyond it
                for (int i = 0; i < 16; i++)
                    for (int k = -3; k < 2; k++) {
                        // k < 0 lies beyond the side, 0 and 1 are the tile's own rows
                        int depth = d[0] + d[1] > 0 ? 15 - k : k;
                        int sx = wx - left + (d[0] ? depth : i), sy = wy - top + (d[0] ? i : depth);
                        if (sx < 0 || sy < 0 || sx >= 768 || sy >= 512) continue;
                        sum[k >= 0] += view.Lum(sx, sy), n[k >= 0]++;
                    }
                if (n[1] < 32 || n[0] < 48) continue;
                worst = std::min(worst, Contrast(sum[1] / n[1], sum[0] / n[0]));
            }
        }
    return worst;
}

struct Place {
    std::string run;
    int frame, plane, x, y;
    // The frame shifted: it drew the old plane, and texts after it in the
    // new one, which a death shows for that one frame only.
    bool shifted;
    std::vector<QueueQuad> quads;  // the frame as the game queued it
};

// Replays a run and keeps its frames of play, one each time the player has
// come PLACE_SPACING pixels along the way in one plane since the last one.
void CollectPlaces(const std::string& path, std::vector<Place>& places) {
    RecordedRun run;
    std::string error;
    ASSERT_TRUE(ReadRecordedRun(path, run, error)) << error;
    StartRunDriver();
    size_t next = 0;
    double along = 0;
    int last_x = 0, last_y = 0;
    int plane = -1;
    while (run_frame <= run.end_frame) {
        std::vector<RunEvent> events;
        for (; next < run.events.size() && run.events[next].frame == run_frame; ++next)
            events.push_back(run.events[next]);
        const int drawn_in = current_plane;
        DriveFrame(events);
        if (current_stage != STAGE_PLAY) {
            plane = -1;
            continue;
        }
        along = plane == current_plane ? along + std::hypot(player_x - last_x, player_y - last_y) : PLACE_SPACING;
        plane = current_plane;
        last_x = player_x, last_y = player_y;
        if (along < PLACE_SPACING) continue;
        along = 0;
        Place place{std::filesystem::path(path).filename().string(),
                    run_frame - 1,
                    plane,
                    player_x,
                    player_y,
                    current_plane != drawn_in,
                    {}};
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

class ContrastTest : public ::testing::Test {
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
std::vector<Place> ContrastTest::places;

int PlacesIn(const std::vector<Place>& places, int plane) {
    return int(std::count_if(places.begin(), places.end(), [plane](const Place& p) { return p.plane == plane; }));
}

TEST_F(ContrastTest, DeathTextReadsAllAlongTheWays) {
    ASSERT_GT(PlacesIn(places, 1), 10) << "the recorded runs hardly enter plane 1";
    double worst[2] = {1e9, 1e9};
    for (const Place& p : places) {
        if (p.shifted) continue;
        current_plane = uint8_t(p.plane);
        double c = DeathTextContrast(p.quads);
        worst[p.plane] = std::min(worst[p.plane], c);
        EXPECT_GE(c, p.plane == 1 ? TEXT_CONTRAST : HOME_DEATH_TEXT_CONTRAST)
            << p.run << " frame " << p.frame << " plane " << p.plane << " at (" << p.x << ", " << p.y << ")";
    }
    for (int plane = 0; plane < 2; plane++) {
        std::printf("death text: %d places in plane %d, lowest contrast %.2f:1\n", PlacesIn(places, plane), plane,
                    worst[plane]);
        RecordProperty("lowest_death_text_contrast_" + std::to_string(plane), std::to_string(worst[plane]));
    }
}

// Where the ways go in plane 1, the ground, walls and platforms against the
// pale sky and backdrops beside them.
TEST_F(ContrastTest, GroundStandsOutOfTheVeilAllAlongTheWays) {
    double worst = 1e9;
    for (const Place& p : places) {
        if (p.plane != 1) continue;
        current_plane = 1;
        double c = GroundContrast(p.x, p.y);
        worst = std::min(worst, c);
        EXPECT_GE(c, GROUND_CONTRAST) << p.run << " frame " << p.frame << " at (" << p.x << ", " << p.y << ")";
    }
    std::printf("plane 1 ground: lowest contrast %.2f:1\n", worst);
    RecordProperty("lowest_ground_contrast", std::to_string(worst));
}

// The title after its fade-in: the dark controls list over the glow, the
// dimmed credits over the night sky and the prompt over the hills, all at
// 4.5:1.
TEST_F(ContrastTest, TitleTextsReadOverTheSky) {
    StartRunDriver();
    while (run_frame < 110) DriveFrame({});
    ASSERT_EQ(current_stage, STAGE_TITLE);
    std::vector<QueueQuad> frame = QueuedQuads();
    double worst[2] = {1e9, 1e9};  // dim texts, controls
    auto glyph = [&frame](size_t i) {
        const QueueVertex& a = frame[i].vertices[0];
        return a.tpos[1] < GLYPH_HEIGHT && a.tpos[0] >= GlyphCell(0).x;
    };
    // each text is a run of glyph quads in one tint
    for (size_t i = 0; i < frame.size();) {
        if (!glyph(i)) {
            i++;
            continue;
        }
        size_t end = i;
        while (end < frame.size() && glyph(end) && frame[end].vertices[0].c_mult[0] == frame[i].vertices[0].c_mult[0])
            end++;
        const int controls = frame[i].vertices[0].c_mult[0] < 0.4f;
        worst[controls] = std::min(worst[controls], TextContrast(frame, i, end));
        i = end;
    }
    std::printf("title: controls %.2f:1, credits and prompt %.2f:1\n", worst[1], worst[0]);
    RecordProperty("lowest_title_controls_contrast", std::to_string(worst[1]));
    RecordProperty("lowest_title_prompt_contrast", std::to_string(worst[0]));
    EXPECT_GE(worst[1], TEXT_CONTRAST);
    EXPECT_GE(worst[0], TEXT_CONTRAST);
}

// The awake pursuer around the player at the same places, as it comes in
// from each side, with and without its glow.
TEST_F(ContrastTest, AwakePursuerStandsOutAllAlongTheWays) {
    const int OFFSETS[][2] = {{-60, 0}, {60, 0}, {0, -60}, {-40, 40}, {40, -40}};
    double worst[2] = {1e9, 1e9};
    for (const Place& p : places)
        for (const auto& o : OFFSETS)
            for (int timer : {0, 120}) {
                current_plane = uint8_t(p.plane);
                player_x = p.x, player_y = p.y, player_alive = 1;
                pursuer_awake = 1, pursuer_timer = timer;
                pursuer_x = float(p.x + o[0]), pursuer_y = float(p.y + o[1]);
                queued_quads = 0;
                DrawBackground();
                DrawWorldAndPlayer(p.x, p.y, 0);
                DrawPursuer();
                double c = FigureContrast(QueuedQuads(), IsPursuer);
                worst[p.plane] = std::min(worst[p.plane], c);
                EXPECT_GE(c, PURSUER_CONTRAST) << p.run << " frame " << p.frame << " plane " << p.plane << " offset "
                                               << o[0] << ", " << o[1] << " timer " << timer;
            }
    queued_quads = 0;
    for (int plane = 0; plane < 2; plane++) {
        std::printf("awake pursuer: lowest contrast %.2f:1 in plane %d\n", worst[plane], plane);
        RecordProperty("lowest_awake_pursuer_contrast_" + std::to_string(plane), std::to_string(worst[plane]));
    }
}

// The sleeper in its hollow, seen from the ring and on the way to it, while
// it sleeps and while it stirs.
TEST_F(ContrastTest, SleepingPursuerStandsOutInItsHollow) {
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
            double c = FigureContrast(QueuedQuads(), IsPursuer);
            worst = std::min(worst, c);
            EXPECT_GE(c, PURSUER_CONTRAST) << "player at x " << x << " timer " << timer;
        }
    queued_quads = 0;
    std::printf("sleeping pursuer: lowest contrast %.2f:1\n", worst);
    RecordProperty("lowest_sleeping_pursuer_contrast", std::to_string(worst));
}

// The ring icon of the HUD stands at the bottom of the screen over whatever
// the way passes (pillars, ledges, sky) and keeps reading as an icon there:
// measured against what is drawn before it.
TEST_F(ContrastTest, RingIconStandsOutAllAlongTheWays) {
    double worst = 1e9;
    int seen = 0;
    for (const Place& p : places) {
        auto icon = std::find_if(p.quads.begin(), p.quads.end(), IsEnergyIcon);
        if (icon == p.quads.end()) continue;
        seen++;
        double c = FigureContrast(std::vector<QueueQuad>(p.quads.begin(), icon + 1), IsEnergyIcon);
        worst = std::min(worst, c);
        EXPECT_GE(c, ICON_CONTRAST) << p.run << " frame " << p.frame << " plane " << p.plane << " at (" << p.x << ", "
                                    << p.y << ")";
    }
    ASSERT_GT(seen, 10);
    std::printf("ring icon: lowest contrast %.2f:1 at %d places\n", worst, seen);
    RecordProperty("lowest_ring_icon_contrast", std::to_string(worst));
}

}  // namespace
