#pragma once
#include <cstdint>

// Active plane: 0 home plane, 1 shifted plane. Written only by the game.
extern uint8_t current_plane;

uint8_t CurrentPlane();
int TileAt(int x, int y);
void SetTileAt(int x, int y, uint8_t id);
uint8_t IsSolidTile(uint32_t id);
int StepSoundKind(int id);
