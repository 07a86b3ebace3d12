#pragma once
#include <cstdint>

enum : uint8_t {
    TILE_EMPTY = 0,
    TILE_DIRT = 1,
    TILE_GRASS = 2,
    TILE_TALL_GRASS = 3,
    TILE_WALL = 4,
    TILE_WALL_BACK = 5,
    TILE_ROOF_EDGE_LEFT = 6,
    TILE_ROOF_LEFT = 7,
    TILE_ROOF = 8,
    TILE_ROOF_RIGHT = 9,
    TILE_ROOF_EDGE_RIGHT = 10,
    TILE_CEILING_PROP = 11,
    TILE_WINDOW = 12,
    TILE_DOOR_CLOSED = 13,
    TILE_DOOR_OPEN = 14,
    TILE_BARRIER = 15,
    TILE_LANDING_LEFT = 16,
    TILE_LANDING_RIGHT = 17,
    TILE_POD_LEFT = 18,
    TILE_POD_RIGHT = 19,
    TILE_ANIMATED = 20,
    TILE_ROCK = 21,
    TILE_RING = 22,
    TILE_COLUMN = 23,
    TILE_BLOCK = 24,
    TILE_RUBBLE = 25,
    TILE_HAZARD = 26,
    TILE_STONE = 27,
    TILE_TRUNK = 28,
    TILE_LEAVES = 29,
    TILE_CRUMBLE = 30,
    TILE_CAVE_PROP = 31,
    TILE_HAZARD_2 = 32,
    TILE_EXIT = 33,
};
constexpr int TILE_COUNT = 34;

enum { STEP_NONE = 0, STEP_DIRT = 1, STEP_GRASS = 2, STEP_SOLID = 3 };

constexpr int MAP_ROWS = 68;
constexpr int MAP_COLUMNS = 480;
constexpr char MAP_ROW_END = 'v';
constexpr int GRID_ROWS = 128;
constexpr int GRID_COLUMNS = 1536;

// Column-major: the cell of column c, row r is at c * GRID_ROWS + r.
typedef uint8_t TileGrid[GRID_COLUMNS * GRID_ROWS];
extern TileGrid tile_grids[2];

extern const char tile_alphabet[];
extern const uint8_t solid_table[256];
extern const uint8_t behind_table[256];
extern const uint8_t border_table[256];
extern const uint8_t connect_table[256];
extern const int step_sound_table[2][256];

// The two built-in map texts (embedded by the build from world/maps/).
extern const char* const level_maps[2];

// Calls visit(column, row, character) for each cell of a map text, row by
// row, left to right.
template <typename Visit>
void ForEachMapCell(const char* text, Visit visit) {
    int column = 0, row = 0;
    for (; *text != '\0'; ++text) {
        if (*text == MAP_ROW_END) {
            ++row;
            column = 0;
        } else {
            visit(column++, row, *text);
        }
    }
}

// Fills the grid from one map text, writing only the cells it names; an
// unknown character is fatal ("Invalid tile in map.").
void ParseLevelMap(const char* text, TileGrid& grid);
// The first map into plane 0's grid, then the second into plane 1's.
void ParseLevelMaps();
