/*
 * Checks the sprite functions by reading back the quads they upload to the fake GL. The drawing
 * ones append to the frame's queue and raise queued_quads, while the slot ones write to a numbered
 * place beyond the queue and leave the count alone. Both families are held to the same corner
 * order, atlas coordinates, colours and rotation, so one set of expected values serves them all.
 */
#include "render/sprites.h"

#include <functional>

#include "tests/unit/render_fixture.h"

using SpritesTest = render_fixture::RenderTest;

// Not zero, so a function that ignored its slot argument would write elsewhere and be caught.
static const int SLOT = 7;

// The base is counted in vertices and fake_gl::Quad in quads of four, hence the division. With a
// base vertex of 131072, slot 7 is quad 32768 + 7 = 32775.
static const QueueQuad& SlotQuad(int slot) { return fake_gl::Quad(SPRITE_SLOT_BASE_VERTEX / 4 + slot); }

// The tolerance covers positions only, since rotation computes them with rounding. Atlas
// coordinates are passed through and must match exactly.
static void ExpectCorners(const QueueQuad& quad, const float (&vpos)[4][2], const float (&tpos)[4][2],
                          float tolerance) {
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(::testing::Message() << "vertex " << i);
        EXPECT_NEAR(quad.vertices[i].vpos[0], vpos[i][0], tolerance);
        EXPECT_NEAR(quad.vertices[i].vpos[1], vpos[i][1], tolerance);
        EXPECT_EQ(quad.vertices[i].tpos[0], tpos[i][0]);
        EXPECT_EQ(quad.vertices[i].tpos[1], tpos[i][1]);
    }
}

static void ExpectColor(const QueueVertex& vertex, const ColorTransform& ct) {
    for (int channel = 0; channel < 4; ++channel) {
        EXPECT_EQ(vertex.c_off[channel], ct.c_off[channel]);
        EXPECT_EQ(vertex.c_mult[channel], ct.c_mult[channel]);
    }
}

TEST_F(SpritesTest, DrawSpriteQueuesTheRectangleCornersInOrder) {
    DrawSprite(10, 20, 16, 8, 32, 48, 16, 8);
    ASSERT_EQ(queued_quads, 1);
    // Vertices run clockwise on the screen from the top left: x goes from 10 to 10 + 16 = 26, y
    // from 20 to 20 + 8 = 28.
    const float vpos[4][2] = {{10, 20}, {26, 20}, {26, 28}, {10, 28}};
    const float tpos[4][2] = {{32, 48}, {48, 48}, {48, 56}, {32, 56}};
    ExpectCorners(fake_gl::Quad(0), vpos, tpos, 0);
    const ColorTransform identity(0, 255, 0, 255, 0, 255, 0, 255);
    for (const QueueVertex& vertex : fake_gl::Quad(0).vertices) ExpectColor(vertex, identity);
}

// Every member with the same rectangle (10, 20, 16, 8) from atlas
// (32, 48, 16, 8); the rotated ones turn by angle 0 about (5, 3), which must
// give the unrotated corners. The tinted ones get A, B, C, D as their four
// transforms (or A alone); the vertices must hold A, B, D, C.
TEST_F(SpritesTest, EveryMemberWritesOneQuadWithItsColoursToItsFamily) {
    const ColorTransform n(0, 255, 0, 255, 0, 255, 0, 255);
    const ColorTransform a(1, 2, 3, 4, 5, 6, 7, 8), b(10, 20, 30, 40, 50, 60, 70, 80);
    const ColorTransform c(0, 0, 0, 0, 0, 0, 0, 255), d(255, 0, 255, 0, 255, 0, 255, 0);
    struct Case {
        const char* name;
        bool slot;
        std::function<void()> draw;
        // Corner tints are passed row by row, top left, top right, bottom left, bottom right,
        // while the vertices go round the rectangle. Vertex 2, the bottom right one, therefore
        // holds the fourth transform and vertex 3 the third.
        const ColorTransform* colors[4];  // vertices 0..3
    } cases[] = {
        {"DrawSprite", false, [] { DrawSprite(10, 20, 16, 8, 32, 48, 16, 8); }, {&n, &n, &n, &n}},
        {"DrawSpriteRotated",
         false,
         [] { DrawSpriteRotated(10, 20, 16, 8, 32, 48, 16, 8, 0, 5, 3); },
         {&n, &n, &n, &n}},
        {"DrawSpriteTinted", false, [&] { DrawSpriteTinted(10, 20, 16, 8, 32, 48, 16, 8, a); }, {&a, &a, &a, &a}},
        {"DrawSpriteCornerTinted",
         false,
         [&] { DrawSpriteCornerTinted(10, 20, 16, 8, 32, 48, 16, 8, a, b, c, d); },
         {&a, &b, &d, &c}},
        {"DrawSpriteRotatedTinted",
         false,
         [&] { DrawSpriteRotatedTinted(10, 20, 16, 8, 32, 48, 16, 8, 0, 5, 3, a); },
         {&a, &a, &a, &a}},
        {"DrawSpriteRotatedCornerTinted",
         false,
         [&] { DrawSpriteRotatedCornerTinted(10, 20, 16, 8, 32, 48, 16, 8, 0, 5, 3, a, b, c, d); },
         {&a, &b, &d, &c}},
        {"WriteSpriteSlot", true, [] { WriteSpriteSlot(SLOT, 10, 20, 16, 8, 32, 48, 16, 8); }, {&n, &n, &n, &n}},
        {"WriteSpriteSlotRotated",
         true,
         [] { WriteSpriteSlotRotated(SLOT, 10, 20, 16, 8, 32, 48, 16, 8, 0, 5, 3); },
         {&n, &n, &n, &n}},
        {"WriteSpriteSlotTinted",
         true,
         [&] { WriteSpriteSlotTinted(SLOT, 10, 20, 16, 8, 32, 48, 16, 8, a); },
         {&a, &a, &a, &a}},
        {"WriteSpriteSlotCornerTinted",
         true,
         [&] { WriteSpriteSlotCornerTinted(SLOT, 10, 20, 16, 8, 32, 48, 16, 8, a, b, c, d); },
         {&a, &b, &d, &c}},
        {"WriteSpriteSlotRotatedTinted",
         true,
         [&] { WriteSpriteSlotRotatedTinted(SLOT, 10, 20, 16, 8, 32, 48, 16, 8, 0, 5, 3, a); },
         {&a, &a, &a, &a}},
        {"WriteSpriteSlotRotatedCornerTinted",
         true,
         [&] { WriteSpriteSlotRotatedCornerTinted(SLOT, 10, 20, 16, 8, 32, 48, 16, 8, 0, 5, 3, a, b, c, d); },
         {&a, &b, &d, &c}},
    };
    const float vpos[4][2] = {{10, 20}, {26, 20}, {26, 28}, {10, 28}};
    const float tpos[4][2] = {{32, 48}, {48, 48}, {48, 56}, {32, 56}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // SetUp runs once for the whole test, so each case needs its own reset, or uploads of
        // earlier cases would be counted and an old quad could pass for a new one.
        render_fixture::ResetRender();
        // Starting at 3 shows that a queued sprite goes to the current end of the queue, quad 3,
        // and that a slot write does not move that end.
        queued_quads = 3;
        test.draw();
        EXPECT_EQ(queued_quads, test.slot ? 3 : 4);
        int uploads = 0;
        for (const std::string& call : fake_gl::calls) uploads += call == "glBufferSubData";
        // The whole quad goes up in a single call, not vertex by vertex.
        EXPECT_EQ(uploads, 1);
        const QueueQuad& quad = test.slot ? SlotQuad(SLOT) : fake_gl::Quad(3);
        ExpectCorners(quad, vpos, tpos, 1e-5f);
        for (int i = 0; i < 4; ++i) ExpectColor(quad.vertices[i], *test.colors[i]);
    }
}

TEST_F(SpritesTest, QuarterTurnAboutTheCentreTurnsClockwiseOnScreen) {
    // With y pointing down, a clockwise quarter turn takes an offset (x, y) from the pivot to (-y,
    // x). The top left corner lies at (-8, -4) from the pivot (8, 4), turns to (4, -8) and lands
    // at (12, -4).
    const float vpos[4][2] = {{12, -4}, {12, 12}, {4, 12}, {4, -4}};
    // The atlas coordinates stay with their vertices, so the picture turns along with the
    // rectangle.
    const float tpos[4][2] = {{0, 0}, {16, 0}, {16, 8}, {0, 8}};
    DrawSpriteRotated(0, 0, 16, 8, 0, 0, 16, 8, 1.5707963705f, 8, 4);
    ExpectCorners(fake_gl::Quad(0), vpos, tpos, 1e-5f);
    WriteSpriteSlotRotated(SLOT, 0, 0, 16, 8, 0, 0, 16, 8, 1.5707963705f, 8, 4);
    ExpectCorners(SlotQuad(SLOT), vpos, tpos, 1e-5f);
}

TEST_F(SpritesTest, RotationIsAboutThePivotOffsetFromTheCorner) {
    // A half turn about the top-left corner of a rectangle at (100, 50).
    const float vpos[4][2] = {{100, 50}, {84, 50}, {84, 42}, {100, 42}};
    const float tpos[4][2] = {{0, 0}, {16, 0}, {16, 8}, {0, 8}};
    // The pivot is given relative to the rectangle's corner, not to the screen, so (0, 0) leaves
    // vertex 0 at (100, 50), and the corner 16 to its right lands 16 to its left, at 84.
    DrawSpriteRotated(100, 50, 16, 8, 0, 0, 16, 8, 3.14159265f, 0, 0);
    // Floats near 100 are about 0.0000076 apart, so a tolerance of 1e-5 would leave room for
    // hardly more than one rounding step.
    ExpectCorners(fake_gl::Quad(0), vpos, tpos, 1e-4f);
}

TEST_F(SpritesTest, ScreenSizeIsTheLogicalPicture) {
    EXPECT_EQ(ScreenWidth(), 768);
    EXPECT_EQ(ScreenHeight(), 512);
}
