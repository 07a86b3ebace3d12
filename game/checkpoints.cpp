/*
 * Keeps the in-memory save and the markers that trigger it. DrawAndReachCheckpoint shows the next
 * marker in its own plane, and passing it copies the live values into game_save and moves
 * checkpoint_index on. After a death, GiveUpOrRetry waits for a key and copies them back. Both
 * copies expand SAVED_VALUES, so a field added there is saved and loaded alike.
 */
#include "game/checkpoints.h"

#include <SDL_scancode.h>

#include "audio/audio.h"
#include "game/play_state.h"
#include "platform/input.h"
#include "render/color_transform.h"
#include "render/sprites.h"
#include "render/text.h"
#include "world/grid.h"
#include "world/world_draw.h"

const int32_t checkpoint_table[CHECKPOINT_COUNT * 2] = {240, 736, 432, -100, 2889, 4153, 5847, 9999};

// A retry needs this many dead frames counted off DEATH_TIMER_START.
constexpr int32_t RETRY_GATE = 449;

static const char* const death_text[3] = {"YOU DIED", "", "Press any key to load last save"};

#define SAVE_VALUE(type, field, live, start) game_save.field = live;
#define LOAD_VALUE(type, field, live, start) live = game_save.field;

void SaveGame() {
    // Comes before the copy, so that the save holds a full meter.
    energy = ENERGY_MAX;
    SAVED_VALUES(SAVE_VALUE)
}

void LoadGame() {
    SAVED_VALUES(LOAD_VALUE)
    player_vx = 0;
    player_vy = 0;
    player_alive = 1;
    // Back at 500, so that the next death has to wait out the whole gate again.
    death_timer = DEATH_TIMER_START;
}

void GiveUpOrRetry() {
    if (KeyPressed(SDL_SCANCODE_Q)) {
        player_alive = 0;
    } else if (player_alive) {
        return;
    }
    // ChoosePlayerFrame takes one off per dead frame, so the gate opens after 51 of them (500 - 51
    // = 449), and the Q that kills cannot load in the same frame.
    if (LastPressedKey() != 0 && death_timer <= RETRY_GATE) LoadGame();
}

// The marker bobs by two pixels over the 192-frame cycle.
static int MarkerOffset(int phase) {
    if (phase <= 2) return -17;
    if (phase == 3 || phase == 7) return -16;
    return -15;
}

int CheckpointPlane(int i) { return i == 2 ? 1 : 0; }

void DrawAndReachCheckpoint() {
    checkpoint_bob_counter = (checkpoint_bob_counter + 1) % 192;
    const int i = checkpoint_index;
    // Past the last real checkpoint there is nothing left to reach.
    if (i >= CHECKPOINT_COUNT - 1) return;
    const int32_t x = checkpoint_table[CHECKPOINT_COUNT + i];
    const int32_t y = checkpoint_table[i];
    if ((CheckpointPlane(i) == 1) != (current_plane == 1)) return;
    if (i == 1 && player_y <= 734) return;
    const int rx = x - player_x + 16;
    const int ry = y - player_y + 16;
    DrawAtlasSprite(PLAYER_SCREEN_X + rx - 8, PLAYER_SCREEN_Y + ry + MarkerOffset(checkpoint_bob_counter / 24), 16, 32,
                    CHECKPOINT_MARKER);
    // Height is not compared here: for checkpoint 0 at x 2889, rx is still 16 at player_x 2889 and
    // drops to 15 at 2890, which counts as passed.
    if (rx > 15) return;
    SaveGame();
    checkpoint_index += 1;
    PlaySound(sound_checkpoint);
    ShowMessage(MESSAGE_CHECKPOINT);
}

void DrawDeathText() {
    static const ColorTransform home(0, 255, 0, 255, 0, 255, 0, 255);
    static const ColorTransform shifted(0, 0, 0, 0, 0, 0, 0, 255);
    DrawTextLines(death_text, 3, 384, 256, TEXT_ALIGN_CENTER, current_plane == 1 ? shifted : home);
}
