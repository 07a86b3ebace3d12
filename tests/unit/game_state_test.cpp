#include "game/movement.h"
#include "tests/unit/game_fixture.h"

using namespace game_fixture;

class GameStateTest : public GameTest {};

TEST_F(GameStateTest, TabRestartsWithoutDrawingAndKeepsTheLevel) {
    StandOnFloor(200);
    FillTiles(0, 13, FLOOR_ROW - 1, 1, 1, TILE_RING);
    Press(SCANCODE_DOWN);
    GameFrame();
    Release(SCANCODE_DOWN);
    ASSERT_EQ(has_ring, 1);
    Press(SCANCODE_Z);
    Frames(400);
    Release(SCANCODE_Z);
    player_alive = 0;
    checkpoint_index = 2;
    ShowMessage(MESSAGE_PURSUER);
    game_save.pursuer_awake = 1;
    game_save.pursuer_timer = 12;
    game_save.pursuer_x = 5.0f;

    Press(SCANCODE_TAB);
    GameFrame();
    EXPECT_EQ(queued_quads, 0);
    EXPECT_EQ(player_x, PLAYER_START_X);
    EXPECT_EQ(player_y, PLAYER_START_Y);
    EXPECT_EQ(player_vx, 0);
    EXPECT_EQ(player_vy, -0.3f);
    EXPECT_EQ(player_alive, 1);
    EXPECT_EQ(has_ring, 0);
    EXPECT_EQ(current_plane, 0);
    EXPECT_EQ(energy, ENERGY_MAX);
    EXPECT_EQ(death_timer, DEATH_TIMER_START);
    EXPECT_EQ(checkpoint_index, 0);
    EXPECT_EQ(message_timer, 0);
    EXPECT_EQ(pursuer_x, PURSUER_START_X);
    EXPECT_EQ(pursuer_y, PURSUER_START_Y);
    EXPECT_EQ(pursuer_awake, 0);
    EXPECT_EQ(pursuer_timer, PURSUER_TIMER_START);
    EXPECT_EQ(game_save.player_x, PLAYER_START_X);
    EXPECT_EQ(game_save.has_ring, 0);
    EXPECT_EQ(game_save.energy, 0);
    EXPECT_EQ(game_save.pursuer_awake, 0);
    EXPECT_EQ(game_save.pursuer_timer, PURSUER_TIMER_START);
    EXPECT_EQ(game_save.pursuer_x, PURSUER_START_X);
    EXPECT_EQ(Tile(0, 13, FLOOR_ROW - 1), TILE_EMPTY) << "the ring stays taken";

    Release(SCANCODE_TAB);
    GameFrame();
    EXPECT_EQ(player_y, PLAYER_START_Y - 3) << "starts by rising 3 pixels";
    EXPECT_EQ(FindQuadByAtlas(0, 376), nullptr) << "no energy icon without the ring";
}

TEST_F(GameStateTest, DeathBeforeTheRingAfterARestartMeetsASleepingPursuer) {
    game_save = {PLAYER_START_X, PLAYER_START_Y, 0, 0, 0, 2000.0f, 300.0f, 1, 0};
    Press(SCANCODE_TAB);
    GameFrame();
    Release(SCANCODE_TAB);
    player_alive = 0;
    death_timer = 0;
    Press(SCANCODE_RIGHT);
    GameFrame();
    ASSERT_EQ(player_alive, 1);
    EXPECT_EQ(pursuer_awake, 0);
    EXPECT_EQ(pursuer_x, PURSUER_START_X);
}

TEST_F(GameStateTest, MessageShowsForTwoHundredFramesAndANewOneReplacesIt) {
    StandOnFloor(200);
    ShowMessage(MESSAGE_RING);
    Frames(50);
    ShowMessage(MESSAGE_CHECKPOINT);
    int shown = 0;
    for (int frame = 0; frame < 260; ++frame) {
        GameFrame();
        const QueueQuad* message = FindQuadAtScreen(384, 256, 48, 40);
        if (!message) continue;
        ++shown;
        EXPECT_EQ(message->vertices[0].tpos[0], 0);
        EXPECT_EQ(message->vertices[0].tpos[1], 304);
    }
    EXPECT_EQ(shown, MESSAGE_FRAMES);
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

TEST_F(GameStateTest, PlayerIsDrawnBetweenTheTilePassesAndTheHudOnTop) {
    StandOnFloor(200);
    has_ring = 1;
    pursuer_timer = -100000;
    FillTiles(0, 13, FLOOR_ROW - 1, 1, 1, TILE_TALL_GRASS);
    ShowMessage(MESSAGE_START);
    GameFrame();
    int player = -1, grass = -1, icon = -1, message = -1;
    for (int i = 0; i < queued_quads; ++i) {
        const QueueVertex& v = fake_gl::Quad(i).vertices[0];
        if (v.vpos[0] == 368 && v.vpos[1] == 304) player = i;
        if (v.tpos[0] == (TILE_TALL_GRASS - 1) * 16 && v.tpos[1] == 16) grass = i;
        if (v.tpos[0] == 0 && v.tpos[1] == 376) icon = i;
        if (v.tpos[0] == 48 && v.tpos[1] == 304) message = i;
    }
    ASSERT_GE(player, 0);
    EXPECT_GT(grass, player);
    EXPECT_GT(icon, grass);
    EXPECT_GT(message, icon);
    EXPECT_EQ(message, queued_quads - 2) << "only the checkpoint marker after it";
}
