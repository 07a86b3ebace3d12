// The atlas rectangles against the stated numbers of the layout that a
// `texture` file must follow, so a wrong entry is caught here rather than
// agreed on by the game and the generator alike; and the layout as a whole:
// every picture inside the atlas, none on top of another.
#include "render/atlas_layout.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "world/tiles.h"

namespace {

struct Case {
    const char* name;
    AtlasRect actual;
    AtlasRect expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case CASES[] = {
    {"cursor", CURSOR, {0, 0, 16, 16}},
    {"glyph of the space", GlyphCell(0), {64, 0, 6, 10}},
    {"glyph A", GlyphCell('A' - 32), {262, 0, 6, 10}},
    {"glyph B", GlyphCell('B' - 32), {268, 0, 6, 10}},
    {"glyph of the tilde", GlyphCell(GLYPH_COUNT - 1), {628, 0, 6, 10}},
    {"title logo", TITLE_LOGO, {640, 0, 256, 128}},
    {"closing picture", CLOSING_PICTURE, {640, 128, 256, 128}},
    {"tile 1, plane 0", TileCell(0, 1), {0, 16, 16, 16}},
    {"ring tile, plane 0", TileCell(0, TILE_RING), {336, 16, 16, 16}},
    {"tile 33, plane 0", TileCell(0, LAST_TILE_PICTURE), {512, 16, 16, 16}},
    {"tile 1, plane 1", TileCell(1, 1), {0, 424, 16, 16}},
    {"tile 33, plane 1", TileCell(1, 33), {512, 424, 16, 16}},
    {"overlay 0, plane 0", OverlayCell(0, 0), {0, 32, 16, 16}},
    {"overlay 15, plane 0", OverlayCell(0, OVERLAY_MASKS - 1), {240, 32, 16, 16}},
    {"overlay 0, plane 1", OverlayCell(1, 0), {256, 32, 16, 16}},
    {"overlay 15, plane 1", OverlayCell(1, 15), {496, 32, 16, 16}},
    {"plane 0 sky decoration", HOME_SKY_DECORATION, {0, 48, 48, 48}},
    {"player frame 0, row 0", PlayerFrame(0, 0), {48, 48, 32, 32}},
    {"player frame 1, row 0", PlayerFrame(1, 0), {80, 48, 32, 32}},
    {"player frame 17, row 7", PlayerFrame(PLAYER_FRAMES - 1, PLAYER_ROWS - 1), {592, 272, 32, 32}},
    {"ending pose", ENDING_POSE, {312, 88, 32, 32}},
    {"animated tile frame 0", AnimatedTileFrame(0), {0, 96, 48, 48}},
    {"animated tile frame 3", AnimatedTileFrame(ANIMATED_TILE_FRAMES - 1), {0, 240, 48, 48}},
    {"message 0", MessagePicture(0), {0, 304, 48, 40}},
    {"message 3", MessagePicture(MESSAGE_PICTURES - 1), {144, 304, 48, 40}},
    {"pod", POD, {0, 344, 48, 32}},
    {"checkpoint marker", CHECKPOINT_MARKER, {48, 344, 16, 32}},
    {"sleeping, plane 0, looking left", SleepingPursuer(0, SLEEPING_LOOKING_LEFT), {64, 344, 16, 32}},
    {"sleeping, plane 0, looking right", SleepingPursuer(0, SLEEPING_LOOKING_RIGHT), {80, 344, 16, 32}},
    {"sleeping, plane 0, idle A", SleepingPursuer(0, SLEEPING_IDLE_A), {96, 344, 16, 32}},
    {"sleeping, plane 0, idle B", SleepingPursuer(0, SLEEPING_IDLE_B), {112, 344, 16, 32}},
    {"sleeping, plane 1, looking left", SleepingPursuer(1, SLEEPING_LOOKING_LEFT), {128, 344, 16, 32}},
    {"sleeping, plane 1, idle B", SleepingPursuer(1, SLEEPING_IDLE_B), {176, 344, 16, 32}},
    {"awake, plane 0, facing left", AwakePursuer(0, false), {192, 344, 48, 48}},
    {"awake, plane 0, facing right", AwakePursuer(0, true), {240, 344, 48, 48}},
    {"awake, plane 1, facing left", AwakePursuer(1, false), {288, 344, 48, 48}},
    {"awake, plane 1, facing right", AwakePursuer(1, true), {336, 344, 48, 48}},
    {"energy icon, plane 0", EnergyIcon(0), {0, 376, 48, 48}},
    {"energy icon, plane 1", EnergyIcon(1), {48, 376, 48, 48}},
    {"plane 1 sky decoration A", ShiftedSkyDecoration(0), {96, 376, 48, 48}},
    {"plane 1 sky decoration B", ShiftedSkyDecoration(SHIFTED_SKY_DECORATIONS - 1), {144, 376, 48, 48}},
    {"energy bar frame", ENERGY_BAR_FRAME, {0, 440, 192, 8}},
    {"energy bar fill", ENERGY_BAR_FILL, {0, 448, 192, 8}},
    {"aura", AURA, {0, 456, 48, 48}},
    {"pursuer glow", PURSUER_GLOW, {49, 457, 46, 46}},
    {"plane 0 background", HOME_BACKGROUND, {0, 512, 768, 512}},
    {"plane 1 background", SHIFTED_BACKGROUND, {776, 512, 240, 512}},
};

class AtlasLayoutTest : public testing::TestWithParam<Case> {};

TEST_P(AtlasLayoutTest, RectangleLiesWhereTheLayoutPutsIt) {
    const AtlasRect& a = GetParam().actual;
    const AtlasRect& e = GetParam().expected;
    EXPECT_EQ(a.x, e.x);
    EXPECT_EQ(a.y, e.y);
    EXPECT_EQ(a.w, e.w);
    EXPECT_EQ(a.h, e.h);
}

std::string CaseName(const testing::TestParamInfo<Case>& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Atlas, AtlasLayoutTest, testing::ValuesIn(CASES), CaseName);

struct Named {
    std::string name;
    AtlasRect r;
};

// Every rectangle the game draws from or the generator paints. The still
// player frames are drawn from their first row only; the ending pose lies
// in their other rows.
std::vector<Named> EveryRectangle() {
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
    auto add = [&all](const std::string& name, int i, AtlasRect r) {
        all.push_back({name + " " + std::to_string(i), r});
    };
    for (int i = 0; i < GLYPH_COUNT; ++i) add("glyph", i, GlyphCell(i));
    for (int plane = 0; plane < 2; ++plane) {
        const std::string of_plane = ", plane " + std::to_string(plane) + ",";
        for (int id = 1; id <= LAST_TILE_PICTURE; ++id) add("tile" + of_plane, id, TileCell(plane, id));
        for (int mask = 0; mask < OVERLAY_MASKS; ++mask) add("overlay" + of_plane, mask, OverlayCell(plane, mask));
        for (int k = 0; k < SLEEPING_PICTURES; ++k) add("sleeping pursuer" + of_plane, k, SleepingPursuer(plane, k));
        for (int right = 0; right < 2; ++right) add("awake pursuer" + of_plane, right, AwakePursuer(plane, right));
        add("energy icon", plane, EnergyIcon(plane));
    }
    for (int frame = 0; frame < PLAYER_FRAMES; ++frame) {
        const int pair = frame & ~1;
        const bool still = pair == FRAME_RISE_SLOW || pair == FRAME_FALL_SLOW || pair == FRAME_DEAD_AIR;
        for (int row = 0; row < (still ? 1 : PLAYER_ROWS); ++row)
            add("player frame " + std::to_string(frame) + ", row", row, PlayerFrame(frame, row));
    }
    for (int f = 0; f < ANIMATED_TILE_FRAMES; ++f) add("animated tile frame", f, AnimatedTileFrame(f));
    for (int i = 0; i < MESSAGE_PICTURES; ++i) add("message", i, MessagePicture(i));
    for (int k = 0; k < SHIFTED_SKY_DECORATIONS; ++k) add("plane 1 sky decoration", k, ShiftedSkyDecoration(k));
    return all;
}

bool Overlap(const AtlasRect& a, const AtlasRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(AtlasLayoutWhole, EveryPictureLiesInsideTheAtlasAndOnNoOther) {
    const std::vector<Named> all = EveryRectangle();
    for (size_t i = 0; i < all.size(); ++i) {
        const AtlasRect& r = all[i].r;
        EXPECT_TRUE(r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0 && r.x + r.w <= ATLAS_SIZE && r.y + r.h <= ATLAS_SIZE)
            << all[i].name;
        for (size_t j = i + 1; j < all.size(); ++j)
            EXPECT_FALSE(Overlap(r, all[j].r)) << all[i].name << " overlaps " << all[j].name;
    }
}

// The stretched background is filtered at the screen's borders from the
// columns right beside it, which must cover its whole height.
TEST(AtlasLayoutWhole, PadColumnsLieAgainstThePlaneOneBackground) {
    const AtlasRect bg = SHIFTED_BACKGROUND, left = SHIFTED_BACKGROUND_LEFT_PAD, right = SHIFTED_BACKGROUND_RIGHT_PAD;
    EXPECT_EQ(left.x + left.w, bg.x);
    EXPECT_EQ(right.x, bg.x + bg.w);
    for (const AtlasRect& pad : {left, right}) {
        EXPECT_EQ(pad.w, 1);
        EXPECT_EQ(pad.y, bg.y);
        EXPECT_EQ(pad.h, bg.h);
    }
}

TEST(AtlasLayoutCounts, FamiliesHaveTheirSizes) {
    EXPECT_EQ(GLYPH_COUNT, 95);
    EXPECT_EQ(LAST_TILE_PICTURE, 33);
    EXPECT_EQ(OVERLAY_MASKS, 16);
    EXPECT_EQ(PLAYER_FRAMES, 18);
    EXPECT_EQ(PLAYER_ROWS, 8);
    EXPECT_EQ(ANIMATED_TILE_FRAMES, 4);
    EXPECT_EQ(MESSAGE_PICTURES, 4);
    EXPECT_EQ(SLEEPING_PICTURES, 4);
    EXPECT_EQ(SHIFTED_SKY_DECORATIONS, 2);
    EXPECT_EQ(ATLAS_SIZE, 1024);
}

}  // namespace
