#include "game/movement.h"

#include <SDL_scancode.h>

#include "audio/audio.h"
#include "game/interactions.h"
#include "game/play_state.h"
#include "platform/input.h"
#include "render/atlas_layout.h"
#include "world/grid.h"

// The velocity constants mix precisions on purpose: the increments are double,
// the limits and the jump single, and every result is stored as a float.
constexpr double WALK_ACCELERATION = 0.03;
constexpr float JUMP_VELOCITY = -0.45f;
constexpr double GRAVITY_HOME = 0.015;
constexpr double GRAVITY_SHIFTED = 0.009;
// Without walking input the speed is divided by FRICTION this many times.
constexpr double FRICTION = 1.1;
constexpr int FRICTION_STEPS = 10;
constexpr float MAX_SPEED_X = 0.2f;
constexpr float MAX_SPEED_Y = 1.0f;
// A velocity of 1 moves this many pixels a frame.
constexpr int PIXELS_PER_SPEED = 10;
// Below these vertical speeds the rise and the fall show their slow frames.
constexpr double SLOW_RISE_SPEED = -0.1;
constexpr double SLOW_FALL_SPEED = 0.1;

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
    const int n = int(velocity * PIXELS_PER_SPEED);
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
        player_vx -= WALK_ACCELERATION;
        moved = true;
    }
    if ((KeyDown(SDL_SCANCODE_RIGHT) && player_alive) || player_x > AUTO_WALK_X) {
        player_vx += WALK_ACCELERATION;
        moved = true;
    }

    if (on_ground) {
        if (!PlayerHitsSolid(0, 0)) air_jump_ready = 1;
        BreakCrumblingFloor();
        if (moved) PlayFootstep();
    }

    if (KeyPressed(SDL_SCANCODE_UP) && player_alive && player_x <= AUTO_WALK_X) {
        if (on_ground) {
            player_vy = JUMP_VELOCITY;
        } else if (air_jump_ready) {
            air_jump_ready = 0;
            player_vy = JUMP_VELOCITY;
        }
    }

    player_vy += current_plane == 1 ? GRAVITY_SHIFTED : GRAVITY_HOME;

    if (!moved)
        for (int i = 0; i < FRICTION_STEPS; ++i) player_vx /= FRICTION;

    if (player_vx > MAX_SPEED_X) player_vx = MAX_SPEED_X;
    if (player_vy > MAX_SPEED_Y) player_vy = MAX_SPEED_Y;
    if (player_vx < -MAX_SPEED_X) player_vx = -MAX_SPEED_X;
    if (player_vy < -MAX_SPEED_Y) player_vy = -MAX_SPEED_Y;
}

static int FramePair() {
    if (!player_alive) {
        if (!on_ground) return FRAME_DEAD_AIR;
        return current_plane == 1 ? FRAME_DEAD_GROUND_SHIFTED : FRAME_DEAD_GROUND;
    }
    // Below a hundredth of a unit of speed the player stands.
    if (on_ground) return int(player_vx * 100) == 0 ? FRAME_STAND : FRAME_WALK;
    if (player_vy < SLOW_RISE_SPEED) return FRAME_RISE;
    if (player_vy < 0) return FRAME_RISE_SLOW;
    if (player_vy > SLOW_FALL_SPEED) return FRAME_FALL;
    return FRAME_FALL_SLOW;
}

unsigned ChoosePlayerFrame() {
    const int pair = FramePair();
    if (!player_alive && death_timer > 0) death_timer -= 1;
    if (player_vx > 0) facing_right = 1;
    if (player_vx < 0) facing_right = 0;
    return unsigned(pair + (facing_right ? 1 : 0));
}
