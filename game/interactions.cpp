#include "game/interactions.h"

#include <SDL_scancode.h>

#include "audio/audio.h"
#include "game/checkpoints.h"
#include "game/play_state.h"
#include "platform/input.h"
#include "world/grid.h"
#include "world/tiles.h"

// The feet probes look one pixel below the sprite; the cell that breaks is
// the one a pixel further down, the same cell when standing on a surface.
static const int feet_x[2] = {13, 18};

void BreakCrumblingFloor() {
    for (int foot_x : feet_x) {
        if (TileAt(player_x + foot_x, player_y + 32) == TILE_CRUMBLE) {
            SetTileAt(player_x + foot_x, player_y + 33, TILE_RUBBLE);
            PlaySoundAt(sound_break, 0, 2);
            return;
        }
    }
}

static bool OpenDoorAt(int dy) {
    if (TileAt(player_x + 16, player_y + dy) != TILE_DOOR_CLOSED || !player_alive) return false;
    SetTileAt(player_x + 16, player_y + dy, TILE_DOOR_OPEN);
    return true;
}

// One door sound per frame, however many door cells open.
void OpenDoors() {
    const bool lower = OpenDoorAt(20);
    const bool upper = OpenDoorAt(12);
    if (lower || upper) PlaySoundAt(sound_door, 0, 1);
}

void PickUpRing() {
    if (!KeyPressed(SDL_SCANCODE_DOWN) || !player_alive) return;
    if (TileAt(player_x + 16, player_y + 20) != TILE_RING) return;
    PlaySoundAt(sound_pickring, 0, 2);
    has_ring = 1;
    ShowMessage(MESSAGE_RING);
    SetTileAt(player_x + 16, player_y + 20, TILE_EMPTY);
    SaveGame();
}

bool KillOnDeadlyTileOrReachExit() {
    const int tile = TileAt(player_x + 16, player_y + 24);
    if (tile == TILE_HAZARD || tile == TILE_HAZARD_2) player_alive = 0;
    return tile == TILE_EXIT;
}

// Only the home plane holds the ring and crumbling floor. Opened doors and
// the pod stay as they are.
void PutBackRingAndCrumblingFloors() {
    ForEachMapCell(level_maps[0], [](int column, int row, char c) {
        uint8_t& tile = tile_grids[0][column * GRID_ROWS + row];
        if (c == tile_alphabet[TILE_RING] && tile == TILE_EMPTY) tile = TILE_RING;
        if (c == tile_alphabet[TILE_CRUMBLE] && tile == TILE_RUBBLE) tile = TILE_CRUMBLE;
    });
}
