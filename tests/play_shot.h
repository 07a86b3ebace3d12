#pragma once
// A copy of every value play keeps, taken between frames, for the tests that
// compare one frame with the next (the recorded runs' events, the soak's
// invariants).
#include <cstdint>

#include "game/ending.h"
#include "game/play_state.h"
#include "game/sequence.h"
#include "render/render_queue.h"
#include "world/grid.h"

struct PlayShot {
    Stage stage;
    PLAY_VALUES(PLAY_DECLARE_FIELD)
    uint8_t current_plane;
    int32_t queued_quads;
    int ending_frame;
    GameSave save;
};

inline PlayShot TakePlayShot() {
    PlayShot s;
    s.stage = current_stage;
#define PLAY_SHOT_VALUE(type, name, start) s.name = name;
    PLAY_VALUES(PLAY_SHOT_VALUE)
#undef PLAY_SHOT_VALUE
    s.current_plane = current_plane;
    s.queued_quads = queued_quads;
    s.ending_frame = ending_frame;
    s.save = game_save;
    return s;
}
