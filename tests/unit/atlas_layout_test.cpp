// The atlas layout as a whole: every picture inside the atlas and on no
// other, each family of pictures of one size, and the sizes the drawing
// relies on (a tile's overlay lies on the tile, the animated tile covers
// three cells by three, the home background fills the logical picture).
#include "render/atlas_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display.h"
#include "world/tiles.h"

namespace {

// Pairs a rectangle with the label that failure messages print. The label carries the plane and
// index, so a failed overlap check names both pictures exactly.
struct Named {
    std::string name;
    AtlasRect r;
};

// Every rectangle the game draws from or the generator paints. The still
// player frames are drawn from their first row only; the ending pose lies
// in their other rows.
std::vector<Named> EveryRectangle() {
    // Pictures that exist once are listed by hand, while the loops below take their bounds from
    // the layout's own counts. A raised count is therefore covered without an edit here, but a new
    // single picture has to be added to this list or the overlap test won't see it.
    std::vector<Named> all = {
        {"cursor", CURSOR},
        {"title logo", TITLE_LOGO},
        {"closing picture", CLOSING_PICTURE},
        {"plane 0 sky decoration", HOME_SKY_DECORATION},
        {"ending pose", ENDING_POSE},
        {"pod", POD},
        {"checkpoint marker", CHECKPOINT_MARKER},
        {"energy bar frame", ENERGY_BAR_FRAME},
        {"energy bar fill", ENERGY_BAR_FILL},
        {"aura", AURA},
        {"pursuer glow", PURSUER_GLOW},
        {"plane 0 background", HOME_BACKGROUND},
        {"plane 1 background", SHIFTED_BACKGROUND},
        {"column left of the plane 1 background", SHIFTED_BACKGROUND_LEFT_PAD},
        {"column right of the plane 1 background", SHIFTED_BACKGROUND_RIGHT_PAD},
    };
    // Puts the index behind the name, so the prefix "tile, plane 0," with id 3 becomes "tile,
    // plane 0, 3".
    auto add = [&all](const std::string& name, int i, AtlasRect r) {
        all.push_back({name + " " + std::to_string(i), r});
    };
    for (int i = 0; i < GLYPH_COUNT; ++i) add("glyph", i, GlyphCell(i));
    for (int plane = 0; plane < 2; ++plane) {
        const std::string of_plane = ", plane " + std::to_string(plane) + ",";
        // Tile ids run from 1 to LAST_TILE_PICTURE inclusive, whereas masks, sleeping pictures and
        // frames count from 0 up to but not including their count.
        for (int id = 1; id <= LAST_TILE_PICTURE; ++id) add("tile" + of_plane, id, TileCell(plane, id));
        for (int mask = 0; mask < OVERLAY_MASKS; ++mask) add("overlay" + of_plane, mask, OverlayCell(plane, mask));
        for (int k = 0; k < SLEEPING_PICTURES; ++k) add("sleeping pursuer" + of_plane, k, SleepingPursuer(plane, k));
        for (int right = 0; right < 2; ++right) add("awake pursuer" + of_plane, right, AwakePursuer(plane, right));
        add("energy icon", plane, EnergyIcon(plane));
    }
    for (int frame = 0; frame < PLAYER_FRAMES; ++frame) {
        // Frames come in pairs, an even one and the odd one after it. Clearing the lowest bit maps
        // both to the even one (6 and 7 both give 6), so one comparison covers the pair as long as
        // the FRAME_ constants name even frames.
        const int pair = frame & ~1;
        const bool still = pair == FRAME_RISE_SLOW || pair == FRAME_FALL_SLOW || pair == FRAME_DEAD_AIR;
        // A still frame adds row 0 alone. Its further rows would cover ENDING_POSE, which is in
        // the list under its own name, and the overlap test would fail.
        for (int row = 0; row < (still ? 1 : PLAYER_ROWS); ++row)
            add("player frame " + std::to_string(frame) + ", row", row, PlayerFrame(frame, row));
    }
    for (int f = 0; f < ANIMATED_TILE_FRAMES; ++f) add("animated tile frame", f, AnimatedTileFrame(f));
    for (int i = 0; i < MESSAGE_PICTURES; ++i) add("message", i, MessagePicture(i));
    for (int k = 0; k < SHIFTED_SKY_DECORATIONS; ++k) add("plane 1 sky decoration", k, ShiftedSkyDecoration(k));
    return all;
}

// Both rectangles are half-open, so sharing an edge is no overlap: with a at x 0 and width 16 and
// b at x 16, b.x < a.x + a.w is 16 < 16, which is false. The pad columns touch their background
// and rely on this.
bool Overlap(const AtlasRect& a, const AtlasRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(AtlasLayoutWhole, EveryPictureLiesInsideTheAtlasAndOnNoOther) {
    const std::vector<Named> all = EveryRectangle();
    for (size_t i = 0; i < all.size(); ++i) {
        const AtlasRect& r = all[i].r;
        // The far edges may equal ATLAS_SIZE, since x + w is one past the last column. Sizes must
        // be positive, because an empty rectangle could slip through the overlap check unnoticed.
        EXPECT_TRUE(r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0 && r.x + r.w <= ATLAS_SIZE && r.y + r.h <= ATLAS_SIZE)
            << all[i].name;
        // Starting at i + 1 compares each pair once and keeps a rectangle from being compared with
        // itself, which would count as an overlap.
        for (size_t j = i + 1; j < all.size(); ++j)
            EXPECT_FALSE(Overlap(r, all[j].r)) << all[i].name << " overlaps " << all[j].name;
    }
}

// The stretched background is filtered at the screen's borders from the
// columns right beside it, which must cover its whole height.
TEST(AtlasLayoutWhole, PadColumnsLieAgainstThePlaneOneBackground) {
    // One pad has to end exactly where the background begins and the other begin where it ends; a
    // gap of one column would let the filter read a foreign pixel.
    const AtlasRect bg = SHIFTED_BACKGROUND, left = SHIFTED_BACKGROUND_LEFT_PAD, right = SHIFTED_BACKGROUND_RIGHT_PAD;
    EXPECT_EQ(left.x + left.w, bg.x);
    EXPECT_EQ(right.x, bg.x + bg.w);
    for (const AtlasRect& pad : {left, right}) {
        EXPECT_EQ(pad.w, 1);
        EXPECT_EQ(pad.y, bg.y);
        EXPECT_EQ(pad.h, bg.h);
    }
}

// Compares width and height only; the position in the atlas plays no part.
bool SameSize(const AtlasRect& a, const AtlasRect& b) { return a.w == b.w && a.h == b.h; }

// Drawn in place of one another, so each family has one size.
TEST(AtlasLayoutWhole, EachFamilyHasOneSize) {
    // Each row turns a single index into the arguments of a layout function. For the tiles, i % 2
    // is the plane and 1 + i / 2 the id: 0 gives plane 0 id 1, 1 gives plane 1 id 1, 2 gives plane
    // 0 id 2, and the last index gives plane 1 with LAST_TILE_PICTURE.
    const struct {
        const char* family;
        // A count with + 1 adds one picture of another family at the end, which ties the two sizes
        // together: overlay index 2 * OVERLAY_MASKS returns a tile.
        int count;
        // A plain function pointer, so the lambdas in the table can't capture anything.
        AtlasRect (*member)(int);
    } families[] = {
        {"glyphs", GLYPH_COUNT, [](int i) { return GlyphCell(i); }},
        {"tiles of both planes", 2 * LAST_TILE_PICTURE, [](int i) { return TileCell(i % 2, 1 + i / 2); }},
        {"overlays of both planes, as large as a tile", 2 * OVERLAY_MASKS + 1,
         [](int i) { return i == 2 * OVERLAY_MASKS ? TileCell(0, 1) : OverlayCell(i % 2, i / 2); }},
        {"player frames", PLAYER_FRAMES * PLAYER_ROWS,
         [](int i) { return PlayerFrame(i % PLAYER_FRAMES, i / PLAYER_FRAMES); }},
        {"animated tile frames", ANIMATED_TILE_FRAMES, [](int i) { return AnimatedTileFrame(i); }},
        {"messages", MESSAGE_PICTURES, [](int i) { return MessagePicture(i); }},
        {"sleeping pursuers of both planes", 2 * SLEEPING_PICTURES,
         [](int i) { return SleepingPursuer(i % 2, i / 2); }},
        {"awake pursuers of both planes", 4, [](int i) { return AwakePursuer(i % 2, i / 2 != 0); }},
        {"energy icons", 2, [](int i) { return EnergyIcon(i); }},
        {"sky decorations of both planes", SHIFTED_SKY_DECORATIONS + 1,
         [](int i) { return i == SHIFTED_SKY_DECORATIONS ? HOME_SKY_DECORATION : ShiftedSkyDecoration(i); }},
        {"energy bar frame and fill", 2, [](int i) { return i ? ENERGY_BAR_FILL : ENERGY_BAR_FRAME; }},
        {"still player frames and the ending pose", 2, [](int i) { return i ? ENDING_POSE : PlayerFrame(0, 0); }},
    };
    for (const auto& f : families) {
        const AtlasRect first = f.member(0);
        // Member 0 is the reference. Equal size carries over from one member to the next, so
        // comparing each with the first is enough.
        for (int i = 1; i < f.count; ++i) EXPECT_TRUE(SameSize(f.member(i), first)) << f.family << ", member " << i;
    }
}

// One member stands for its whole family here, because EachFamilyHasOneSize checks that the others
// match it.
TEST(AtlasLayoutWhole, SizesFitTheDrawing) {
    const AtlasRect tile = TileCell(0, 1);
    EXPECT_EQ(tile.w, tile.h) << "tiles are square";
    EXPECT_EQ(AnimatedTileFrame(0).w, 3 * tile.w) << "the animated tile spans its cell and those left and right";
    EXPECT_EQ(AnimatedTileFrame(0).h, 3 * tile.h) << "the animated tile spans its cell and two above";
    EXPECT_EQ(GlyphCell(0).w, GLYPH_WIDTH);
    EXPECT_EQ(GlyphCell(0).h, GLYPH_HEIGHT);
    // A space is 32 and a tilde 126, so this holds for exactly 95 glyphs.
    EXPECT_EQ(' ' + GLYPH_COUNT - 1, '~') << "one glyph for each printable character";
    EXPECT_EQ(OVERLAY_MASKS, 1 << 4) << "one overlay for each set of the four borders";
    // The + 1 is the second frame of that pair, which must still be a valid index.
    EXPECT_LT(FRAME_DEAD_GROUND_SHIFTED + 1, PLAYER_FRAMES) << "every frame pair has its pictures";
    EXPECT_EQ(HOME_BACKGROUND.w, LOGICAL_WIDTH) << "the home background is drawn 1:1 over the whole picture";
    EXPECT_EQ(HOME_BACKGROUND.h, LOGICAL_HEIGHT);
    // The height alone is fixed, since this background is stretched and has pad columns at its
    // sides.
    EXPECT_EQ(SHIFTED_BACKGROUND.h, LOGICAL_HEIGHT);
}

}  // namespace
