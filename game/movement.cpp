#include "game/movement.h"

#include <SDL_scancode.h>

#include "audio/audio.h"
#include "game/interactions.h"
#include "game/play_state.h"
#include "platform/input.h"
#include "world/grid.h"

static const int hitbox_points[6][2] = {{13, 3}, {18, 3}, {13, 17}, {18, 17}, {13, 31}, {18, 31}};

// Taken once per frame by MovePlayer, read again by ChoosePlayerFrame.
static bool on_ground = false;

bool PlayerHitsSolid(int dx, int dy) {
    for (const auto& point : hitbox_points)
        if (IsSolidTile(TileAt(player_x + dx + point[0], player_y + dy + point[1]))) return true;
    return false;
}

// One pixel at a time; a blocked pixel is skipped, not retried.
static void StepAxis(int32_t& position, float velocity, int dx, int dy) {
    const int n = int(velocity * 10);
    for (int i = 0; i < n; ++i)
        if (!PlayerHitsSolid(dx, dy)) position += 1;
    for (int i = 0; i < -n; ++i)
        if (!PlayerHitsSolid(-dx, -dy)) position -= 1;
}

static void PlayFootstep() {
    step_counter = (step_counter + 1) % 16;
    const int kind = StepSoundKind(TileAt(player_x + 16, player_y + 33));
    if (step_counter == 0 && kind != 0) PlaySoundAt(step_sounds[kind - 1], 0, 4);
}

// The velocity constants mix precisions on purpose: the increments are double,
// the limits and the jump single, and every result is stored as a float.
void MovePlayer() {
    if (player_vx < 0 && PlayerHitsSolid(-1, 0)) player_vx = 0;
    if (player_vy < 0 && PlayerHitsSolid(0, -1)) player_vy = 0;
    if (player_vx > 0 && PlayerHitsSolid(1, 0)) player_vx = 0;
    if (player_vy > 0 && PlayerHitsSolid(0, 1)) player_vy = 0;

    if (player_y < 0) {
        player_y = 0;
        if (player_vy < 0) player_vy = 0;
    }

    StepAxis(player_x, player_vx, 1, 0);
    StepAxis(player_y, player_vy, 0, 1);

    on_ground = PlayerHitsSolid(0, 1);

    bool moved = false;
    if (KeyDown(SDL_SCANCODE_LEFT) && player_alive && player_x <= AUTO_WALK_X) {
        player_vx -= 0.03;
        moved = true;
    }
    if ((KeyDown(SDL_SCANCODE_RIGHT) && player_alive) || player_x > AUTO_WALK_X) {
        player_vx += 0.03;
        moved = true;
    }

    if (on_ground) {
        if (!PlayerHitsSolid(0, 0)) air_jump_ready = 1;
        BreakCrumblingFloor();
        if (moved) PlayFootstep();
    }

    if (KeyPressed(SDL_SCANCODE_UP) && player_alive && player_x <= AUTO_WALK_X) {
        if (on_ground) {
            player_vy = -0.45f;
        } else if (air_jump_ready) {
            air_jump_ready = 0;
            player_vy = -0.45f;
        }
    }

    player_vy += current_plane == 1 ? 0.009 : 0.015;

    if (!moved)
        for (int i = 0; i < 10; ++i) player_vx /= 1.1;

    if (player_vx > 0.2f) player_vx = 0.2f;
    if (player_vy > 1.0f) player_vy = 1.0f;
    if (player_vx < -0.2f) player_vx = -0.2f;
    if (player_vy < -1.0f) player_vy = -1.0f;
}

static int FramePair() {
    if (!player_alive) {
        if (!on_ground) return FRAME_DEAD_AIR;
        return current_plane == 1 ? FRAME_DEAD_GROUND_SHIFTED : FRAME_DEAD_GROUND;
    }
    if (on_ground) return int(player_vx * 100) == 0 ? FRAME_STAND : FRAME_WALK;
    if (player_vy < -0.1) return FRAME_RISE;
    if (player_vy < 0) return FRAME_RISE_SLOW;
    if (player_vy > 0.1) return FRAME_FALL;
    return FRAME_FALL_SLOW;
}

unsigned ChoosePlayerFrame() {
    const int pair = FramePair();
    if (!player_alive && death_timer > 0) death_timer -= 1;
    if (player_vx > 0) facing_right = 1;
    if (player_vx < 0) facing_right = 0;
    return unsigned(pair + (facing_right ? 1 : 0));
}
