// The built-in maps, as the program parses them: landmarks at their cells,
// the fixed detail windows, both reduced-scale overviews and the tile counts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "world/tiles.h"

namespace {

// Tile counts of each map: {id, plane 0, plane 1}.
const int tile_counts[][3] = {
    {TILE_EMPTY, 12049, 11184},
    {TILE_DIRT, 18267, 19180},
    {TILE_GRASS, 345, 275},
    {TILE_TALL_GRASS, 237, 0},
    {TILE_WALL, 319, 466},
    {TILE_WALL_BACK, 272, 731},
    {TILE_ROOF_EDGE_LEFT, 6, 0},
    {TILE_ROOF_LEFT, 6, 0},
    {TILE_ROOF, 44, 0},
    {TILE_ROOF_RIGHT, 7, 0},
    {TILE_ROOF_EDGE_RIGHT, 7, 0},
    {TILE_CEILING_PROP, 2, 0},
    {TILE_WINDOW, 36, 38},
    {TILE_DOOR_CLOSED, 4, 6},
    {TILE_BARRIER, 19, 0},
    {TILE_LANDING_LEFT, 1, 0},
    {TILE_LANDING_RIGHT, 1, 0},
    {TILE_POD_LEFT, 0, 0},
    {TILE_POD_RIGHT, 0, 0},
    {TILE_ANIMATED, 1, 1},
    {TILE_ROCK, 41, 76},
    {TILE_RING, 1, 0},
    {TILE_COLUMN, 15, 6},
    {TILE_BLOCK, 2, 18},
    {TILE_RUBBLE, 615, 395},
    {TILE_HAZARD, 98, 73},
    {TILE_STONE, 35, 0},
    {TILE_TRUNK, 26, 126},
    {TILE_LEAVES, 83, 42},
    {TILE_CRUMBLE, 59, 0},
    {TILE_CAVE_PROP, 15, 0},
    {TILE_HAZARD_2, 26, 23},
    {TILE_EXIT, 1, 0},
};

// Both maps at reduced scale, one character per block of 8 columns x 4 rows.
const char* const overviews[2][MAP_ROWS / 4] = {
    {
        "........................................................:...",
        ".....................................................++#E###",
        ".....................................................+######",
        "...:.................++...............................+#####",
        "...:.................++.............+.................+#####",
        "...:............LL+..++.............++++++++++........+#####",
        "...:...+........D+D..++......+++....+++++..+++........######",
        "########R#######D#D#######!!!!#~#+++########+##!!!!!!!!#####",
        "###############################~#...########+###############",
        "###############################~#...########+###############",
        "###############################~#!!!!#######+###############",
        "##############################+~+++++++####++###############",
        "#################################~~~#~~~++++################",
        "#################################!!!#+.#####################",
        "#####################################!!!####################",
        "############################################################",
        "############################################################",
    },
    {
        ".....................................................+######",
        ".....................................................+######",
        ".....................................................+######",
        "+++++................++.......!.......................+#####",
        "#####............+...++......!!.....++.........+###++.+#####",
        "####+..........+#++..++...+..!!!....++................+#####",
        "####+..+.......++++++++...+..+.D....++.+...!!!.......+######",
        "########A#################!!!!#D#...##.####D+D##############",
        "#################################...#+.#####.###############",
        "#################################...#+.#####.###############",
        "#################################!!!!+.++++#.###############",
        "#####################################+.###+#.###############",
        "#####################################!!!##+#.###############",
        "#####################################++++++!!###############",
        "############################################################",
        "############################################################",
        "############################################################",
    },
};

const char* const first_building_home[] = {
    "                            ",
    "             qQ@Pp          ",
    "           qQ@@@@@Pp        ",
    "         qQ@@@@@@@@@Pp      ",
    "         =============      ",
    "         =-----^-----=      ",
    "         =-++-----++-=      ",
    "         =-[]--------=      ",
    "         =======--====      ",
    "         =-----^-----=      ",
    "         =-++-----++-=      ",
    "         |-++-----++-|      ",
    "/////////|-----------|//////",
    "*********=============******",
    "############################",
};
const char* const first_building_shifted[] = {
    "                            ",
    "                            ",
    "                            ",
    "              ******        ",
    "        ******######***     ",
    "      **###===========#**   ",
    "    **###===--------==###*  ",
    "   *#####=-----------=####* ",
    "  *######========--===#####*",
    "**#######=-----------=######",
    "#########=-+---+---+-=######",
    "-----------+---+---+-------%",
    "-------------------------%%%",
    "============================",
    "############################",
};
const char* const ring_hollow[] = {
    "                ",
    "    %           ",
    "// %%%          ",
    "**%%%%% & $   %%",
    "####%%%%%%%%%%%#",
};

uint8_t Cell(int plane, int c, int r) { return tile_grids[plane][c * GRID_ROWS + r]; }

bool Solid(int plane, int c, int r) { return solid_table[Cell(plane, c, r)] != 0; }

class MapsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::memset(tile_grids, 0, sizeof tile_grids);
        ParseLevelMaps();
    }
};

struct Landmark {
    int plane, c0, r0, c1, r1;
    uint8_t id;
};

TEST_F(MapsTest, LandmarksStandAtTheirCells) {
    const Landmark cases[] = {
        {0, 66, 29, 66, 29, TILE_RING},          {0, 451, 4, 451, 4, TILE_EXIT},
        {0, 64, 29, 64, 29, TILE_ANIMATED},      {1, 64, 29, 64, 29, TILE_ANIMATED},
        {0, 135, 23, 135, 23, TILE_LANDING_LEFT}, {0, 136, 23, 136, 23, TILE_LANDING_RIGHT},
        {0, 31, 12, 31, 27, TILE_BARRIER},       {0, 450, 0, 450, 2, TILE_BARRIER},
        {0, 133, 27, 133, 28, TILE_DOOR_CLOSED}, {0, 145, 27, 145, 28, TILE_DOOR_CLOSED},
        {1, 249, 27, 249, 28, TILE_DOOR_CLOSED}, {1, 349, 28, 349, 29, TILE_DOOR_CLOSED},
        {1, 361, 28, 361, 29, TILE_DOOR_CLOSED}, {0, 436, 5, 479, 5, TILE_GRASS},
        {0, 0, 67, 479, 67, TILE_DIRT},          {1, 0, 67, 479, 67, TILE_DIRT},
        {1, 0, 15, 33, 67, TILE_DIRT},           {1, 436, 0, 479, 67, TILE_DIRT},
    };
    for (const Landmark& l : cases)
        for (int c = l.c0; c <= l.c1; ++c)
            for (int r = l.r0; r <= l.r1; ++r)
                EXPECT_EQ(Cell(l.plane, c, r), l.id) << "plane " << l.plane << " cell (" << c << ", " << r << ")";
}

struct Window {
    const char* name;
    int plane, c0, r0;
    const char* const* rows;
    int row_count;
};

TEST_F(MapsTest, DetailWindowsMatchCharacterForCharacter) {
    const Window windows[] = {
        {"first building, home plane", 0, 124, 16, first_building_home, 15},
        {"first building, shifted plane", 1, 124, 16, first_building_shifted, 15},
        {"ring hollow", 0, 56, 26, ring_hollow, 5},
    };
    for (const Window& w : windows)
        for (int j = 0; j < w.row_count; ++j) {
            std::string got;
            for (size_t i = 0; i < std::strlen(w.rows[j]); ++i) got += tile_alphabet[Cell(w.plane, w.c0 + int(i), w.r0 + j)];
            EXPECT_EQ(got, w.rows[j]) << w.name << ", row " << w.r0 + j;
        }
}

// The first special tile a block holds, else how much of it is solid.
char BlockMark(int plane, int bc, int br) {
    static const struct {
        char mark;
        uint8_t ids[2];
    } specials[] = {
        {'R', {TILE_RING, TILE_RING}},         {'E', {TILE_EXIT, TILE_EXIT}},
        {'A', {TILE_ANIMATED, TILE_ANIMATED}}, {'!', {TILE_HAZARD, TILE_HAZARD_2}},
        {'D', {TILE_DOOR_CLOSED, TILE_DOOR_CLOSED}}, {'~', {TILE_CRUMBLE, TILE_CRUMBLE}},
        {'L', {TILE_LANDING_LEFT, TILE_LANDING_RIGHT}}, {':', {TILE_BARRIER, TILE_BARRIER}},
    };
    for (const auto& s : specials)
        for (int c = bc * 8; c < bc * 8 + 8; ++c)
            for (int r = br * 4; r < br * 4 + 4; ++r)
                if (Cell(plane, c, r) == s.ids[0] || Cell(plane, c, r) == s.ids[1]) return s.mark;
    int solid = 0;
    for (int c = bc * 8; c < bc * 8 + 8; ++c)
        for (int r = br * 4; r < br * 4 + 4; ++r) solid += Solid(plane, c, r);
    return solid >= 24 ? '#' : solid ? '+' : '.';
}

TEST_F(MapsTest, OverviewsMatchBlockForBlock) {
    for (int plane = 0; plane < 2; ++plane)
        for (int br = 0; br < MAP_ROWS / 4; ++br) {
            std::string got;
            for (int bc = 0; bc < MAP_COLUMNS / 8; ++bc) got += BlockMark(plane, bc, br);
            EXPECT_EQ(got, overviews[plane][br]) << "plane " << plane << ", block row " << br << " (map row " << br * 4 << ")";
        }
}

TEST_F(MapsTest, TileCountsMatchPerIdAndPlane) {
    int counts[2][256] = {};
    for (int plane = 0; plane < 2; ++plane)
        for (int c = 0; c < MAP_COLUMNS; ++c)
            for (int r = 0; r < MAP_ROWS; ++r) ++counts[plane][Cell(plane, c, r)];
    int listed[2] = {};
    for (const auto& row : tile_counts) {
        EXPECT_EQ(counts[0][row[0]], row[1]) << "plane 0, id " << row[0];
        EXPECT_EQ(counts[1][row[0]], row[2]) << "plane 1, id " << row[0];
        listed[0] += row[1];
        listed[1] += row[2];
    }
    EXPECT_EQ(listed[0], MAP_ROWS * MAP_COLUMNS);
    EXPECT_EQ(listed[1], MAP_ROWS * MAP_COLUMNS);
    // Ids written only at run time never come from the maps.
    for (int plane = 0; plane < 2; ++plane)
        for (uint8_t id : {TILE_DOOR_OPEN, TILE_POD_LEFT, TILE_POD_RIGHT}) EXPECT_EQ(counts[plane][id], 0);
}

TEST_F(MapsTest, NothingLiesOutsideTheMapArea) {
    for (int plane = 0; plane < 2; ++plane)
        for (int c = 0; c < GRID_COLUMNS; ++c)
            for (int r = c < MAP_COLUMNS ? MAP_ROWS : 0; r < GRID_ROWS; ++r)
                if (Cell(plane, c, r) != TILE_EMPTY) {
                    ADD_FAILURE() << "plane " << plane << " cell (" << c << ", " << r << ")";
                    return;
                }
}

}  // namespace
