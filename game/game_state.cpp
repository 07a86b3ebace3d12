#include "game/game_state.h"

#include "game/checkpoints.h"
#include "game/ending.h"
#include "game/energy.h"
#include "game/interactions.h"
#include "game/intro.h"
#include "game/movement.h"
#include "game/pursuer.h"
#include "platform/input.h"
#include "platform/state_loop.h"
#include "render/sprites.h"
#include "world/grid.h"
#include "world/world_draw.h"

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

GameSave game_save = {PLAYER_START_X, PLAYER_START_Y,  ENERGY_MAX, 0,
                      0,              PURSUER_START_X, PURSUER_START_Y, 0,
                      PURSUER_TIMER_START};

uint8_t PlayerAlive() { return player_alive; }

void ShowMessage(int index) {
    message_index = index;
    message_timer = MESSAGE_FRAMES;
}

// The level (doors, rubble, the taken ring, the pod) stays as it is.
void RestartGame() {
    PutBackRingAndCrumblingFloors();
    player_x = PLAYER_START_X;
    player_y = PLAYER_START_Y;
    player_vx = 0;
    player_vy = -0.3f;
    player_alive = 1;
    message_index = 0;
    message_timer = 0;
    has_ring = 0;
    current_plane = 0;
    energy = ENERGY_MAX;
    death_timer = DEATH_TIMER_START;
    checkpoint_index = 0;
    pursuer_x = PURSUER_START_X;
    pursuer_y = PURSUER_START_Y;
    pursuer_awake = 0;
    pursuer_timer = PURSUER_TIMER_START;
    // The saved energy only counts together with a saved ring, which every
    // ring save stores with a full meter.
    game_save.player_x = PLAYER_START_X;
    game_save.player_y = PLAYER_START_Y;
    game_save.has_ring = 0;
    game_save.plane = 0;
    game_save.energy = 0;
    // Otherwise a death before the ring would bring back the pursuer of the
    // run before the restart.
    game_save.pursuer_x = PURSUER_START_X;
    game_save.pursuer_y = PURSUER_START_Y;
    game_save.pursuer_awake = 0;
    game_save.pursuer_timer = PURSUER_TIMER_START;
}

static void DrawMessage() {
    if (message_timer <= 0) return;
    DrawSprite(384, 256, 48, 40, message_index * 48, 304, 48, 40);
    --message_timer;
}

bool GameFrame() {
    NextFrame();
    if (KeyPressed(SCANCODE_TAB)) {
        RestartGame();
        return true;
    }
    DrawBackground();
    UpdatePursuer();
    MovePlayer();
    const unsigned frame = ChoosePlayerFrame();
    DrawWorldAndPlayer(player_x, player_y, frame);
    DrawAura();
    DrawPursuer();
    if (has_ring) UpdateEnergy();
    OpenDoors();
    DrawMessage();
    PlayBurnSound();
    ShiftPlane();
    PickUpRing();
    if (TouchDeadlyTiles()) {
        StartEnding();
        return false;
    }
    GiveUpOrRetry();
    if (player_alive) UpdateCheckpoint();
    if (!player_alive) DrawDeathText();
    return true;
}

void GameState() {
    RunIntro();
    while (GameFrame()) {
    }
    RunEnding();
}
