// The built-in maps, as the program parses them: landmarks at their cells,
// the fixed detail windows, both reduced-scale overviews and the tile counts.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/checkpoints.h"
#include "game/game_state.h"
#include "world/tiles.h"

namespace {

// SOURCE_DIR must be a string literal set by the build, since it is joined to the path at compile
// time.
const char tables_path[] = SOURCE_DIR "/tools/level/map_tables.txt";

// A line such as "ab" 3 4 gives the text ab and the words 3 4 with their leading space, which the
// stream readers skip.
struct TableRow {
    std::string text;   // between the quotes
    std::string words;  // after them
};

// The sections of the map tables file, by header line; the map builder
// composes the maps to the same file.
std::map<std::string, std::vector<TableRow>> ReadTables() {
    std::map<std::string, std::vector<TableRow>> sections;
    std::ifstream file(tables_path);
    // Points into the map, which is fine while sections are added, because std::map never moves
    // its elements. It is null until the first header, and rows before that are dropped.
    std::vector<TableRow>* rows = nullptr;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '"') {
            // Searching from the end lets the text itself contain a quote, which matters where a
            // row lists map characters. The words after it must not.
            const size_t end = line.rfind('"');
            if (rows) rows->push_back({line.substr(1, end - 1), line.substr(end + 1)});
        } else {
            rows = &sections[line];
        }
    }
    return sections;
}

// The grid is stored column by column with a stride of GRID_ROWS, not MAP_ROWS, so the rows below
// the map count too.
uint8_t Cell(int plane, int c, int r) { return tile_grids[plane][c * GRID_ROWS + r]; }

bool Solid(int plane, int c, int r) { return solid_table[Cell(plane, c, r)] != 0; }

class MapsTest : public ::testing::Test {
protected:
    // Runs once for the suite, as the tests only read the grids. Clearing them first means that
    // anything found outside the map area afterwards was put there by the parser.
    static void SetUpTestSuite() {
        std::memset(tile_grids, 0, sizeof tile_grids);
        ParseLevelMaps();
        tables = ReadTables();
    }
    // The rows of one section; a missing or empty section fails the test.
    static const std::vector<TableRow>& Section(const std::string& header) {
        // The lookup adds an empty section for an unknown header, so there is always something to
        // refer to. The check is an EXPECT because ASSERT cannot be used in a function that
        // returns a value.
        const std::vector<TableRow>& rows = tables[header];
        EXPECT_FALSE(rows.empty()) << "no section \"" << header << "\" in " << tables_path;
        return rows;
    }
    static inline std::map<std::string, std::vector<TableRow>> tables;
};

// A rectangle with both corners included: columns 133 to 133 and rows 27 to 28 are the two cells
// of one door.
struct Landmark {
    int plane, c0, r0, c1, r1;
    uint8_t id;
};

TEST_F(MapsTest, LandmarksStandAtTheirCells) {
    const Landmark cases[] = {
        {0, 66, 29, 66, 29, TILE_RING},
        {0, 451, 4, 451, 4, TILE_EXIT},
        {0, 64, 29, 64, 29, TILE_ANIMATED},
        {1, 64, 29, 64, 29, TILE_ANIMATED},
        {0, 135, 23, 135, 23, TILE_LANDING_LEFT},
        {0, 136, 23, 136, 23, TILE_LANDING_RIGHT},
        {0, 31, 12, 31, 27, TILE_BARRIER},
        {0, 450, 0, 450, 2, TILE_BARRIER},
        {0, 133, 27, 133, 28, TILE_DOOR_CLOSED},
        {0, 145, 27, 145, 28, TILE_DOOR_CLOSED},
        {1, 249, 27, 249, 28, TILE_DOOR_CLOSED},
        {1, 349, 28, 349, 29, TILE_DOOR_CLOSED},
        {1, 361, 28, 361, 29, TILE_DOOR_CLOSED},
        {0, 436, 5, 479, 5, TILE_GRASS},
        {0, 0, 67, 479, 67, TILE_DIRT},
        {1, 0, 67, 479, 67, TILE_DIRT},
        {1, 0, 15, 33, 67, TILE_DIRT},
        {1, 436, 0, 479, 67, TILE_DIRT},
    };
    for (const Landmark& l : cases)
        for (int c = l.c0; c <= l.c1; ++c)
            for (int r = l.r0; r <= l.r1; ++r)
                EXPECT_EQ(Cell(l.plane, c, r), l.id) << "plane " << l.plane << " cell (" << c << ", " << r << ")";
}

TEST_F(MapsTest, DetailWindowsMatchCharacterForCharacter) {
    int windows = 0;
    for (const auto& [header, rows] : tables) {
        std::istringstream words(header);
        std::string kind, name;
        int plane, c0, r0;
        // A window header reads: window, plane, first column, first row, name. Other headers, such
        // as "counts" or "overview 0", run out of numbers and are skipped.
        if (!(words >> kind >> plane >> c0 >> r0) || kind != "window") continue;
        // Takes the rest of the line, so a name may contain spaces.
        std::getline(words >> std::ws, name);
        ++windows;
        for (size_t j = 0; j < rows.size(); ++j) {
            std::string got;
            for (size_t i = 0; i < rows[j].text.size(); ++i)
                got += tile_alphabet[Cell(plane, c0 + int(i), r0 + int(j))];
            EXPECT_EQ(got, rows[j].text) << name << ", row " << r0 + j;
        }
    }
    // Without this, an unreadable tables file would leave the loop empty and the test would pass.
    EXPECT_NE(windows, 0) << "no window in " << tables_path;
}

// The mark of the first row of marks whose map characters the block holds,
// else how much of it is solid.
char BlockMark(const std::vector<TableRow>& marks, int plane, int bc, int br) {
    // The order of the marks is their priority: an earlier mark wins wherever its tile lies in the
    // block. The search starts at index 1 because index 0 is the mark to return, not a map
    // character.
    for (const TableRow& mark : marks)
        for (int c = bc * 8; c < bc * 8 + 8; ++c)
            for (int r = br * 4; r < br * 4 + 4; ++r)
                if (mark.text.find(tile_alphabet[Cell(plane, c, r)], 1) != std::string::npos) return mark.text[0];
    int solid = 0;
    for (int c = bc * 8; c < bc * 8 + 8; ++c)
        for (int r = br * 4; r < br * 4 + 4; ++r) solid += Solid(plane, c, r);
    // A block has 8 x 4 = 32 cells, so '#' needs three quarters of them solid; 1 to 23 give '+'
    // and none gives '.'.
    return solid >= 24 ? '#' : solid ? '+' : '.';
}

TEST_F(MapsTest, OverviewsMatchBlockForBlock) {
    const std::vector<TableRow>& marks = Section("marks");
    for (int plane = 0; plane < 2; ++plane) {
        const std::vector<TableRow>& overview = Section("overview " + std::to_string(plane));
        // An ASSERT, since the loop below indexes the overview by block row and would run past a
        // short one.
        ASSERT_EQ(overview.size(), size_t(MAP_ROWS / 4)) << "plane " << plane;
        for (int br = 0; br < MAP_ROWS / 4; ++br) {
            std::string got;
            for (int bc = 0; bc < MAP_COLUMNS / 8; ++bc) got += BlockMark(marks, plane, bc, br);
            EXPECT_EQ(got, overview[br].text)
                << "plane " << plane << ", block row " << br << " (map row " << br * 4 << ")";
        }
    }
}

TEST_F(MapsTest, TileCountsMatchPerCharacterAndPlane) {
    int counts[2][256] = {};
    int by_character[2][256] = {};
    for (int plane = 0; plane < 2; ++plane) {
        for (int c = 0; c < MAP_COLUMNS; ++c)
            for (int r = 0; r < MAP_ROWS; ++r) ++counts[plane][Cell(plane, c, r)];
        // Ids that share a character are added together, as the table counts characters. The cast
        // keeps a negative char from becoming a negative index.
        for (int id = 0; id < TILE_COUNT; ++id) by_character[plane][uint8_t(tile_alphabet[id])] += counts[plane][id];
    }
    int listed[2] = {};
    for (const TableRow& row : Section("counts")) {
        std::istringstream words(row.words);
        // A number missing from the row leaves its -1, which no real count can equal.
        int want[2] = {-1, -1};
        words >> want[0] >> want[1];
        for (int plane = 0; plane < 2; ++plane) {
            EXPECT_EQ(by_character[plane][uint8_t(row.text[0])], want[plane])
                << "plane " << plane << ", '" << row.text << "'";
            listed[plane] += want[plane];
        }
    }
    // The rows cannot reveal a character that the table leaves out, but then their sum falls short
    // of the map's area.
    EXPECT_EQ(listed[0], MAP_ROWS * MAP_COLUMNS);
    EXPECT_EQ(listed[1], MAP_ROWS * MAP_COLUMNS);
    // Ids written only at run time never come from the maps.
    for (int plane = 0; plane < 2; ++plane)
        for (uint8_t id : {TILE_DOOR_OPEN, TILE_POD_LEFT, TILE_POD_RIGHT}) EXPECT_EQ(counts[plane][id], 0);
}

// The map builder checks that these stand on the ground; they must be the
// places the game itself uses.
TEST_F(MapsTest, StandsAreWhereTheGamePutsThings) {
    // Clearing the low four bits rounds down to a cell edge, so 2087 would become 2080. In
    // checkpoint_table the y values come first and the x values start at CHECKPOINT_COUNT;
    // checkpoint 2 is the one in plane 1.
    std::vector<std::string> want = {
        "landing spot 0 " + std::to_string(PLAYER_START_X & ~15) + " " + std::to_string((PLAYER_START_Y + 32) & ~15) +
            " 32 16",
        "sleeping pursuer 0 " + std::to_string(int(PURSUER_START_X)) + " " + std::to_string(int(PURSUER_START_Y)) +
            " 16 32",
        "sleeping pursuer 1 " + std::to_string(int(PURSUER_START_X)) + " " + std::to_string(int(PURSUER_START_Y)) +
            " 16 32",
    };
    // The last checkpoint marks the end of the table and is never shown.
    for (int i = 0; i < CHECKPOINT_COUNT - 1; ++i)
        want.push_back("checkpoint " + std::to_string(i) + " " + (i == 2 ? "1 " : "0 ") +
                       std::to_string(checkpoint_table[CHECKPOINT_COUNT + i] + 8) + " " +
                       std::to_string(checkpoint_table[i]) + " 16 32");
    std::vector<std::string> got;
    for (const TableRow& row : Section("stands")) {
        std::istringstream words(row.words);
        // Joined again with single spaces, so the spacing in the file does not matter. The order
        // and number of the rows do, as whole vectors are compared.
        std::string line = row.text;
        for (std::string word; words >> word;) line += " " + word;
        got.push_back(line);
    }
    EXPECT_EQ(got, want);
}

TEST_F(MapsTest, NothingLiesOutsideTheMapArea) {
    // Columns within the map are checked from MAP_ROWS down, those beyond it from row 0.
    for (int plane = 0; plane < 2; ++plane)
        for (int c = 0; c < GRID_COLUMNS; ++c)
            for (int r = c < MAP_COLUMNS ? MAP_ROWS : 0; r < GRID_ROWS; ++r)
                if (Cell(plane, c, r) != TILE_EMPTY) {
                    // Stops at the first stray cell, so that a shifted map does not report
                    // thousands.
                    ADD_FAILURE() << "plane " << plane << " cell (" << c << ", " << r << ")";
                    return;
                }
}

}  // namespace
