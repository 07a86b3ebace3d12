#pragma once
#include <cstdint>

constexpr int32_t PLAYER_START_X = 2164;
constexpr int32_t PLAYER_START_Y = 350;
constexpr int32_t ENERGY_MAX = 1920;
constexpr int32_t DEATH_TIMER_START = 500;
constexpr float PURSUER_START_X = 1016.0f;
constexpr float PURSUER_START_Y = 448.0f;
constexpr int32_t PURSUER_TIMER_START = -150;
constexpr int32_t MESSAGE_FRAMES = 200;

// Message pictures, left to right in one atlas row.
enum { MESSAGE_CHECKPOINT = 0, MESSAGE_START = 1, MESSAGE_RING = 2, MESSAGE_PURSUER = 3 };

// Everything play keeps between frames, each value once: X(type, name, start
// value). Every list of the values (definitions, start values, restart,
// reset, snapshots) is made from these two. current_plane lives with the
// grids and is handled beside them.
//
// The values a restart (Tab) puts back to their start.
#define PLAY_RESTARTED_VALUES(X)                   \
    X(int32_t, player_x, PLAYER_START_X)           \
    X(int32_t, player_y, PLAYER_START_Y)           \
    X(float, player_vx, 0)                         \
    X(float, player_vy, -0.3f)                     \
    X(uint8_t, player_alive, 1)                    \
    X(int32_t, energy, ENERGY_MAX)                 \
    X(int32_t, death_timer, DEATH_TIMER_START)     \
    X(float, pursuer_x, PURSUER_START_X)           \
    X(float, pursuer_y, PURSUER_START_Y)           \
    X(int32_t, pursuer_timer, PURSUER_TIMER_START) \
    X(uint8_t, pursuer_awake, 0)                   \
    X(uint8_t, has_ring, 0)                        \
    X(int32_t, message_index, 0)                   \
    X(int32_t, message_timer, 0)                   \
    X(int32_t, checkpoint_index, 0)
// The movement and animation values a restart leaves as they are. The burn
// sound takes alive_last_frame from player_alive at its first use and then
// sets alive_last_frame_set.
#define PLAY_KEPT_VALUES(X)               \
    X(uint8_t, air_jump_ready, 0)         \
    X(uint8_t, facing_right, 0)           \
    X(int32_t, step_counter, 0)           \
    X(int32_t, pursuer_idle_counter, 0)   \
    X(int32_t, checkpoint_bob_counter, 0) \
    X(uint8_t, alive_last_frame, 1)       \
    X(bool, alive_last_frame_set, false)
#define PLAY_VALUES(X) PLAY_RESTARTED_VALUES(X) PLAY_KEPT_VALUES(X)

// The save's fields in their order: X(type, field, live value, start value).
#define SAVED_VALUES(X)                             \
    X(int32_t, player_x, player_x, PLAYER_START_X)  \
    X(int32_t, player_y, player_y, PLAYER_START_Y)  \
    X(int32_t, energy, energy, ENERGY_MAX)          \
    X(uint8_t, has_ring, has_ring, 0)               \
    X(uint8_t, plane, current_plane, 0)             \
    X(float, pursuer_x, pursuer_x, PURSUER_START_X) \
    X(float, pursuer_y, pursuer_y, PURSUER_START_Y) \
    X(uint8_t, pursuer_awake, pursuer_awake, 0)     \
    X(int32_t, pursuer_timer, pursuer_timer, PURSUER_TIMER_START)

#define PLAY_DECLARE_FIELD(type, name, ...) type name;
#define PLAY_START_FIELD(type, name, start) type name = start;
#define PLAY_SAVE_START(type, field, live, start) start,
#define PLAY_EXTERN(type, name, start) extern type name;
// Puts one value back to its start; RestartGame and ResetPlay use it.
#define PLAY_BACK_TO_START(type, name, start) name = PLAY_START.name;

// The in-memory save written by the ring pickup and the checkpoints.
struct GameSave {
    SAVED_VALUES(PLAY_DECLARE_FIELD)
};
extern GameSave game_save;

// Play's values at program start.
struct PlayValues {
    PLAY_VALUES(PLAY_START_FIELD)
    GameSave save = {SAVED_VALUES(PLAY_SAVE_START)};
};
inline constexpr PlayValues PLAY_START{};

PLAY_VALUES(PLAY_EXTERN)

uint8_t PlayerAlive();
void ShowMessage(int index);
