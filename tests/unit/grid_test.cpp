// Reads and writes of the active plane's grid at and beyond its bounds.
#include "world/grid.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "world/tiles.h"

namespace {

class GridTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The grids are globals shared by the tests. Zero bytes read as TILE_EMPTY, so both planes
        // start out empty.
        std::memset(tile_grids, 0, sizeof tile_grids);
        current_plane = 0;
    }
    void TearDown() override { current_plane = 0; }
};

struct Outside {
    int x, y;
};

TEST_F(GridTest, PositionsOutsideTheGridReadEmptyAndWriteNothing) {
    // The grids are filled with dirt so that an outside position landing in a real cell would read
    // dirt and not the expected empty tile.
    std::memset(tile_grids, TILE_DIRT, sizeof tile_grids);
    const std::vector<uint8_t> before(&tile_grids[0][0], &tile_grids[0][0] + sizeof tile_grids);
    // -1 must not end up in cell 0, as a division rounding toward zero would have it. 24576 and
    // 2048 are the first pixels past 1536 columns and 128 rows of 16; without a check, row 128
    // would be the top cell of the next column.
    const Outside cases[] = {{-1, 0}, {0, -1}, {24576, 0}, {0, 2048}, {-16, -16}, {INT32_MIN, 5}, {5, INT32_MAX}};
    for (uint8_t plane = 0; plane < 2; ++plane) {
        current_plane = plane;
        for (const Outside& p : cases) {
            EXPECT_EQ(TileAt(p.x, p.y), TILE_EMPTY) << p.x << ", " << p.y;
            SetTileAt(p.x, p.y, TILE_RING);
        }
    }
    EXPECT_EQ(0, std::memcmp(before.data(), tile_grids, sizeof tile_grids)) << "a write outside changed a cell";
}

TEST_F(GridTest, TheLastPixelReadsTheLastCell) {
    tile_grids[0][(GRID_COLUMNS - 1) * GRID_ROWS + GRID_ROWS - 1] = TILE_EXIT;
    EXPECT_EQ(TileAt(24575, 2047), TILE_EXIT);
    EXPECT_EQ(TileAt(24575, 2032), TILE_EXIT);
    // 24559 is the last pixel of the column before, as the last column starts at 1535 * 16 =
    // 24560.
    EXPECT_EQ(TileAt(24559, 2047), TILE_EMPTY);
}

TEST_F(GridTest, EveryPixelOfACellReadsThatCell) {
    const int c = 7, r = 3;
    tile_grids[0][c * GRID_ROWS + r] = TILE_WALL;
    // The loops go one pixel beyond the cell on all four sides, so its edges are checked against
    // the neighbours.
    for (int i = -1; i <= 16; ++i)
        for (int j = -1; j <= 16; ++j) {
            const bool inside = i >= 0 && i < 16 && j >= 0 && j < 16;
            EXPECT_EQ(TileAt(16 * c + i, 16 * r + j), inside ? TILE_WALL : TILE_EMPTY) << i << ", " << j;
        }
}

TEST_F(GridTest, WritesGoToTheActivePlaneOnly) {
    SetTileAt(100, 200, TILE_DOOR_OPEN);
    EXPECT_EQ(TileAt(100, 200), TILE_DOOR_OPEN);
    current_plane = 1;
    EXPECT_EQ(TileAt(100, 200), TILE_EMPTY);
    SetTileAt(100, 200, TILE_RUBBLE);
    EXPECT_EQ(CurrentPlane(), 1);
    EXPECT_EQ(TileAt(100, 200), TILE_RUBBLE);
    current_plane = 0;
    EXPECT_EQ(TileAt(100, 200), TILE_DOOR_OPEN);
    // Cells are stored column by column: pixel (100, 200) is column 6, row 12, at index 6 *
    // GRID_ROWS + 12.
    EXPECT_EQ(tile_grids[0][(100 >> 4) * GRID_ROWS + (200 >> 4)], TILE_DOOR_OPEN);
    EXPECT_EQ(tile_grids[1][(100 >> 4) * GRID_ROWS + (200 >> 4)], TILE_RUBBLE);
}

TEST(SolidTest, OnlyTheLowByteCounts) {
    EXPECT_EQ(IsSolidTile(TILE_DIRT), 1);
    EXPECT_EQ(IsSolidTile(257), 1);
    EXPECT_EQ(IsSolidTile(0), 0);
    EXPECT_EQ(IsSolidTile(256 + TILE_RUBBLE), 0);
    EXPECT_EQ(IsSolidTile(0xFFFFFF00u + TILE_CRUMBLE), 1);
}

struct Step {
    uint8_t plane;
    int id;
    int kind;
};

TEST(StepSoundTest, FollowsTheActivePlane) {
    // Dirt, grass and leaves have their own sounds in plane 0 but sound solid in plane 1.
    // TILE_CRUMBLE makes no step sound although IsSolidTile accepts it.
    const Step cases[] = {
        {0, TILE_DIRT, STEP_DIRT},   {0, TILE_GRASS, STEP_GRASS},   {0, TILE_LEAVES, STEP_GRASS},
        {0, TILE_WALL, STEP_SOLID},  {0, TILE_STONE, STEP_SOLID},   {0, TILE_CRUMBLE, STEP_NONE},
        {0, TILE_EXIT, STEP_NONE},   {0, TILE_HAZARD_2, STEP_NONE}, {1, TILE_DIRT, STEP_SOLID},
        {1, TILE_GRASS, STEP_SOLID}, {1, TILE_LEAVES, STEP_SOLID},  {1, TILE_CRUMBLE, STEP_NONE},
        {1, TILE_EMPTY, STEP_NONE},
    };
    for (const Step& s : cases) {
        current_plane = s.plane;
        EXPECT_EQ(StepSoundKind(s.id), s.kind) << "plane " << int(s.plane) << " id " << s.id;
    }
    // This test has no fixture to put the plane back.
    current_plane = 0;
}

}  // namespace
