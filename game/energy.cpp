/*
 * Ties the ring's plane shift to an energy meter that drains in the shifted plane and refills at
 * home. GameFrame calls UpdateEnergy before PlayBurnSound, so a death by exhaustion is heard in
 * the same frame.
 */
#include "game/energy.h"

#include <SDL_scancode.h>

#include "audio/audio.h"
#include "game/movement.h"
#include "game/play_state.h"
#include "platform/input.h"
#include "render/color_transform.h"
#include "render/sprites.h"
#include "world/grid.h"

void ShiftPlane() {
    if (!KeyPressed(SDL_SCANCODE_Z) || !has_ring || !player_alive) return;
    current_plane = 1 - current_plane;
    // Indexed after the flip, so the sound is that of the plane entered.
    PlaySound(shift_sounds[current_plane]);
}

void DrawAura() {
    if (current_plane != 1 || !player_alive) return;
    const int a = int(energy * 255.0 / ENERGY_MAX);
    DrawAtlasSpriteTinted(360, 296, 48, 48, AURA, ColorTransform(0, 255, 0, 255, 0, 255, 0, a));
}

static void DrawEnergyIcon(int plane) { DrawAtlasSprite(360, 464, 48, 48, EnergyIcon(plane)); }

void UpdateEnergy() {
    if (current_plane == 0) {
        DrawEnergyIcon(0);
        // No refill while a shift left the player inside solid ground.
        if (!PlayerHitsSolid(0, 0)) energy += 1;
    } else {
        DrawEnergyIcon(1);
        energy -= 1;
        // Blips at 500, 400 and so on down to 0. Zero itself is survived; the next drain goes
        // below it and kills.
        if (energy % 100 == 0 && energy <= 500 && player_alive) PlaySoundAt(sound_blip, 0, 1);
    }
    if (energy > ENERGY_MAX) {
        energy = ENERGY_MAX;
        return;
    }
    if (energy < 0) {
        energy = 0;
        player_alive = 0;
    } else if (energy == ENERGY_MAX) {
        // A full meter shows its icon but no bar.
        return;
    }
    DrawAtlasSprite(288, 464, 192, 8, ENERGY_BAR_FRAME);
    // The fill is cut to the energy left.
    constexpr AtlasRect fill = ENERGY_BAR_FILL;
    const int w = energy / 10;
    DrawSprite(288, 464, w, fill.h, fill.x, fill.y, w, fill.h);
}

void PlayBurnSound() {
    if (!alive_last_frame_set) {
        // The first call just records the state, so it cannot mistake a starting value for a
        // death.
        alive_last_frame = player_alive;
        alive_last_frame_set = true;
    }
    if (player_alive == alive_last_frame) return;
    if (!player_alive && current_plane == 1) PlaySound(sound_burn);
    alive_last_frame = player_alive;
}
