#pragma once

// Player frame pairs: the even index faces left, index + 1 faces right.
enum {
    FRAME_STAND = 0,
    FRAME_WALK = 2,
    FRAME_RISE = 4,
    FRAME_FALL = 6,
    FRAME_RISE_SLOW = 8,
    FRAME_FALL_SLOW = 10,
    FRAME_DEAD_GROUND = 12,
    FRAME_DEAD_AIR = 14,
    FRAME_DEAD_GROUND_SHIFTED = 16,
};

constexpr int AUTO_WALK_X = 6999;

// Whether the six-point hitbox, moved by (dx, dy), touches a solid tile.
bool PlayerHitsSolid(int dx, int dy);
void MovePlayer();
// Uses the ground test of the last MovePlayer; counts the retry gate down.
unsigned ChoosePlayerFrame();
