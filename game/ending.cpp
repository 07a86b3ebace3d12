/*
 * Plays a fixed scene over the level, driven by ending_frame alone. StartEnding sets the counter
 * to 0, then EndingFrame draws the world around the unmoving player position, lets DrawScene pick
 * the figures for the current frame and steps the counter. The figures stand at screen offsets
 * from the player's usual place. Each sound is tied to one exact frame number, so it plays once as
 * the counter passes.
 */
#include "game/ending.h"

#include "audio/audio.h"
#include "game/play_state.h"
#include "game/pursuer.h"
#include "platform/state_loop.h"
#include "render/color_transform.h"
#include "render/sprites.h"
#include "world/grid.h"
#include "world/tiles.h"
#include "world/world_draw.h"

int ending_frame = 0;

constexpr int X = PLAYER_SCREEN_X;
constexpr int Y = PLAYER_SCREEN_Y;

void StartEnding() {
    has_ring = 0;
    energy = ENERGY_MAX;
    current_plane = 0;
    ending_frame = 0;
}

static ColorTransform FadeTint(int a) { return ColorTransform(0, 255, 0, 255, 0, 255, 0, int16_t(a)); }
// All colour bounds are zero, so just the sprite's shape remains, in black, with its alpha scaled
// by a.
static ColorTransform BlackTint(int a) { return ColorTransform(0, 0, 0, 0, 0, 0, 0, int16_t(a)); }

static void DrawPlayerPose(int x) { DrawAtlasSprite(X + x, Y, 32, 32, ENDING_POSE); }
static void DrawPlayerStanding(bool right) { DrawAtlasSprite(X + 28, Y, 32, 32, PlayerFrame(right ? 1 : 0, 0)); }
static void DrawRingAt(int x, ColorTransform ct) {
    DrawAtlasSpriteTinted(X + x, Y + 16, 16, 16, TileCell(0, TILE_RING), ct);
}
static void DrawRing() { DrawRingAt(82, FadeTint(255)); }
static void DrawBigPursuerArrived(ColorTransform ct) {
    DrawAtlasSpriteTinted(X + 60, Y - 10, 48, 48, AwakePursuer(0, false), ct);
}
static void DrawSmallPursuer(ColorTransform ct) {
    DrawAtlasSpriteTinted(X + 76, Y, 16, 32, SleepingPursuer(0, SLEEPING_LOOKING_LEFT), ct);
}
static void DrawGlow(int a) { DrawAtlasSpriteTinted(X + 36, Y - 34, 94, 94, PURSUER_GLOW, BlackTint(a)); }

// Divisions by 100 truncate; flicker cycles 105..195 every ten frames.
static int Flicker(int k, int span) { return (105 + 10 * (k % 10)) * span / 100; }

static void DrawScene(int k) {
    const ColorTransform full = FadeTint(255);
    if (k < 50) {
        // The figure moves a pixel every four frames and the ring one every frame. At k = 49 they
        // are at 28 and 81, so the fixed 28 and 82 of the next stage follow without a jump.
        DrawPlayerPose(16 + k / 4);
        DrawAwakePursuer(0, full);
        DrawRingAt(32 + k, full);
    } else if (k < 120) {
        DrawPlayerPose(28);
        DrawAwakePursuer(0, full);
        DrawRing();
    } else if (k < 200) {
        DrawPlayerStanding(false);
        DrawAwakePursuer(0, full);
        DrawRing();
    } else if (k < 300) {
        if (k == 200) PlaySound(sound_tp1);
        DrawPlayerStanding(false);
        // The shrinking span fades the flicker out: k = 200 gives 105 * 100 / 100 = 105, k = 209
        // gives 195 * 91 / 100 = 177, and k = 299 gives 1.
        DrawAwakePursuer(0, FadeTint(Flicker(k, 300 - k)));
        DrawRing();
    } else if (k < 400) {
        if (k == 300) PlaySound(sound_tp2);
        DrawPlayerStanding(true);
        // The same flicker with a growing span, from 0 at k = 300 to 193 at k = 399.
        DrawBigPursuerArrived(FadeTint(Flicker(k, k - 300)));
        DrawRing();
    } else if (k < 600) {
        if (k == 400) PlaySound(sound_roar);
        DrawPlayerStanding(true);
        DrawBigPursuerArrived(full);
        DrawRing();
        // Rises from 0 at k = 400, passes 255 after k = 451 and reaches 995 at k = 599. The next
        // stage starts at 1000, so the large figure gives way to the small one while the glow on
        // top is strongest.
        DrawGlow(5 * k - 2000);
    } else if (k < 800) {
        DrawPlayerStanding(true);
        DrawSmallPursuer(full);
        DrawRing();
        DrawGlow(5 * (800 - k));
    } else if (k < 1000) {
        DrawPlayerStanding(true);
        DrawSmallPursuer(full);
        DrawRing();
    } else if (k < 1100) {
        // The ring flickers away before the pickup sound takes it.
        DrawSmallPursuer(full);
        DrawPlayerStanding(true);
        DrawRingAt(82, FadeTint(Flicker(k, 1100 - k)));
    } else if (k < 1200) {
        if (k == 1100) PlaySound(sound_pickring);
        DrawSmallPursuer(full);
        DrawPlayerStanding(true);
    } else if (k < 1300) {
        if (k == 1200) PlaySound(sound_tp1);
        DrawSmallPursuer(FadeTint(Flicker(k, 1300 - k)));
        DrawPlayerStanding(true);
    } else {
        // Opacity goes from 0 at k = 1300 to 255 at k = 1555, which is ENDING_LAST_FRAME; a longer
        // fade needs that constant raised too.
        DrawAtlasSpriteTinted(256, 64, 256, 128, CLOSING_PICTURE, FadeTint(k - 1300));
        DrawPlayerStanding(true);
    }
}

void EndingFrame() {
    NextFrame();
    DrawBackground();
    DrawWorld(player_x, player_y);
    DrawScene(ending_frame);
    if (ending_frame < ENDING_LAST_FRAME) ending_frame += 1;
}
