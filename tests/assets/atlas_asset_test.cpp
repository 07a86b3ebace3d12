// The generated atlas, loaded by the game's loader: every rectangle the
// game draws from holds a picture of the kind it must, and nothing else is
// painted.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "render/graphics.h"
#include "tests/fakes/fake_gl.h"

namespace {

struct Rect {
  const char* name;
  int x, y, w, h;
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
    const uint8_t* p = &pixels[(y * 1024 + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  static int Opaque(const Rect& r) {
    int n = 0;
    for (int y = r.y; y < r.y + r.h; y++)
      for (int x = r.x; x < r.x + r.w; x++) n += At(x, y).a > 0;
    return n;
  }
  static std::vector<uint8_t> pixels;
};
std::vector<uint8_t> AtlasTest::pixels;

// Every rectangle the game draws from, apart from the font, tiles, overlays
// and player frames, which are listed by the functions below.
const Rect PICTURES[] = {
    {"cursor", 0, 0, 16, 16},
    {"title logo", 640, 0, 256, 128},
    {"closing picture", 640, 128, 256, 128},
    {"plane 0 sky decoration", 0, 48, 48, 48},
    {"ending pose", 312, 88, 32, 32},
    {"animated tile 0", 0, 96, 48, 48},
    {"animated tile 1", 0, 144, 48, 48},
    {"animated tile 2", 0, 192, 48, 48},
    {"animated tile 3", 0, 240, 48, 48},
    {"message checkpoint", 0, 304, 48, 40},
    {"message start", 48, 304, 48, 40},
    {"message ring", 96, 304, 48, 40},
    {"message pursuer", 144, 304, 48, 40},
    {"pod", 0, 344, 48, 32},
    {"checkpoint marker", 48, 344, 16, 32},
    {"sleeping pursuer 0 left", 64, 344, 16, 32},
    {"sleeping pursuer 0 right", 80, 344, 16, 32},
    {"sleeping pursuer 0 idle a", 96, 344, 16, 32},
    {"sleeping pursuer 0 idle b", 112, 344, 16, 32},
    {"sleeping pursuer 1 left", 128, 344, 16, 32},
    {"sleeping pursuer 1 right", 144, 344, 16, 32},
    {"sleeping pursuer 1 idle a", 160, 344, 16, 32},
    {"sleeping pursuer 1 idle b", 176, 344, 16, 32},
    {"awake pursuer 0 left", 192, 344, 48, 48},
    {"awake pursuer 0 right", 240, 344, 48, 48},
    {"awake pursuer 1 left", 288, 344, 48, 48},
    {"awake pursuer 1 right", 336, 344, 48, 48},
    {"energy icon 0", 0, 376, 48, 48},
    {"energy icon 1", 48, 376, 48, 48},
    {"plane 1 sky decoration a", 96, 376, 48, 48},
    {"plane 1 sky decoration b", 144, 376, 48, 48},
    {"bar frame", 0, 440, 192, 8},
    {"bar fill", 0, 448, 192, 8},
    {"aura", 0, 456, 48, 48},
    {"glow", 49, 457, 46, 46},
    {"plane 0 background", 0, 512, 768, 512},
    {"plane 1 background", 776, 512, 240, 512},
};

// The columns either side of plane 1's stretched background, which the
// filtering samples at the screen's left and right edges.
const Rect VEIL_EDGES[2] = {{"left of plane 1 background", 775, 512, 1, 512},
                            {"right of plane 1 background", 1016, 512, 1, 512}};

Rect Glyph(int i) { return {"glyph", 64 + 6 * i, 0, 6, 10}; }
Rect Tile(int plane, int id) { return {"tile", (id - 1) * 16, plane ? 424 : 16, 16, 16}; }
Rect Overlay(int plane, int mask) { return {"overlay", plane * 256 + mask * 16, 32, 16, 16}; }
Rect Frame(int frame, int row) { return {"player", 48 + 32 * frame, 48 + 32 * row, 32, 32}; }
bool StillFrame(int frame) { return (frame >= 8 && frame <= 11) || frame == 14 || frame == 15; }

TEST_F(AtlasTest, EveryPictureHasContent) {
  for (const Rect& r : PICTURES) EXPECT_GT(Opaque(r), r.w * r.h / 20) << r.name;
}

TEST_F(AtlasTest, NothingIsPaintedOutsideTheLayout) {
  static bool used[1024][1024];
  auto mark = [](const Rect& r) {
    for (int y = r.y; y < r.y + r.h; y++)
      for (int x = r.x; x < r.x + r.w; x++) used[y][x] = true;
  };
  for (const Rect& r : PICTURES) mark(r);
  mark(VEIL_EDGES[0]);
  mark(VEIL_EDGES[1]);
  for (int i = 0; i < 95; i++) mark(Glyph(i));
  for (int plane = 0; plane < 2; plane++) {
    for (int id = 1; id <= 33; id++) mark(Tile(plane, id));
    for (int m = 0; m < 16; m++) mark(Overlay(plane, m));
  }
  for (int frame = 0; frame < 18; frame++)
    for (int row = 0; row < 8; row++) mark(Frame(frame, row));
  int stray = 0;
  for (int y = 0; y < 1024; y++)
    for (int x = 0; x < 1024; x++) stray += !used[y][x] && At(x, y).a > 0;
  EXPECT_EQ(stray, 0);
}

TEST_F(AtlasTest, GlyphsAreLightDistinctAndTheSpaceIsEmpty) {
  EXPECT_EQ(Opaque(Glyph(0)), 0);
  std::set<std::string> seen;
  for (int i = 1; i < 95; i++) {
    Rect g = Glyph(i);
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

// Letters a reader could take for one another differ in at least three texels of
// their light ink, and a shadow never darkens the inside of a letter (the
// shadow between the stems of h made it read as k).
TEST_F(AtlasTest, LookalikeGlyphsStayApart) {
  auto ink = [](char c, int x, int y) {
    Texel t = At(64 + 6 * (c - 32) + x, y);
    return t.a == 255 && t.r > 200;
  };
  static const char* const PAIRS[] = {"hk", "hb", "kb", "mn", "rn", "0O", "1l", "1I", "lI", "il", "oO", "5S", "2Z", "8B"};
  for (const char* pair : PAIRS) {
    int differ = 0;
    for (int y = 0; y < 10; y++)
      for (int x = 0; x < 6; x++) differ += ink(pair[0], x, y) != ink(pair[1], x, y);
    EXPECT_GE(differ, 3) << pair;
  }
  for (int i = 1; i < 95; i++)
    for (int y = 0; y < 10; y++)
      for (int x = 0; x < 6; x++) {
        Texel t = At(64 + 6 * i + x, y);
        if (t.a == 0 || t.r > 200) continue;
        bool ink_right = false;
        for (int u = x + 1; u < 6; u++) ink_right |= ink(char(32 + i), u, y);
        EXPECT_FALSE(ink_right) << "shadow inside " << char(32 + i) << " at " << x << ", " << y;
      }
}

// Both planes draw the same shapes, each in its own colours.
TEST_F(AtlasTest, TilesKeepTheirShapeAcrossPlanes) {
  for (int id = 1; id <= 33; id++) {
    Rect a = Tile(0, id), b = Tile(1, id);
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
    for (int mask = 0; mask < 16; mask++) {
      Rect o = Overlay(plane, mask);
      for (int i = 3; i < 13; i++) {
        EXPECT_EQ(At(o.x + i, o.y).a == 255, (mask & 1) != 0) << plane << "/" << mask << " top";
        EXPECT_EQ(At(o.x + i, o.y + 15).a == 255, (mask & 2) != 0) << plane << "/" << mask << " bottom";
        EXPECT_EQ(At(o.x, o.y + i).a == 255, (mask & 4) != 0) << plane << "/" << mask << " left";
        EXPECT_EQ(At(o.x + 15, o.y + i).a == 255, (mask & 8) != 0) << plane << "/" << mask << " right";
      }
      EXPECT_EQ(Opaque({"middle", o.x + 3, o.y + 3, 10, 10}), 0) << plane << "/" << mask;
      if (mask == 0) {
        EXPECT_EQ(Opaque(o), 0);
      }
    }
}

TEST_F(AtlasTest, PlayerFramesFillTheirRowsAndMirrorInPairs) {
  for (int frame = 0; frame < 18; frame++)
    for (int row = 0; row < (StillFrame(frame) ? 1 : 8); row++) {
      Rect r = Frame(frame, row);
      // the embers of frames 16 and 17 burn down to a few sparks
      EXPECT_GT(Opaque(r), frame >= 16 ? 5 : 60) << "frame " << frame << " row " << row;
      if (frame % 2 == 0) continue;
      int differs = 0;
      for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
          Texel p = At(r.x + x, r.y + y), q = At(r.x - 32 + 31 - x, r.y + y);
          differs += p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a;
        }
      EXPECT_EQ(differs, 0) << "frame " << frame << " row " << row;
    }
}

// Upright frames stand in the hitbox, x 13 to 18 and y 3 to 31, with the
// feet on the bottom row while on the ground.
TEST_F(AtlasTest, UprightFiguresStandInTheHitbox) {
  for (int frame : {0, 2, 4, 6, 8, 10})
    for (int row = 0; row < (StillFrame(frame) ? 1 : 8); row++) {
      Rect r = Frame(frame, row);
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
  for (const Rect& r : {Rect{"aura", 0, 456, 48, 48}, Rect{"glow", 49, 457, 46, 46}}) {
    for (int i = 0; i < r.w; i++) {
      EXPECT_EQ(At(r.x + i, r.y).a, 0) << r.name;
      EXPECT_EQ(At(r.x + i, r.y + r.h - 1).a, 0) << r.name;
      EXPECT_EQ(At(r.x, r.y + i).a, 0) << r.name;
      EXPECT_EQ(At(r.x + r.w - 1, r.y + i).a, 0) << r.name;
    }
  }
  int aura_peak = 0;
  for (int i = 0; i < 24; i++) aura_peak = std::max<int>(aura_peak, At(i, 456 + 24).a);
  EXPECT_GT(aura_peak, 100);
}

// The glow is drawn over the stirring creature, black in the home plane, at
// up to 1000/255 times its alpha: it gathers round the creature, reaches full
// opacity there, and leaves the creature itself clear.
TEST_F(AtlasTest, GlowGathersRoundTheCreatureAndLeavesItClear) {
  const int cx = 49 + 23, cy = 457 + 23;
  int peak = 0;
  for (int y = -23; y < 23; y++)
    for (int x = -23; x < 23; x++) {
      int a = At(cx + x, cy + y).a;
      // the awake creature reaches 24 screen pixels from its centre, 12 texels
      if ((x + 0.5) * (x + 0.5) + (y + 0.5) * (y + 0.5) < 10 * 10) EXPECT_EQ(a, 0) << "glow at " << x << ", " << y;
      peak = std::max(peak, a);
    }
  EXPECT_GE(peak * 1000 / 255, 255);
  EXPECT_LT(peak, 128);
}

// Opaque backgrounds; the stretched one repeats its edges outwards so that
// filtering keeps the screen's edges opaque.
TEST_F(AtlasTest, BackgroundsAreOpaqueAndTheFadeColourIsNearBlack) {
  for (const Rect& r : {Rect{"plane 0", 0, 512, 768, 512}, Rect{"plane 1", 776, 512, 240, 512}})
    EXPECT_EQ(Opaque(r), r.w * r.h) << r.name;
  for (int y = 512; y < 1024; y++) {
    Texel left = At(776, y), left_pad = At(775, y), right = At(1015, y), right_pad = At(1016, y);
    EXPECT_TRUE(left.r == left_pad.r && left.g == left_pad.g && left.b == left_pad.b && left_pad.a == 255) << y;
    EXPECT_TRUE(right.r == right_pad.r && right.g == right_pad.g && right.b == right_pad.b && right_pad.a == 255) << y;
  }
  Texel fade = At(0, 512);
  EXPECT_EQ(fade.a, 255);
  EXPECT_LT(fade.r + fade.g + fade.b, 60);
  EXPECT_GE(fade.b, fade.r);
}

}  // namespace
