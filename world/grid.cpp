#include "world/grid.h"

#include "world/tiles.h"

uint8_t current_plane = 0;

uint8_t CurrentPlane() { return current_plane; }

// Negative coordinates wrap to huge unsigned values and so count as outside.
static bool Outside(int x, int y) {
    return uint32_t(x) > uint32_t(GRID_COLUMNS * 16 - 1) || uint32_t(y) > uint32_t(GRID_ROWS * 16 - 1);
}

static uint8_t* ActiveGrid() { return CurrentPlane() == 1 ? tile_grids[1] : tile_grids[0]; }

int TileAt(int x, int y) {
    if (Outside(x, y)) return TILE_EMPTY;
    return ActiveGrid()[(x >> 4) * GRID_ROWS + (y >> 4)];
}

void SetTileAt(int x, int y, uint8_t id) {
    if (Outside(x, y)) return;
    ActiveGrid()[(x >> 4) * GRID_ROWS + (y >> 4)] = id;
}

uint8_t IsSolidTile(uint32_t id) { return solid_table[id & 0xFF]; }

int StepSoundKind(int id) { return step_sound_table[CurrentPlane() == 1 ? 1 : 0][id & 0xFF]; }
