#pragma once
#include <cstdint>

#include "world/tiles.h"

// Active plane: 0 home plane, 1 shifted plane. Written only by the game.
extern uint8_t current_plane;

inline uint8_t CurrentPlane() { return current_plane; }

// The grid of the active plane. The drawing passes read it once and index it
// themselves; everything else goes through TileAt and SetTileAt.
inline uint8_t* ActiveGrid() { return tile_grids[current_plane == 1 ? 1 : 0]; }

// Negative coordinates wrap to huge unsigned values and so count as outside.
inline bool OutsideGrid(int x, int y) {
    return uint32_t(x) > uint32_t(GRID_COLUMNS * 16 - 1) || uint32_t(y) > uint32_t(GRID_ROWS * 16 - 1);
}

inline int TileAt(int x, int y) {
    if (OutsideGrid(x, y)) return TILE_EMPTY;
    return ActiveGrid()[(x >> 4) * GRID_ROWS + (y >> 4)];
}

void SetTileAt(int x, int y, uint8_t id);
uint8_t IsSolidTile(uint32_t id);
int StepSoundKind(int id);
