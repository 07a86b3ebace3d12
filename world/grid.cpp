/*
 * SetTileAt writes to the active plane's grid and drops positions outside it; the lookups mask ids
 * to their tables' 256 entries.
 */
#include "world/grid.h"

uint8_t current_plane = 0;

void SetTileAt(int x, int y, uint8_t id) {
    if (OutsideGrid(x, y)) return;
    ActiveGrid()[(x >> 4) * GRID_ROWS + (y >> 4)] = id;
}

uint8_t IsSolidTile(uint32_t id) { return solid_table[id & 0xFF]; }

int StepSoundKind(int id) { return step_sound_table[CurrentPlane() == 1 ? 1 : 0][id & 0xFF]; }
