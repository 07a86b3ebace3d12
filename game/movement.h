#pragma once

constexpr int AUTO_WALK_X = 6999;

// Whether the six-point hitbox, moved by (dx, dy), touches a solid tile.
bool PlayerHitsSolid(int dx, int dy);
void MovePlayer();
// Uses the ground test of the last MovePlayer; counts the retry gate down.
unsigned ChoosePlayerFrame();
