/*
 * Runs an enemy that sleeps until the player has carried the ring for long enough, then homes in
 * and kills on contact. One timer serves both phases: it climbs while the enemy sleeps and, once
 * it is awake, runs back down to 0, where the chase begins. UpdatePursuer steps the timer before
 * testing it, and drawing reads the same state.
 */
#include "game/pursuer.h"

#include <cmath>
#include <cstdlib>

#include "audio/audio.h"
#include "game/play_state.h"
#include "render/sprites.h"
#include "world/grid.h"
#include "world/world_draw.h"

constexpr int32_t PURSUER_WAKE_TIMER = 200;
constexpr int32_t PURSUER_ROAR_TIMER = -20;
constexpr double PURSUER_CATCH_DISTANCE = 16;
constexpr int PURSUER_SEE_DISTANCE = 220;

static void StepTimer() {
    if (!has_ring) return;
    if (!pursuer_awake) {
        pursuer_timer += 1;
        // Waking comes at 201, so the count back down takes 201 more steps before the chase
        // starts.
        if (pursuer_timer > PURSUER_WAKE_TIMER)
            pursuer_awake = 1;
        else if (pursuer_timer == PURSUER_ROAR_TIMER)
            PlaySound(sound_roar);
    } else if (pursuer_timer > 0) {
        if (pursuer_timer == 1) {
            PlaySound(sound_roar2);
            ShowMessage(MESSAGE_PURSUER);
        }
        pursuer_timer -= 1;
    }
}

// Far away it closes in fast, near by slowly; tiles and planes do not stop it.
static float Approach(float from, int32_t to, double axis_distance, double d) {
    // d is above 16 here, as anything nearer was already a catch, so this never divides by 0. With
    // d 200 and axis_distance 120 the step is 2 + 0.03 pixels.
    const double s = d / 100 + 0.05 * axis_distance / d;
    return float(to > from ? from + s : from - s);
}

void UpdatePursuer() {
    StepTimer();
    if (!pursuer_awake || pursuer_timer != 0) return;
    const double dx = std::fabs(double(player_x) - double(pursuer_x));
    const double dy = std::fabs(double(player_y) - double(pursuer_y));
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d <= PURSUER_CATCH_DISTANCE) {
        player_alive = 0;
        return;
    }
    // An axis within 3 pixels rests; a step there could carry it past the player and back again.
    if (dx > 3) pursuer_x = Approach(pursuer_x, player_x, dx, d);
    if (dy > 3) pursuer_y = Approach(pursuer_y, player_y, dy, d);
}

void DrawAwakePursuer(int plane, ColorTransform ct) {
    DrawAtlasSpriteTinted(int(pursuer_x) + PLAYER_SCREEN_X - player_x - 16,
                          int(pursuer_y) + PLAYER_SCREEN_Y - player_y - 8, 48, 48,
                          AwakePursuer(plane, pursuer_x < player_x), ct);
}

static int SleepingPicture() {
    const int distance = std::abs(int(player_x - pursuer_x));
    if (distance <= PURSUER_SEE_DISTANCE) return pursuer_x > player_x ? SLEEPING_LOOKING_LEFT : SLEEPING_LOOKING_RIGHT;
    // The counter moves only in frames drawn with the player far off, 64 to each picture.
    pursuer_idle_counter = (pursuer_idle_counter + 1) % 128;
    return pursuer_idle_counter < 64 ? SLEEPING_IDLE_A : SLEEPING_IDLE_B;
}

void DrawPursuer() {
    const int plane = current_plane;
    if (pursuer_awake) {
        DrawAwakePursuer(plane, ColorTransform(0, 255, 0, 255, 0, 255, 0, 255));
    } else {
        const AtlasRect r = SleepingPursuer(plane, SleepingPicture());
        DrawAtlasSprite(PLAYER_SCREEN_X + pursuer_x - player_x, PLAYER_SCREEN_Y + pursuer_y - player_y, 16, 32, r);
    }
    if (pursuer_timer <= 0) return;
    // Black over the home plane, in its own colours in the shifted one.
    const int16_t c = int16_t(255 * plane);
    // Adding 8 and 16 finds the middle of the 16 x 32 body; taking off 47, half of 94, centres the
    // glow on it.
    DrawAtlasSpriteTinted(PLAYER_SCREEN_X + pursuer_x - player_x + 8 - 47,
                          PLAYER_SCREEN_Y + pursuer_y - player_y + 16 - 47, 94, 94, PURSUER_GLOW,
                          ColorTransform(0, c, 0, c, 0, c, 0, int16_t(5 * pursuer_timer)));
}
