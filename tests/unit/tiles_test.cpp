// The map parser and the legend's fixed points.
#include "world/tiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "null_platform/fake_sdl.h"

namespace {

// The grid is stored column by column, so the cell after the last row of one column is the first
// row of the next.
uint8_t Cell(const TileGrid& grid, int c, int r) { return grid[c * GRID_ROWS + r]; }

class ParserTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake_sdl::Reset();
        // Zero is the empty tile, so each test starts from an empty map.
        std::memset(grid, 0, sizeof grid);
    }
    TileGrid grid;
};

TEST_F(ParserTest, EveryCharacterBecomesItsFirstPositionInTheAlphabet) {
    // The bar stands twice in the alphabet; the parser never yields 14.
    ParseLevelMap(" #*/=-qQ@Pp^+|:[]{}&%$lOS!WHY~0_.v", grid);
    // The 33 values skip 14 and belong to columns 0 to 32. The closing v ends the row and fills no
    // cell.
    const uint8_t expected[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 15, 16, 17,
                                18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33};
    for (int c = 0; c < int(sizeof expected); ++c) EXPECT_EQ(Cell(grid, c, 0), expected[c]) << "column " << c;
}

TEST_F(ParserTest, RowEndsStartTheNextRowAndSpacesOverwriteLikeAnyTile) {
    // A fill of dirt tells cells the parser wrote, even with a space, from cells it left alone.
    std::memset(grid, TILE_DIRT, sizeof grid);
    // Row 0 gets dirt and a closed door, row 1 an empty cell and a closed door, row 2 nothing, row
    // 3 the barrier.
    ParseLevelMap("#|v |vv:", grid);
    EXPECT_EQ(Cell(grid, 0, 0), TILE_DIRT);
    EXPECT_EQ(Cell(grid, 1, 0), TILE_DOOR_CLOSED);
    EXPECT_EQ(Cell(grid, 0, 1), TILE_EMPTY);
    EXPECT_EQ(Cell(grid, 1, 1), TILE_DOOR_CLOSED);
    EXPECT_EQ(Cell(grid, 0, 3), TILE_BARRIER);
    // Cells the text does not name keep what they held.
    EXPECT_EQ(Cell(grid, 2, 0), TILE_DIRT);
    EXPECT_EQ(Cell(grid, 0, 2), TILE_DIRT);
}

TEST_F(ParserTest, TextReachingPastTheGridIsCutAtItsEdge) {
    std::string wide(GRID_COLUMNS + 3, '#');
    ParseLevelMap((wide + "v").c_str(), grid);
    EXPECT_EQ(Cell(grid, GRID_COLUMNS - 1, 0), TILE_DIRT);
    EXPECT_EQ(Cell(grid, 0, 1), TILE_EMPTY) << "no spill into the next column";
    std::string tall;
    // Two rows too many: without the cut, row GRID_ROWS of column 0 would land on row 0 of column
    // 1, which is the cell checked below.
    for (int r = 0; r < GRID_ROWS + 2; ++r) tall += "#v";
    // The wide row has filled the top of column 1 with dirt, which would spoil that check.
    std::memset(grid, 0, sizeof grid);
    ParseLevelMap(tall.c_str(), grid);
    EXPECT_EQ(Cell(grid, 0, GRID_ROWS - 1), TILE_DIRT);
    EXPECT_EQ(Cell(grid, 1, 0), TILE_EMPTY) << "no spill into the next column";
}

struct BadCharacter {
    const char* name;
    const char* text;
};

void PrintTo(const BadCharacter& c, std::ostream* os) { *os << c.name; }

class InvalidTileTest : public ::testing::TestWithParam<BadCharacter> {};

TEST_P(InvalidTileTest, IsFatal) {
    fake_sdl::Reset();
    static TileGrid grid;
    EXPECT_EXIT(ParseLevelMap(GetParam().text, grid), testing::ExitedWithCode(1),
                testing::StrEq("Obrisk - Error: Invalid tile in map.\n"));
}

// Each text has a valid tile before the bad character, so the parser must fail midway. The high
// byte is negative where char is signed, and a capital V does not end a row.
INSTANTIATE_TEST_SUITE_P(Characters, InvalidTileTest,
                         testing::Values(BadCharacter{"line_break", "##\n##v"}, BadCharacter{"tab", "#\t#v"},
                                         BadCharacter{"letter", "#x#v"}, BadCharacter{"high_byte", "#\xe9v"},
                                         BadCharacter{"upper_V", "##V"}),
                         [](const testing::TestParamInfo<BadCharacter>& info) { return info.param.name; });

TEST(LegendTest, IdsBeyondTheLegendHaveNoProperties) {
    EXPECT_EQ(std::strlen(tile_alphabet), size_t(TILE_COUNT));
    for (int id = TILE_COUNT; id < 256; ++id) {
        // Joining the entries with OR gives 0 only if each of them is 0, so one comparison covers
        // all the tables.
        EXPECT_EQ(solid_table[id] | behind_table[id] | border_table[id] | connect_table[id] | step_sound_table[0][id] |
                      step_sound_table[1][id],
                  0)
            << "id " << id;
    }
    // Starts at 32, inside the legend, so its last ids must be without a sound in the first table
    // as well.
    for (int id = 32; id < 256; ++id) EXPECT_EQ(step_sound_table[0][id], STEP_NONE) << "id " << id;
}

TEST(LegendTest, OnlyTallGrassTheRingAndTheExitStandInFrontOfThePlayer) {
    for (int id = 0; id < TILE_COUNT; ++id) {
        const bool front = id == TILE_TALL_GRASS || id == TILE_RING || id == TILE_EXIT;
        EXPECT_EQ(behind_table[id], front ? 0 : 1) << "id " << id;
    }
}

}  // namespace
