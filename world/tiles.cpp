#include "world/tiles.h"

#include "platform/errors.h"

TileGrid tile_grids[2];

// The bar occurs twice so that the parser's first-match lookup never yields
// TILE_DOOR_OPEN, which exists only at run time.
const char tile_alphabet[] = " #*/=-qQ@Pp^+||:[]{}&%$lOS!WHY~0_.";

// Ids 34..255 stay zero in every table.
const uint8_t solid_table[256] = {
    0, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0, 0, 1, 0, 1, 1, 0, 0, 0,
};
const uint8_t behind_table[256] = {
    1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0,
};
const uint8_t border_table[256] = {
    0, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0,
};
const uint8_t connect_table[256] = {
    0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0,
};
const int step_sound_table[2][256] = {
    {STEP_NONE,  STEP_DIRT, STEP_GRASS, STEP_NONE,  STEP_SOLID, STEP_NONE,  STEP_NONE, STEP_NONE,
     STEP_NONE,  STEP_NONE, STEP_NONE,  STEP_NONE,  STEP_NONE,  STEP_NONE,  STEP_NONE, STEP_NONE,
     STEP_NONE,  STEP_NONE, STEP_NONE,  STEP_NONE,  STEP_NONE,  STEP_SOLID, STEP_NONE, STEP_NONE,
     STEP_SOLID, STEP_NONE, STEP_NONE,  STEP_SOLID, STEP_NONE,  STEP_GRASS, STEP_NONE, STEP_NONE},
    {STEP_NONE,  STEP_SOLID, STEP_SOLID, STEP_NONE,  STEP_SOLID, STEP_NONE,  STEP_NONE, STEP_NONE,
     STEP_NONE,  STEP_NONE,  STEP_NONE,  STEP_NONE,  STEP_NONE,  STEP_NONE,  STEP_NONE, STEP_NONE,
     STEP_NONE,  STEP_NONE,  STEP_NONE,  STEP_NONE,  STEP_NONE,  STEP_SOLID, STEP_NONE, STEP_NONE,
     STEP_SOLID, STEP_NONE,  STEP_NONE,  STEP_SOLID, STEP_NONE,  STEP_SOLID, STEP_NONE, STEP_NONE},
};

static int TileIdOf(char c) {
    for (int id = 0; tile_alphabet[id] != '\0'; ++id) {
        if (tile_alphabet[id] == c) return id;
    }
    return -1;
}

// Cells beyond the grid are dropped: the built-in maps never reach them, and
// a write there would land in another column or past the grid.
void ParseLevelMap(const char* text, TileGrid& grid) {
    ForEachMapCell(text, [&grid](int column, int row, char c) {
        const int id = TileIdOf(c);
        if (id < 0) RaiseError("Invalid tile in map.");
        if (column < GRID_COLUMNS && row < GRID_ROWS) grid[column * GRID_ROWS + row] = uint8_t(id);
    });
}

void ParseLevelMaps() {
    ParseLevelMap(level_maps[0], tile_grids[0]);
    ParseLevelMap(level_maps[1], tile_grids[1]);
}
