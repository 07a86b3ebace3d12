#include "game/game_state.h"

#include <SDL_scancode.h>

#include "game/checkpoints.h"
#include "game/ending.h"
#include "game/energy.h"
#include "game/interactions.h"
#include "game/movement.h"
#include "game/pursuer.h"
#include "platform/input.h"
#include "platform/state_loop.h"
#include "render/sprites.h"
#include "world/grid.h"
#include "world/world_draw.h"

// The ring and the crumbling floors come back, so the level can still be
// finished; opened doors, rubble and the pod stay as they are, and so do the
// movement and animation counters.
void RestartGame() {
    PutBackRingAndCrumblingFloors();
    PLAY_RESTARTED_VALUES(PLAY_BACK_TO_START)
    current_plane = 0;
    // Otherwise a death before the ring would bring back the pursuer of the
    // run before the restart. The saved energy only counts together with a
    // saved ring, which every ring save stores with a full meter.
    game_save = PLAY_START.save;
    game_save.energy = 0;
}

void ResetPlay() {
    RestartGame();
    game_save = PLAY_START.save;
    PLAY_KEPT_VALUES(PLAY_BACK_TO_START)
    // The counters that drawing and the ending keep outside the list.
    tile_anim_counter = 0;
    player_anim_counter = 0;
    ending_frame = 0;
}

// The message picture of the last ShowMessage, for its frames.
static void DrawMessageAndCountDown() {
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
    DrawMessageAndCountDown();
    PlayBurnSound();
    ShiftPlane();
    PickUpRing();
    if (KillOnDeadlyTileOrReachExit()) {
        StartEnding();
        return false;
    }
    GiveUpOrRetry();
    if (player_alive) DrawAndReachCheckpoint();
    if (!player_alive) DrawDeathText();
    return true;
}
