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

// The in-memory save written by the ring pickup and the checkpoints.
struct GameSave {
    int32_t player_x;
    int32_t player_y;
    int32_t energy;
    uint8_t has_ring;
    uint8_t plane;
    float pursuer_x;
    float pursuer_y;
    uint8_t pursuer_awake;
    int32_t pursuer_timer;
};
extern GameSave game_save;

// Play's values at program start, each written once here.
struct PlayValues {
    int32_t player_x = PLAYER_START_X;
    int32_t player_y = PLAYER_START_Y;
    float player_vx = 0;
    float player_vy = -0.3f;
    uint8_t player_alive = 1;
    int32_t energy = ENERGY_MAX;
    int32_t death_timer = DEATH_TIMER_START;
    float pursuer_x = PURSUER_START_X;
    float pursuer_y = PURSUER_START_Y;
    int32_t pursuer_timer = PURSUER_TIMER_START;
    uint8_t pursuer_awake = 0;
    uint8_t has_ring = 0;
    int32_t message_index = 0;
    int32_t message_timer = 0;
    int32_t checkpoint_index = 0;
    uint8_t air_jump_ready = 0;
    uint8_t facing_right = 0;
    int32_t step_counter = 0;
    int32_t pursuer_idle_counter = 0;
    int32_t checkpoint_bob_counter = 0;
    uint8_t alive_last_frame = 1;
    GameSave save = {PLAYER_START_X,     PLAYER_START_Y, ENERGY_MAX, 0, 0, PURSUER_START_X, PURSUER_START_Y, 0,
                     PURSUER_TIMER_START};
};
inline constexpr PlayValues PLAY_START{};

// Everything play keeps between frames (current_plane lives with the grids).
extern int32_t player_x;
extern int32_t player_y;
extern float player_vx;
extern float player_vy;
extern uint8_t player_alive;
extern int32_t energy;
extern int32_t death_timer;
extern float pursuer_x;
extern float pursuer_y;
extern int32_t pursuer_timer;
extern uint8_t pursuer_awake;
extern uint8_t has_ring;
extern int32_t message_index;
extern int32_t message_timer;
extern int32_t checkpoint_index;
extern uint8_t air_jump_ready;
extern uint8_t facing_right;
extern int32_t step_counter;
extern int32_t pursuer_idle_counter;
extern int32_t checkpoint_bob_counter;
extern uint8_t alive_last_frame;

uint8_t PlayerAlive();
void ShowMessage(int index);
void RestartGame();
// Every value of play back at program start, the level aside.
void ResetPlay();

// One iteration of play; false once the exit started the ending.
bool GameFrame();

// The state function after the title: the sequence from the intro on, one
// stage frame per frame; it stays in the ending for good.
void GameState();
