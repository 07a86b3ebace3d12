/*
 * Checks checkpoints, death and retry through the shared game fixture: a test sets the game's
 * globals, runs whole frames or one drawing function, and reads back the globals, the queued quads
 * and the sounds played. Reaching a checkpoint refills the energy, advances checkpoint_index and
 * fills game_save; a key pressed after a death copies game_save back once enough dead frames have
 * passed. The case tables sit on both sides of each limit, so a comparison off by one shows.
 */
#include "game/movement.h"
#include "tests/unit/game_fixture.h"

using namespace game_fixture;

class CheckpointsTest : public GameTest {};

// The first glyph of "YOU DIED", centred on x 384 at y 256.
const QueueQuad* DeathText() { return FindQuadAtScreen(384 - 3 * 8, 256, 6, 10); }
// Finds the marker by its atlas rectangle, not its place on the screen, so it works while the
// marker bobs. Null means it wasn't drawn.
const QueueQuad* Marker() { return FindQuadFrom(CHECKPOINT_MARKER); }

enum Cause { GIVE_UP, CAUGHT };
// dead_frames counts the frames the player is dead before the key goes down, the frame of the
// death included. The name also becomes the test's name, so it must be unique and made of letters
// and digits.
struct RetryCase {
    const char* name;
    Cause cause;
    int dead_frames;
    bool retried;
};

static void PrintTo(const RetryCase& c, std::ostream* os) { *os << c.name; }
class RetryGateTest : public CheckpointsTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(RetryGateTest, AnyKeyRetriesOnlyAfterTheGate) {
    const RetryCase& c = GetParam();
    StandOnFloor(200);
    GameFrame();
    if (c.cause == GIVE_UP) {
        Press(SDL_SCANCODE_Q);
    } else {
        // Awake, with its timer at 0 and 10 pixels from the player, the pursuer catches the player
        // in the next frame.
        pursuer_awake = 1;
        pursuer_timer = 0;
        pursuer_x = float(player_x + 10);
        pursuer_y = float(player_y);
    }
    GameFrame();
    // Q goes up here, so RIGHT is the only key down when the gate is tested.
    Release(SDL_SCANCODE_Q);
    ASSERT_EQ(player_alive, 0);
    EXPECT_NE(DeathText(), nullptr) << "shown in the frame of the death";
    // Asleep again, the pursuer plays no part in the frames of waiting.
    pursuer_awake = 0;
    // One less, because the frame of the death was already the first dead one.
    Frames(c.dead_frames - 1);
    ASSERT_EQ(player_alive, 0);
    Press(SDL_SCANCODE_RIGHT);
    GameFrame();
    EXPECT_EQ(player_alive, c.retried ? 1 : 0);
    EXPECT_EQ(DeathText() != nullptr, !c.retried);
    if (c.retried) {
        EXPECT_EQ(DrawnPlayerFrame(), FRAME_DEAD_GROUND) << "drawn before the retry of its frame";
        // The retry winds the timer up again, ready for the next death.
        EXPECT_EQ(death_timer, 500);
    }
}

// The two causes differ by one frame: after being caught, the key works from 50 dead frames on,
// after giving up from 51.
INSTANTIATE_TEST_SUITE_P(
    Cases, RetryGateTest,
    ::testing::Values(RetryCase{"GiveUpAfter10", GIVE_UP, 10, false}, RetryCase{"GiveUpAfter50", GIVE_UP, 50, false},
                      RetryCase{"GiveUpAfter51", GIVE_UP, 51, true}, RetryCase{"GiveUpAfter60", GIVE_UP, 60, true},
                      RetryCase{"CaughtAfter49", CAUGHT, 49, false}, RetryCase{"CaughtAfter50", CAUGHT, 50, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckpointsTest, GivingUpTwiceRetries) {
    StandOnFloor(200);
    Press(SDL_SCANCODE_Q);
    GameFrame();
    Release(SDL_SCANCODE_Q);
    EXPECT_EQ(player_alive, 0);
    // With the frame of the death this makes 60 dead frames, past the 51 needed after giving up. Q
    // was released in between, so it counts as a new press and retries like another key.
    Frames(59);
    Press(SDL_SCANCODE_Q);
    GameFrame();
    EXPECT_EQ(player_alive, 1);
}

TEST_F(CheckpointsTest, RetryLoadsTheSavedValues) {
    // Positions, energy and pursuer timer all differ, so a value loaded into the wrong global
    // shows. The fractions .5 and .25 are exact in a float, which allows EXPECT_EQ.
    game_save = {3000, 400, 1500, 1, 1, 900.5f, 420.25f, 1, 37};
    StandOnFloor(200);
    // A speed other than zero, to show that the retry clears it although the save holds none.
    player_vx = 0.2f;
    // The death is set up as already past with the timer run out, so the key retries in the very
    // first frame.
    player_alive = 0;
    alive_last_frame = 0;
    death_timer = 0;
    checkpoint_index = 2;
    message_index = MESSAGE_RING;
    message_timer = 30;
    Press(SDL_SCANCODE_DOWN);
    GameFrame();
    EXPECT_EQ(player_alive, 1);
    EXPECT_EQ(player_x, 3000);
    EXPECT_EQ(player_y, 400);
    EXPECT_EQ(player_vx, 0);
    EXPECT_EQ(player_vy, 0);
    EXPECT_EQ(energy, 1500);
    EXPECT_EQ(has_ring, 1);
    EXPECT_EQ(current_plane, 1);
    EXPECT_EQ(pursuer_x, 900.5f);
    EXPECT_EQ(pursuer_y, 420.25f);
    EXPECT_EQ(pursuer_awake, 1);
    EXPECT_EQ(pursuer_timer, 37);
    EXPECT_EQ(checkpoint_index, 2) << "a passed checkpoint stays passed";
    EXPECT_EQ(message_index, MESSAGE_RING);
    // The message isn't part of the save: it keeps running through the retry and loses its usual
    // one count, from 30 to 29.
    EXPECT_EQ(message_timer, 29);
}

// index is checkpoint_index before the call; shown and reached are separate, since a marker can be
// drawn without being reached.
struct CheckpointCase {
    const char* name;
    int index;
    uint8_t plane;
    int32_t x;
    int32_t y;
    bool shown;
    bool reached;
};

static void PrintTo(const CheckpointCase& c, std::ostream* os) { *os << c.name; }
class CheckpointConditionTest : public CheckpointsTest, public ::testing::WithParamInterface<CheckpointCase> {};

TEST_P(CheckpointConditionTest, OnlyTheNextCheckpointInItsPlaneCounts) {
    const CheckpointCase& c = GetParam();
    checkpoint_index = c.index;
    current_plane = c.plane;
    player_x = c.x;
    player_y = c.y;
    energy = 100;
    // Called directly and not through a whole frame, so nothing moves the player away from the
    // exact position of the case.
    DrawAndReachCheckpoint();
    // The marker is still drawn in the call that reaches it.
    EXPECT_EQ(Marker() != nullptr, c.shown);
    EXPECT_EQ(checkpoint_index, c.index + (c.reached ? 1 : 0));
    EXPECT_EQ(Plays("checkpoint"), c.reached ? 1 : 0);
    EXPECT_EQ(energy, c.reached ? 1920 : 100);
    if (!c.reached) return;
    // The save takes the player's own position, not the marker's: in FirstPassed y is 100, while
    // the marker hangs near 240.
    EXPECT_EQ(game_save.player_x, c.x);
    EXPECT_EQ(game_save.player_y, c.y);
    EXPECT_EQ(game_save.plane, c.plane);
    EXPECT_EQ(message_index, MESSAGE_CHECKPOINT);
    EXPECT_EQ(message_timer, 200);
}

// The first checkpoint has to be passed, not just met: x 2889 doesn't count and 2890 does. The
// second is hidden as well as out of reach at y 734 and both shown and reached at 735. Index 3
// lies behind the last checkpoint, so nothing is drawn or saved.
INSTANTIATE_TEST_SUITE_P(Cases, CheckpointConditionTest,
                         ::testing::Values(CheckpointCase{"FirstPassed", 0, 0, 2890, 100, true, true},
                                           CheckpointCase{"FirstAtItsX", 0, 0, 2889, 240, true, false},
                                           CheckpointCase{"FirstFromPlane1", 0, 1, 2890, 240, false, false},
                                           CheckpointCase{"SecondTooHigh", 1, 0, 4200, 734, false, false},
                                           CheckpointCase{"SecondLow", 1, 0, 4200, 735, true, true},
                                           CheckpointCase{"ThirdFromPlane0", 2, 0, 6000, 432, false, false},
                                           CheckpointCase{"ThirdInPlane1", 2, 1, 6000, 432, true, true},
                                           CheckpointCase{"EndOfTable", 3, 0, 12000, -100, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BobCase {
    int32_t counter_before;
    float world_offset;
};

static void PrintTo(const BobCase& c, std::ostream* os) { *os << "counter " << c.counter_before; }
class MarkerBobTest : public CheckpointsTest, public ::testing::WithParamInterface<BobCase> {};

TEST_P(MarkerBobTest, MarkerBobsTwoPixelsOverTheCycle) {
    // Left of x 2889, so the marker is drawn but not reached. The screen position is the world
    // position minus the player's plus (368, 304): for counter 191 that gives x 765 and y 343.
    player_x = 2500;
    player_y = 200;
    checkpoint_bob_counter = GetParam().counter_before;
    DrawAndReachCheckpoint();
    ASSERT_NE(Marker(), nullptr);
    // The marker's world top-left is (2889 + 8, 240 + offset).
    EXPECT_EQ(Marker()->vertices[0].vpos[0], 368 + 2889 + 8 - player_x);
    EXPECT_EQ(Marker()->vertices[0].vpos[1], 304 + 240 + GetParam().world_offset - player_y);
}

// The cases stand at the steps of the cycle: -1 at 70, 0 at 71, 1 at 95 and 166, 0 at 167 and 190,
// and -1 again at 191.
INSTANTIATE_TEST_SUITE_P(Phases, MarkerBobTest,
                         ::testing::Values(BobCase{191, -1}, BobCase{70, -1}, BobCase{71, 0}, BobCase{95, 1},
                                           BobCase{166, 1}, BobCase{167, 0}, BobCase{190, 0}));

TEST_F(CheckpointsTest, BobCounterRunsOnlyWhileAlive) {
    StandOnFloor(200);
    Frames(5);
    EXPECT_EQ(checkpoint_bob_counter, 5);
    player_alive = 0;
    Frames(5);
    EXPECT_EQ(checkpoint_bob_counter, 5);
}

struct DeathTextCase {
    uint8_t plane;
    float colour;
};

// The cast makes the plane print as a number; a uint8_t would be printed as a character.
static void PrintTo(const DeathTextCase& c, std::ostream* os) { *os << "plane " << int(c.plane); }
class DeathTextTest : public CheckpointsTest, public ::testing::WithParamInterface<DeathTextCase> {};

TEST_P(DeathTextTest, DeathTextIsBlackInTheShiftedPlane) {
    current_plane = GetParam().plane;
    DrawDeathText();
    // Glyphs are 6 wide, so a centred line of n glyphs starts 3 * n left of 384: at 360 for the 8
    // of the first line and at 291 for the 31 of the second.
    ASSERT_NE(DeathText(), nullptr);
    const QueueVertex& v = DeathText()->vertices[0];
    // The multiplier scales the glyph's colour, so 1 keeps it and 0 makes it black. Alpha is
    // checked apart, as black text must stay opaque.
    for (int channel = 0; channel < 3; ++channel) {
        EXPECT_EQ(v.c_mult[channel], GetParam().colour);
        EXPECT_EQ(v.c_off[channel], 0);
    }
    EXPECT_EQ(v.c_mult[3], 1);
    // "Press any key to load last save" is 31 glyphs, two lines lower.
    EXPECT_NE(FindQuadAtScreen(384 - 3 * 31, 276, 6, 10), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Planes, DeathTextTest, ::testing::Values(DeathTextCase{0, 1}, DeathTextCase{1, 0}));
