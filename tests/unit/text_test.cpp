/*
 * Draws strings through DrawText and DrawTextLines and reads the result back from the queue of
 * quads, one quad for each visible glyph. QueuedGlyphs checks the size of each cell and reduces
 * the quad to a position and an atlas column, which the tests compare with worked-out numbers. The
 * queue keeps growing until ResetRender clears it, so a test that draws more than once resets in
 * between.
 */
#include "render/text.h"

#include <cstring>
#include <vector>

#include "tests/unit/render_fixture.h"

using TextTest = render_fixture::RenderTest;

struct Glyph {
    float x, y, tx;
};

// Screen top-left and atlas x of every queued quad, checking the 6 x 10 cell
// on both sides.
static std::vector<Glyph> QueuedGlyphs() {
    std::vector<Glyph> glyphs;
    for (int n = 0; n < queued_quads; ++n) {
        // Vertex 0 is the top left corner and vertex 2 the bottom right, so their difference is
        // the size of the cell.
        const QueueQuad& quad = fake_gl::Quad(n);
        EXPECT_EQ(quad.vertices[2].vpos[0] - quad.vertices[0].vpos[0], 6.0f);
        EXPECT_EQ(quad.vertices[2].vpos[1] - quad.vertices[0].vpos[1], 10.0f);
        EXPECT_EQ(quad.vertices[0].tpos[1], 0.0f);
        EXPECT_EQ(quad.vertices[2].tpos[0] - quad.vertices[0].tpos[0], 6.0f);
        EXPECT_EQ(quad.vertices[2].tpos[1], 10.0f);
        glyphs.push_back({quad.vertices[0].vpos[0], quad.vertices[0].vpos[1], quad.vertices[0].tpos[0]});
    }
    return glyphs;
}

TEST_F(TextTest, AlphabetIsThePrintableAsciiInCodeOrder) {
    ASSERT_EQ(std::strlen(font_alphabet), 95u);
    // With this order a glyph's index is its code minus 32. Its atlas x is 64 plus 6 times that
    // index: 'A' is 65, index 33, x 262.
    for (int i = 0; i < 95; ++i) EXPECT_EQ(font_alphabet[i], char(32 + i));
}

TEST_F(TextTest, AlignmentAndGlyphCells) {
    // Right alignment moves the start left by 6 pixels a byte, centring by 3. "AB" starts at 88 or
    // 94, and the three bytes of "A\nB" start at 82 although only two are drawn. The unknown
    // alignment 7 behaves like left.
    struct Case {
        const char* text;
        int align;
        std::vector<Glyph> glyphs;  // at x 100, y 50
    } cases[] = {
        {"AB", TEXT_ALIGN_LEFT, {{100, 50, 262}, {106, 50, 268}}},
        {"AB", TEXT_ALIGN_RIGHT, {{88, 50, 262}, {94, 50, 268}}},
        {"AB", TEXT_ALIGN_CENTER, {{94, 50, 262}, {100, 50, 268}}},
        {"AB", 7, {{100, 50, 262}, {106, 50, 268}}},
        {"a b", TEXT_ALIGN_LEFT, {{100, 50, 454}, {106, 50, 64}, {112, 50, 460}}},
        // Skipped bytes draw nothing and do not advance, yet count for the alignment.
        {"A\nB", TEXT_ALIGN_RIGHT, {{82, 50, 262}, {88, 50, 268}}},
        {"A\x7f\xff~", TEXT_ALIGN_CENTER, {{88, 50, 262}, {94, 50, 628}}},
        {"", TEXT_ALIGN_CENTER, {}},
    };
    const ColorTransform ct(0, 64, 0, 64, 0, 64, 0, 255);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << '"' << c.text << "\" align " << c.align);
        render_fixture::ResetRender();
        DrawText(c.text, 100, 50, c.align, ct);
        const std::vector<Glyph> glyphs = QueuedGlyphs();
        // Stops here on a wrong count, since the loop below indexes both lists together.
        ASSERT_EQ(glyphs.size(), c.glyphs.size());
        for (size_t i = 0; i < glyphs.size(); ++i) {
            EXPECT_EQ(glyphs[i].x, c.glyphs[i].x) << i;
            EXPECT_EQ(glyphs[i].y, c.glyphs[i].y) << i;
            EXPECT_EQ(glyphs[i].tx, c.glyphs[i].tx) << i;
        }
    }
}

TEST_F(TextTest, EveryGlyphCarriesTheTransform) {
    const ColorTransform ct(0, 64, 0, 64, 0, 64, 0, 200);
    DrawText("Hi", 0, 0, TEXT_ALIGN_LEFT, ct);
    ASSERT_EQ(queued_quads, 2);
    for (int n = 0; n < 2; ++n)
        for (const QueueVertex& vertex : fake_gl::Quad(n).vertices)
            for (int channel = 0; channel < 4; ++channel) {
                EXPECT_EQ(vertex.c_off[channel], ct.c_off[channel]);
                EXPECT_EQ(vertex.c_mult[channel], ct.c_mult[channel]);
            }
}

TEST_F(TextTest, LinesAreTenPixelsApartAndAlignedOneByOne) {
    const char* const lines[] = {"ABCD", "AB", ""};
    const ColorTransform ct(0, 255, 0, 255, 0, 255, 0, 255);
    DrawTextLines(lines, 3, 100, 256, TEXT_ALIGN_CENTER, ct);
    const std::vector<Glyph> glyphs = QueuedGlyphs();
    ASSERT_EQ(glyphs.size(), 6u);
    // Each line is centred by its own length: four glyphs start 12 pixels left of 100, two start 6
    // left. The empty line queues nothing.
    const float x[6] = {88, 94, 100, 106, 94, 100};
    const float y[6] = {256, 256, 256, 256, 266, 266};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(glyphs[i].x, x[i]) << i;
        EXPECT_EQ(glyphs[i].y, y[i]) << i;
    }

    render_fixture::ResetRender();
    const char* const three[] = {"A", "B", "C"};
    DrawTextLines(three, 3, 0, 256, TEXT_ALIGN_LEFT, ct);
    const std::vector<Glyph> tops = QueuedGlyphs();
    ASSERT_EQ(tops.size(), 3u);
    // The given y is the top of the first line, however many lines follow.
    EXPECT_EQ(tops[0].y, 256.0f);
    EXPECT_EQ(tops[1].y, 266.0f);
    EXPECT_EQ(tops[2].y, 276.0f);
}
