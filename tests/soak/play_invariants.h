#pragma once
#include <cstdint>
#include <string>

#include "game/game_state.h"
#include "game/sequence.h"

// Everything the invariants compare between two frames.
struct PlayShot {
    Stage stage;
    int32_t player_x, player_y;
    float player_vx, player_vy;
    uint8_t player_alive, has_ring, current_plane, alive_last_frame;
    uint8_t air_jump_ready, facing_right;
    int32_t energy, death_timer;
    float pursuer_x, pursuer_y;
    int32_t pursuer_timer;
    uint8_t pursuer_awake;
    int32_t message_index, message_timer, checkpoint_index;
    int32_t step_counter, pursuer_idle_counter, checkpoint_bob_counter;
    int32_t queued_quads;
    int ending_frame;
    GameSave save;
};

PlayShot TakePlayShot();

// Checks the frame that led from `was` to `now`; `tab` says whether Tab went
// down in its event poll. Returns "" when every invariant holds, else what
// broke.
std::string BrokenInvariant(const PlayShot& was, const PlayShot& now, bool tab);
