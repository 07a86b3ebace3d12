/*
 * Runs whole game frames through the fixture and checks what a restart, a death, a message and the
 * drawing order leave behind. The tests put the shared game globals into a chosen state, feed key
 * presses, run GameFrame or Frames, and then read either those globals or the quads queued by the
 * last frame. Quads are recognised by their corner in the atlas or by their place on screen.
 */
#include "game/movement.h"
#include "tests/unit/game_fixture.h"

using namespace game_fixture;

class GameStateTest : public GameTest {};

TEST_F(GameStateTest, TabRestartsWithoutDrawing) {
    StandOnFloor(200);
    FillTiles(0, 13, FLOOR_ROW - 1, 1, 1, TILE_RING);
    Press(SDL_SCANCODE_DOWN);
    GameFrame();
    Release(SDL_SCANCODE_DOWN);
    ASSERT_EQ(has_ring, 1);
    Press(SDL_SCANCODE_Z);
    Frames(400);
    Release(SDL_SCANCODE_Z);
    // The values set from here to the restart differ from those expected after it, so a field that
    // the restart forgets fails its check.
    player_alive = 0;
    checkpoint_index = 2;
    ShowMessage(MESSAGE_PURSUER);
    game_save.pursuer_awake = 1;
    game_save.pursuer_timer = 12;
    game_save.pursuer_x = 5.0f;

    Press(SDL_SCANCODE_TAB);
    GameFrame();
    EXPECT_EQ(queued_quads, 0);
    EXPECT_EQ(player_x, 2164);
    EXPECT_EQ(player_y, 350);
    EXPECT_EQ(player_vx, 0);
    EXPECT_EQ(player_vy, -0.3f);
    EXPECT_EQ(player_alive, 1);
    EXPECT_EQ(has_ring, 0);
    EXPECT_EQ(current_plane, 0);
    EXPECT_EQ(energy, 1920);
    EXPECT_EQ(death_timer, 500);
    EXPECT_EQ(checkpoint_index, 0);
    EXPECT_EQ(message_timer, 0);
    EXPECT_EQ(pursuer_x, 1016.0f);
    EXPECT_EQ(pursuer_y, 448.0f);
    EXPECT_EQ(pursuer_awake, 0);
    EXPECT_EQ(pursuer_timer, -150);
    // The saved copy is reset together with the live state, though not to the same values
    // throughout: saved energy is 0 while live energy is 1920.
    EXPECT_EQ(game_save.player_x, 2164);
    EXPECT_EQ(game_save.has_ring, 0);
    EXPECT_EQ(game_save.energy, 0);
    EXPECT_EQ(game_save.pursuer_awake, 0);
    EXPECT_EQ(game_save.pursuer_timer, -150);
    EXPECT_EQ(game_save.pursuer_x, 1016.0f);

    Release(SDL_SCANCODE_TAB);
    GameFrame();
    EXPECT_EQ(player_y, 347) << "starts by rising 3 pixels";
    EXPECT_EQ(FindQuadFrom(EnergyIcon(0)), nullptr) << "no energy icon without the ring";
}

TEST_F(GameStateTest, DeathBeforeTheRingAfterARestartMeetsASleepingPursuer) {
    // These saved pursuer values must be replaced by the restart; a respawn that read them back
    // would fail the checks at the end.
    game_save = {PLAYER_START_X, PLAYER_START_Y, 0, 0, 0, 2000.0f, 300.0f, 1, 0};
    Press(SDL_SCANCODE_TAB);
    GameFrame();
    Release(SDL_SCANCODE_TAB);
    player_alive = 0;
    death_timer = 0;
    Press(SDL_SCANCODE_RIGHT);
    GameFrame();
    ASSERT_EQ(player_alive, 1);
    EXPECT_EQ(pursuer_awake, 0);
    EXPECT_EQ(pursuer_x, 1016.0f);
}

TEST_F(GameStateTest, MessageShowsForTwoHundredFramesAndANewOneReplacesIt) {
    StandOnFloor(200);
    ShowMessage(MESSAGE_RING);
    Frames(50);
    ShowMessage(MESSAGE_CHECKPOINT);
    // The second message starts its own 200 frames. Had it only taken over the rest of the first
    // one's time, 150 would be counted; the loop runs 260 frames so that a message staying too
    // long is noticed as well.
    int shown = 0;
    for (int frame = 0; frame < 260; ++frame) {
        GameFrame();
        const QueueQuad* message = FindQuadAtScreen(384, 256, 48, 40);
        if (!message) continue;
        ++shown;
        EXPECT_EQ(message->vertices[0].tpos[0], 0);
        EXPECT_EQ(message->vertices[0].tpos[1], 304);
    }
    EXPECT_EQ(shown, 200);
}

TEST_F(GameStateTest, ADeathByThePursuerShowsTheDeadFrameAtOnce) {
    StandOnFloor(200);
    pursuer_awake = 1;
    pursuer_timer = 0;
    pursuer_x = float(player_x);
    pursuer_y = float(player_y);
    GameFrame();
    EXPECT_EQ(PlayerAlive(), 0);
    EXPECT_EQ(DrawnPlayerFrame(), FRAME_DEAD_GROUND);
}

TEST_F(GameStateTest, FrameIsDrawnBackToFront) {
    StandOnFloor(200);
    has_ring = 1;
    current_plane = 1;
    energy = 1000;
    pursuer_timer = -100000;
    FillTiles(1, 13, FLOOR_ROW - 1, 1, 1, TILE_TALL_GRASS);
    ShowMessage(MESSAGE_START);
    GameFrame();
    // A picture that is not found keeps -1 and fails its comparison, because the background must
    // be at 0 and the next ones above it.
    int background = -1, player = -1, grass = -1, aura = -1, pursuer = -1, icon = -1, bar = -1, message = -1;
    for (int i = 0; i < queued_quads; ++i) {
        const QueueVertex& v = fake_gl::Quad(i).vertices[0];
        const auto from = [&v](const AtlasRect& r) { return v.tpos[0] == r.x && v.tpos[1] == r.y; };
        if (from(SHIFTED_BACKGROUND)) background = i;
        if (v.vpos[0] == 368 && v.vpos[1] == 304) player = i;
        if (from(TileCell(1, TILE_TALL_GRASS))) grass = i;
        if (from(AURA)) aura = i;
        for (int k = 0; k < SLEEPING_PICTURES; ++k)
            if (from(SleepingPursuer(1, k))) pursuer = i;
        if (from(EnergyIcon(1))) icon = i;
        if (from(ENERGY_BAR_FILL)) bar = i;
        if (from(MessagePicture(MESSAGE_START))) message = i;
    }
    EXPECT_EQ(background, 0);
    EXPECT_GT(player, background);
    EXPECT_GT(grass, player) << "front tiles cover the player";
    EXPECT_GT(aura, grass);
    EXPECT_GT(pursuer, aura);
    EXPECT_GT(icon, pursuer);
    EXPECT_GT(bar, icon);
    EXPECT_EQ(message, queued_quads - 1);
}
