#include "game/game_state.h"

#include <SDL_scancode.h>

#include "game/checkpoints.h"
#include "game/ending.h"
#include "game/energy.h"
#include "game/interactions.h"
#include "game/movement.h"
#include "game/pursuer.h"
#include "game/sequence.h"
#include "platform/input.h"
#include "platform/state_loop.h"
#include "render/sprites.h"
#include "world/grid.h"
#include "world/world_draw.h"

int32_t player_x = PLAY_START.player_x;
int32_t player_y = PLAY_START.player_y;
float player_vx = PLAY_START.player_vx;
float player_vy = PLAY_START.player_vy;
uint8_t player_alive = PLAY_START.player_alive;
int32_t energy = PLAY_START.energy;
int32_t death_timer = PLAY_START.death_timer;
float pursuer_x = PLAY_START.pursuer_x;
float pursuer_y = PLAY_START.pursuer_y;
int32_t pursuer_timer = PLAY_START.pursuer_timer;
uint8_t pursuer_awake = PLAY_START.pursuer_awake;
uint8_t has_ring = PLAY_START.has_ring;
int32_t message_index = PLAY_START.message_index;
int32_t message_timer = PLAY_START.message_timer;
int32_t checkpoint_index = PLAY_START.checkpoint_index;
uint8_t air_jump_ready = PLAY_START.air_jump_ready;
uint8_t facing_right = PLAY_START.facing_right;
int32_t step_counter = PLAY_START.step_counter;
int32_t pursuer_idle_counter = PLAY_START.pursuer_idle_counter;
int32_t checkpoint_bob_counter = PLAY_START.checkpoint_bob_counter;
uint8_t alive_last_frame = PLAY_START.alive_last_frame;

GameSave game_save = PLAY_START.save;

uint8_t PlayerAlive() { return player_alive; }

void ShowMessage(int index) {
    message_index = index;
    message_timer = MESSAGE_FRAMES;
}

// The ring and the crumbling floors come back, so the level can still be
// finished; opened doors, rubble and the pod stay as they are, and so do the
// movement and animation counters.
void RestartGame() {
    PutBackRingAndCrumblingFloors();
    player_x = PLAY_START.player_x;
    player_y = PLAY_START.player_y;
    player_vx = PLAY_START.player_vx;
    player_vy = PLAY_START.player_vy;
    player_alive = PLAY_START.player_alive;
    message_index = PLAY_START.message_index;
    message_timer = PLAY_START.message_timer;
    has_ring = PLAY_START.has_ring;
    current_plane = 0;
    energy = PLAY_START.energy;
    death_timer = PLAY_START.death_timer;
    checkpoint_index = PLAY_START.checkpoint_index;
    pursuer_x = PLAY_START.pursuer_x;
    pursuer_y = PLAY_START.pursuer_y;
    pursuer_awake = PLAY_START.pursuer_awake;
    pursuer_timer = PLAY_START.pursuer_timer;
    // Otherwise a death before the ring would bring back the pursuer of the
    // run before the restart. The saved energy only counts together with a
    // saved ring, which every ring save stores with a full meter.
    game_save = PLAY_START.save;
    game_save.energy = 0;
}

void ResetPlay() {
    RestartGame();
    game_save = PLAY_START.save;
    air_jump_ready = PLAY_START.air_jump_ready;
    facing_right = PLAY_START.facing_right;
    step_counter = PLAY_START.step_counter;
    pursuer_idle_counter = PLAY_START.pursuer_idle_counter;
    checkpoint_bob_counter = PLAY_START.checkpoint_bob_counter;
    alive_last_frame = PLAY_START.alive_last_frame;
}

static void DrawMessage() {
    if (message_timer <= 0) return;
    DrawAtlasSprite(384, 256, 48, 40, MessagePicture(message_index));
    --message_timer;
}

bool GameFrame() {
    NextFrame();
    if (KeyPressed(SDL_SCANCODE_TAB)) {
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
    for (;;) SequenceFrame();
}
