// The generated atlas, loaded by the game's loader: every rectangle the
// game draws from holds a picture of the kind it must, and nothing else is
// painted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "null_platform/fake_gl.h"
#include "render/atlas_layout.h"
#include "render/graphics.h"

namespace {

struct Rect {
    const char* name;
    AtlasRect r;
};

struct Texel {
    uint8_t r, g, b, a;
};

class AtlasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        fake_gl::Reset();
        LoadTextureAtlas();
        pixels = fake_gl::atlas_pixels;
    }
    static Texel At(int x, int y) {
        const uint8_t* p = &pixels[(y * ATLAS_SIZE + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    static int Opaque(const AtlasRect& r) {
        int n = 0;
        for (int y = r.y; y < r.y + r.h; y++)
            for (int x = r.x; x < r.x + r.w; x++) n += At(x, y).a > 0;
        return n;
    }
    // Whether texel (x, y) of the glyph's cell is its light ink.
    static bool GlyphInk(char c, int x, int y) {
        if (x < 0 || y < 0 || x >= GLYPH_WIDTH || y >= GLYPH_HEIGHT) return false;
        const Texel t = At(GlyphCell(c - 32).x + x, GlyphCell(c - 32).y + y);
        return t.a == 255 && t.r > 200;
    }
    static std::vector<uint8_t> pixels;
};
std::vector<uint8_t> AtlasTest::pixels;

// Every rectangle the game draws from, apart from the font, tiles, overlays
// and player frames, which are walked by their families.
const Rect PICTURES[] = {
    {"cursor", CURSOR},
    {"title logo", TITLE_LOGO},
    {"closing picture", CLOSING_PICTURE},
    {"plane 0 sky decoration", HOME_SKY_DECORATION},
    {"ending pose", ENDING_POSE},
    {"animated tile 0", AnimatedTileFrame(0)},
    {"animated tile 1", AnimatedTileFrame(1)},
    {"animated tile 2", AnimatedTileFrame(2)},
    {"animated tile 3", AnimatedTileFrame(3)},
    {"message checkpoint", MessagePicture(0)},
    {"message start", MessagePicture(1)},
    {"message ring", MessagePicture(2)},
    {"message pursuer", MessagePicture(3)},
    {"pod", POD},
    {"checkpoint marker", CHECKPOINT_MARKER},
    {"sleeping pursuer 0 left", SleepingPursuer(0, SLEEPING_LOOKING_LEFT)},
    {"sleeping pursuer 0 right", SleepingPursuer(0, SLEEPING_LOOKING_RIGHT)},
    {"sleeping pursuer 0 idle a", SleepingPursuer(0, SLEEPING_IDLE_A)},
    {"sleeping pursuer 0 idle b", SleepingPursuer(0, SLEEPING_IDLE_B)},
    {"sleeping pursuer 1 left", SleepingPursuer(1, SLEEPING_LOOKING_LEFT)},
    {"sleeping pursuer 1 right", SleepingPursuer(1, SLEEPING_LOOKING_RIGHT)},
    {"sleeping pursuer 1 idle a", SleepingPursuer(1, SLEEPING_IDLE_A)},
    {"sleeping pursuer 1 idle b", SleepingPursuer(1, SLEEPING_IDLE_B)},
    {"awake pursuer 0 left", AwakePursuer(0, false)},
    {"awake pursuer 0 right", AwakePursuer(0, true)},
    {"awake pursuer 1 left", AwakePursuer(1, false)},
    {"awake pursuer 1 right", AwakePursuer(1, true)},
    {"energy icon 0", EnergyIcon(0)},
    {"energy icon 1", EnergyIcon(1)},
    {"plane 1 sky decoration a", ShiftedSkyDecoration(0)},
    {"plane 1 sky decoration b", ShiftedSkyDecoration(1)},
    {"bar frame", ENERGY_BAR_FRAME},
    {"bar fill", ENERGY_BAR_FILL},
    {"aura", AURA},
    {"glow", PURSUER_GLOW},
    {"plane 0 background", HOME_BACKGROUND},
    {"plane 1 background", SHIFTED_BACKGROUND},
};

// Frames that hold a single pose are drawn from their first row only.
bool StillFrame(int frame) {
    const int pair = frame & ~1;
    return pair == FRAME_RISE_SLOW || pair == FRAME_FALL_SLOW || pair == FRAME_DEAD_AIR;
}

TEST_F(AtlasTest, EveryPictureHasContent) {
    for (const Rect& p : PICTURES) EXPECT_GT(Opaque(p.r), p.r.w * p.r.h / 20) << p.name;
}

TEST_F(AtlasTest, NothingIsPaintedOutsideTheLayout) {
    static bool used[ATLAS_SIZE][ATLAS_SIZE];
    auto mark = [](const AtlasRect& r) {
        for (int y = r.y; y < r.y + r.h; y++)
            for (int x = r.x; x < r.x + r.w; x++) used[y][x] = true;
    };
    for (const Rect& p : PICTURES) mark(p.r);
    mark(SHIFTED_BACKGROUND_LEFT_PAD);
    mark(SHIFTED_BACKGROUND_RIGHT_PAD);
    for (int i = 0; i < GLYPH_COUNT; i++) mark(GlyphCell(i));
    for (int plane = 0; plane < 2; plane++) {
        for (int id = 1; id <= LAST_TILE_PICTURE; id++) mark(TileCell(plane, id));
        for (int m = 0; m < OVERLAY_MASKS; m++) mark(OverlayCell(plane, m));
    }
    for (int frame = 0; frame < PLAYER_FRAMES; frame++)
        for (int row = 0; row < PLAYER_ROWS; row++) mark(PlayerFrame(frame, row));
    int stray = 0;
    for (int y = 0; y < ATLAS_SIZE; y++)
        for (int x = 0; x < ATLAS_SIZE; x++) stray += !used[y][x] && At(x, y).a > 0;
    EXPECT_EQ(stray, 0);
}

TEST_F(AtlasTest, GlyphsAreLightDistinctAndTheSpaceIsEmpty) {
    EXPECT_EQ(Opaque(GlyphCell(0)), 0);
    std::set<std::string> seen;
    for (int i = 1; i < GLYPH_COUNT; i++) {
        AtlasRect g = GlyphCell(i);
        std::string bits;
        int light = 0;
        for (int y = g.y; y < g.y + g.h; y++)
            for (int x = g.x; x < g.x + g.w; x++) {
                Texel t = At(x, y);
                bits += t.a ? (t.r > 200 ? 'L' : 'd') : '.';
                light += t.a == 255 && t.r > 200 && t.g > 200 && t.b > 200;
                EXPECT_TRUE(t.a == 0 || t.a == 255) << "glyph " << char(32 + i);
            }
        EXPECT_GT(light, 0) << "glyph " << char(32 + i);
        EXPECT_TRUE(seen.insert(bits).second) << "glyph " << char(32 + i) << " repeats another";
    }
}

// Letters a reader could take for one another differ in more than three
// texels of their light ink.
TEST_F(AtlasTest, LookalikeGlyphsStayApart) {
    static const char* const PAIRS[] = {"BR", "HM", "NM", "TY", "UW", "O0", "OQ", "0Q", "Il", "I1", "l1", "S5",
                                        "-=", "hk", "hb", "hn", "mn", "rn", "il", "oO", "2Z", "8B", "DO", "PR"};
    for (const char* pair : PAIRS) {
        int differ = 0;
        for (int y = 0; y < GLYPH_HEIGHT; y++)
            for (int x = 0; x < GLYPH_WIDTH; x++) differ += GlyphInk(pair[0], x, y) != GlyphInk(pair[1], x, y);
        EXPECT_GT(differ, 3) << pair;
    }
}

// The ink keeps the cell's top row and right column clear, so neighbouring
// letters and lines never touch. The dark shade falls only right of the
// ink and never into a gap one texel wide: a closed dark outline merged
// with strokes tinted dark and shut the letters (h read as k, m as a block).
TEST_F(AtlasTest, ShadeFallsRightOfTheInkAndLeavesGapsOpen) {
    for (int i = 1; i < GLYPH_COUNT; i++) {
        const char c = char(32 + i);
        for (int y = 0; y < GLYPH_HEIGHT; y++)
            for (int x = 0; x < GLYPH_WIDTH; x++) {
                const Texel t = At(GlyphCell(i).x + x, GlyphCell(i).y + y);
                if (GlyphInk(c, x, y)) {
                    EXPECT_TRUE(y > 0 && x < GLYPH_WIDTH - 1)
                        << "ink of " << c << " on the cell's edge at " << x << ", " << y;
                } else if (t.a) {
                    EXPECT_TRUE(GlyphInk(c, x - 1, y))
                        << "shade of " << c << " away from its ink at " << x << ", " << y;
                    EXPECT_FALSE(GlyphInk(c, x + 1, y)) << "gap of " << c << " closed at " << x << ", " << y;
                }
            }
    }
}

// Both planes draw the same shapes, each in its own colours.
TEST_F(AtlasTest, TilesKeepTheirShapeAcrossPlanes) {
    for (int id = 1; id <= LAST_TILE_PICTURE; id++) {
        AtlasRect a = TileCell(0, id), b = TileCell(1, id);
        EXPECT_GT(Opaque(a), 16) << "tile " << id;
        int shape_differs = 0, colour_differs = 0;
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++) {
                Texel p = At(a.x + x, a.y + y), q = At(b.x + x, b.y + y);
                shape_differs += (p.a > 0) != (q.a > 0);
                colour_differs += p.a && q.a && (p.r != q.r || p.g != q.g || p.b != q.b);
            }
        EXPECT_EQ(shape_differs, 0) << "tile " << id;
        EXPECT_GT(colour_differs, 0) << "tile " << id;
    }
}

// Overlay m draws on exactly the sides its bits name (1 top, 2 bottom,
// 4 left, 8 right) and leaves the middle clear.
TEST_F(AtlasTest, OverlaysEdgeExactlyTheMaskedSides) {
    for (int plane = 0; plane < 2; plane++)
        for (int mask = 0; mask < OVERLAY_MASKS; mask++) {
            AtlasRect o = OverlayCell(plane, mask);
            for (int i = 3; i < 13; i++) {
                EXPECT_EQ(At(o.x + i, o.y).a == 255, (mask & 1) != 0) << plane << "/" << mask << " top";
                EXPECT_EQ(At(o.x + i, o.y + 15).a == 255, (mask & 2) != 0) << plane << "/" << mask << " bottom";
                EXPECT_EQ(At(o.x, o.y + i).a == 255, (mask & 4) != 0) << plane << "/" << mask << " left";
                EXPECT_EQ(At(o.x + 15, o.y + i).a == 255, (mask & 8) != 0) << plane << "/" << mask << " right";
            }
            EXPECT_EQ(Opaque({o.x + 3, o.y + 3, 10, 10}), 0) << plane << "/" << mask << " middle";
            if (mask == 0) {
                EXPECT_EQ(Opaque(o), 0);
            }
        }
}

TEST_F(AtlasTest, PlayerFramesFillTheirRowsAndMirrorInPairs) {
    for (int frame = 0; frame < PLAYER_FRAMES; frame++)
        for (int row = 0; row < (StillFrame(frame) ? 1 : PLAYER_ROWS); row++) {
            AtlasRect r = PlayerFrame(frame, row);
            // the embers of frames 16 and 17 burn down to a few sparks
            EXPECT_GT(Opaque(r), frame >= 16 ? 5 : 60) << "frame " << frame << " row " << row;
            if (frame % 2 == 0) continue;
            int differs = 0;
            for (int y = 0; y < 32; y++)
                for (int x = 0; x < 32; x++) {
                    AtlasRect left = PlayerFrame(frame - 1, row);
                    Texel p = At(r.x + x, r.y + y), q = At(left.x + r.w - 1 - x, left.y + y);
                    differs += p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a;
                }
            EXPECT_EQ(differs, 0) << "frame " << frame << " row " << row;
        }
}

// Upright frames stand in the hitbox, x 13 to 18 and y 3 to 31, with the
// feet on the bottom row while on the ground.
TEST_F(AtlasTest, UprightFiguresStandInTheHitbox) {
    for (int frame : {0, 2, 4, 6, 8, 10})
        for (int row = 0; row < (StillFrame(frame) ? 1 : PLAYER_ROWS); row++) {
            AtlasRect r = PlayerFrame(frame, row);
            int top = 32, left = 32, right = -1;
            bool hitbox_column_used[32] = {};
            for (int y = 0; y < 32; y++)
                for (int x = 0; x < 32; x++)
                    if (At(r.x + x, r.y + y).a) {
                        top = std::min(top, y);
                        left = std::min(left, x);
                        right = std::max(right, x);
                        hitbox_column_used[x] = true;
                    }
            EXPECT_GE(top, 3) << "frame " << frame << " row " << row;
            EXPECT_LE(left, 13) << "frame " << frame << " row " << row;
            EXPECT_GE(right, 18) << "frame " << frame << " row " << row;
            // the body is about ten wide; the scarf's tail streams out behind
            EXPECT_LE(right - left + 1, 20) << "frame " << frame << " row " << row;
            for (int x = 13; x <= 18; x++) EXPECT_TRUE(hitbox_column_used[x]) << "frame " << frame << " x " << x;
            if (frame < 4) {
                int feet = 0;
                for (int x = 0; x < 32; x++) feet += At(r.x + x, r.y + 31).a > 0;
                EXPECT_GT(feet, 1) << "frame " << frame << " row " << row;
            }
        }
}

// The glow and the aura are soft: alpha 0 all round their edges, rising
// inside.
TEST_F(AtlasTest, GlowAndAuraFadeToNothingAtTheirEdges) {
    for (const Rect& p : {Rect{"aura", AURA}, Rect{"glow", PURSUER_GLOW}}) {
        const AtlasRect& r = p.r;
        for (int i = 0; i < r.w; i++) {
            EXPECT_EQ(At(r.x + i, r.y).a, 0) << p.name;
            EXPECT_EQ(At(r.x + i, r.y + r.h - 1).a, 0) << p.name;
            EXPECT_EQ(At(r.x, r.y + i).a, 0) << p.name;
            EXPECT_EQ(At(r.x + r.w - 1, r.y + i).a, 0) << p.name;
        }
    }
    int aura_peak = 0;
    for (int i = 0; i < AURA.w / 2; i++) aura_peak = std::max<int>(aura_peak, At(AURA.x + i, AURA.y + AURA.h / 2).a);
    EXPECT_GT(aura_peak, 100);
}

// The glow is drawn over the stirring creature, black in the home plane, at
// up to 1000/255 times its alpha: it gathers round the creature, reaches full
// opacity there, and leaves the creature itself clear. It is soft: from its
// densest ring outwards it thins ring by ring, in several steps, and its
// outer third stays under half opacity even at full strength, so that it
// reads as a darkening, not as a black ring.
TEST_F(AtlasTest, GlowGathersRoundTheCreatureAndFadesOutwards) {
    const AtlasRect& glow = PURSUER_GLOW;
    const int cx = glow.x + glow.w / 2, cy = glow.y + glow.h / 2;
    const int RINGS = glow.w;  // more than the corners lie away
    std::vector<double> sum(RINGS, 0), count(RINGS, 0);
    std::set<int> levels;
    for (int y = -glow.h / 2; y < glow.h / 2; y++)
        for (int x = -glow.w / 2; x < glow.w / 2; x++) {
            const int a = At(cx + x, cy + y).a;
            const double d = std::hypot(x + 0.5, y + 0.5);
            // the awake creature reaches 24 screen pixels from its centre, 12 texels
            if (d < 10) {
                EXPECT_EQ(a, 0) << "glow at " << x << ", " << y;
            }
            if (d > 0.8 * glow.w / 2) {
                EXPECT_LT(a * 1000 / 255, 128) << "dense rim at " << x << ", " << y;
            }
            if (a) levels.insert(a);
            sum[int(d)] += a, count[int(d)]++;
        }
    EXPECT_GE(levels.size(), 4u);
    ASSERT_FALSE(levels.empty());
    EXPECT_GE(*levels.rbegin() * 1000 / 255, 255);
    int densest = 0;
    for (int r = 0; r < RINGS; r++)
        if (count[r] && sum[r] / count[r] > sum[densest] / std::max(count[densest], 1.0)) densest = r;
    for (int r = densest + 1; r < RINGS; r++)
        if (count[r]) {
            EXPECT_LE(sum[r] / count[r], sum[r - 1] / count[r - 1] + 2) << "denser again at ring " << r;
        }
}

// Opaque backgrounds; the stretched one repeats its edges outwards so that
// filtering keeps the screen's edges opaque.
TEST_F(AtlasTest, BackgroundsAreOpaqueAndTheFadeColourIsNearBlack) {
    for (const Rect& p : {Rect{"plane 0", HOME_BACKGROUND}, Rect{"plane 1", SHIFTED_BACKGROUND}})
        EXPECT_EQ(Opaque(p.r), p.r.w * p.r.h) << p.name;
    const AtlasRect& veil = SHIFTED_BACKGROUND;
    for (int y = veil.y; y < veil.y + veil.h; y++) {
        Texel left = At(veil.x, y), left_pad = At(SHIFTED_BACKGROUND_LEFT_PAD.x, y);
        Texel right = At(veil.x + veil.w - 1, y), right_pad = At(SHIFTED_BACKGROUND_RIGHT_PAD.x, y);
        EXPECT_TRUE(left.r == left_pad.r && left.g == left_pad.g && left.b == left_pad.b && left_pad.a == 255) << y;
        EXPECT_TRUE(right.r == right_pad.r && right.g == right_pad.g && right.b == right_pad.b && right_pad.a == 255)
            << y;
    }
    Texel fade = At(HOME_BACKGROUND.x, HOME_BACKGROUND.y);
    EXPECT_EQ(fade.a, 255);
    EXPECT_LT(fade.r + fade.g + fade.b, 60);
    EXPECT_GE(fade.b, fade.r);
}

}  // namespace
