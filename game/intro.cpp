/*
 * Steps a fade and a pod flight side by side, with the world drawn around the start position. From
 * StartIntro, phase 1 begins in frame 151, phase 2 in frame 552, and frame 553 returns false.
 */
#include "game/intro.h"

#include "audio/audio.h"
#include "game/cover.h"
#include "game/play_state.h"
#include "platform/state_loop.h"
#include "render/sprites.h"
#include "world/grid.h"
#include "world/tiles.h"
#include "world/world_draw.h"

// Phase 0 waits while the counter runs 250..400, phase 1 flies the pod over
// 0..400, phase 2 ends the intro.
static float fade = 255.0f;
static int counter = 250;
static int phase = 0;

void StartIntro() {
    fade = 255.0f;
    counter = 250;
    phase = 0;
}

bool IntroFrame() {
    NextFrame();
    if (fade > 0) {
        fade -= 2.5f;
        DrawBackground();
        DrawWorld(PLAYER_START_X, PLAYER_START_Y);
        // Steps of 2.5 are exact in a float, so the fade hits 0 after 102 frames.
        if (fade != 0) DrawScreenCover(int(fade));
    } else {
        DrawBackground();
        DrawWorld(PLAYER_START_X, PLAYER_START_Y);
        fade = 0;
    }
    if (phase == 2) return false;
    // The counter also passes 300 in phase 0, hence the phase test.
    if (counter == 300 && phase == 1) PlaySound(sound_podlanding);
    counter += 1;
    if (counter > 400) {
        phase += 1;
        counter = 0;
    }
    if (phase == 1) DrawAtlasSprite((192 - counter) * 4, counter - 5, 48, 32, POD);
    return true;
}

void FinishIntro() {
    SetTileAt(player_x + 16, player_y + 32, TILE_POD_RIGHT);
    SetTileAt(player_x, player_y + 32, TILE_POD_LEFT);
    ShowMessage(MESSAGE_START);
}
