/*
 * Checks the pursuer from its sleep through its waking to the chase and the catch, and the quads
 * drawn for it on the way. Some tests play whole frames after a ring pickup to time the sequence;
 * the others set the pursuer's global state directly and call UpdatePursuer or DrawPursuer once
 * per step, which keeps the rest of the game out of the numbers. Drawing tests read the queued
 * quads back, so the queue has to be emptied before a second draw is examined.
 */
#include "game/pursuer.h"

#include <cmath>
#include <vector>

#include "tests/unit/game_fixture.h"

using namespace game_fixture;

class PursuerTest : public GameTest {
protected:
    // Awake with the countdown over: it chases from the next step on.
    void Hunting(float x, float y) {
        pursuer_awake = 1;
        pursuer_timer = 0;
        pursuer_x = x;
        pursuer_y = y;
    }
};

// Null when no glow quad is queued, which the tests use as the sign that the glow is not drawn.
const QueueQuad* Glow() { return FindQuadFrom(PURSUER_GLOW); }

// Frames are counted from the one after the pickup. The ring lies in column 13, x 208 to 223,
// within the player's reach at 200.
TEST_F(PursuerTest, WakesOnItsTimelineAfterThePickup) {
    StandOnFloor(200);
    FillTiles(0, 13, FLOOR_ROW - 1, 1, 1, TILE_RING);
    Press(SDL_SCANCODE_DOWN);
    GameFrame();
    ASSERT_EQ(has_ring, 1);
    Release(SDL_SCANCODE_DOWN);

    // Each holds the first frame in which its event was seen; 0 means not yet, which is why the
    // loop counts from 1.
    int roar = 0, glow = 0, awake = 0, roar2 = 0, first_move = 0;
    for (int frame = 1; frame <= 560; ++frame) {
        const float before = pursuer_x;
        GameFrame();
        if (!roar && Plays("roar")) roar = frame;
        if (!glow && Glow()) glow = frame;
        if (!awake && pursuer_awake) awake = frame;
        if (!roar2 && Plays("roar2")) {
            roar2 = frame;
            EXPECT_EQ(message_index, MESSAGE_PURSUER);
            EXPECT_EQ(message_timer, 199) << "shown in this frame";
            EXPECT_EQ(Glow(), nullptr);
        }
        if (!first_move && pursuer_x != before) first_move = frame;
    }
    // The timer rests at -150 until the pickup, and the glow appears at frame 151. The pursuer
    // wakes 200 frames after that and starts to chase 201 frames later, in the same frame as the
    // second roar. Both sounds must play only once.
    EXPECT_EQ(roar, 130);
    EXPECT_EQ(glow, 151);
    EXPECT_EQ(awake, 351);
    EXPECT_EQ(roar2, 552);
    EXPECT_EQ(first_move, 552);
    EXPECT_EQ(Plays("roar"), 1);
    EXPECT_EQ(Plays("roar2"), 1);
}

// 600 frames is longer than the whole waking sequence of 552, so a timer that ran without the ring
// would show.
TEST_F(PursuerTest, SleepsForeverWithoutTheRing) {
    StandOnFloor(200);
    Frames(600);
    EXPECT_EQ(pursuer_timer, -150);
    EXPECT_EQ(pursuer_awake, 0);
    EXPECT_EQ(pursuer_x, 1016.0f);
}

struct CatchCase {
    float distance;
    bool caught;
};

static void PrintTo(const CatchCase& c, std::ostream* os) { *os << "distance " << c.distance; }
class CatchTest : public PursuerTest, public ::testing::WithParamInterface<CatchCase> {};

// The limit is inclusive: 16 is caught and 16.5 is not. In the frame of the catch the pursuer
// stays where it is, while a miss makes it step, so exactly one of the two happens.
TEST_P(CatchTest, CatchesWithinSixteenPixels) {
    Hunting(player_x + GetParam().distance, float(player_y));
    UpdatePursuer();
    EXPECT_EQ(player_alive, GetParam().caught ? 0 : 1);
    EXPECT_EQ(pursuer_x != player_x + GetParam().distance, !GetParam().caught);
}

INSTANTIATE_TEST_SUITE_P(Distances, CatchTest,
                         ::testing::Values(CatchCase{16.0f, true}, CatchCase{-16.0f, true}, CatchCase{16.5f, false},
                                           CatchCase{-16.5f, false}));

struct AxisCase {
    float dx;
    float dy;
    bool moves_x;
    bool moves_y;
};

static void PrintTo(const AxisCase& c, std::ostream* os) { *os << "offset (" << c.dx << ", " << c.dy << ")"; }
class AxisTest : public PursuerTest, public ::testing::WithParamInterface<AxisCase> {};

// An axis at exactly 3 stays put and one at 3.5 moves. Steps grow with the whole distance, so
// without this limit a small offset on one axis would be overshot when the other is long. All
// cases lie more than 16 pixels away, because a catch would stop both axes.
TEST_P(AxisTest, MovesOnlyAlongAxesFartherThanThreePixels) {
    const float x = player_x + GetParam().dx, y = player_y + GetParam().dy;
    Hunting(x, y);
    UpdatePursuer();
    EXPECT_EQ(pursuer_x != x, GetParam().moves_x);
    EXPECT_EQ(pursuer_y != y, GetParam().moves_y);
    if (GetParam().moves_x) {
        EXPECT_LT(std::fabs(pursuer_x - player_x), std::fabs(GetParam().dx));
    }
    if (GetParam().moves_y) {
        EXPECT_LT(std::fabs(pursuer_y - player_y), std::fabs(GetParam().dy));
    }
}

INSTANTIATE_TEST_SUITE_P(Offsets, AxisTest,
                         ::testing::Values(AxisCase{3, 100, false, true}, AxisCase{-100, 3, true, false},
                                           AxisCase{3.5f, -100, true, true}, AxisCase{50, 50, true, true}));

struct StepCase {
    float dx, dy;
    double step_x, step_y;
};

static void PrintTo(const StepCase& c, std::ostream* os) { *os << "offset (" << c.dx << ", " << c.dy << ")"; }
class ChaseStepTest : public PursuerTest, public ::testing::WithParamInterface<StepCase> {};

// Each axis moves by the distance over 100 plus its own share of 0.05.
TEST_P(ChaseStepTest, StepsGrowWithDistance) {
    const StepCase& c = GetParam();
    const float x = player_x + c.dx, y = player_y + c.dy;
    Hunting(x, y);
    UpdatePursuer();
    EXPECT_NEAR(std::fabs(x - pursuer_x), c.step_x, 0.001);
    EXPECT_NEAR(std::fabs(y - pursuer_y), c.step_y, 0.001);
}

INSTANTIATE_TEST_SUITE_P(Offsets, ChaseStepTest,
                         ::testing::Values(StepCase{300, 0, 3.05, 0}, StepCase{-100, 0, 1.05, 0},
                                           StepCase{300, -400, 5.03, 5.04}));

// Each step leaves 0.99 times the distance less 0.05. From 300, about 16.05 pixels remain after
// 266 steps and 15.84 after 267. The distance is tested before moving, so step 267 only brings the
// pursuer within reach and step 268 kills. Walls in both planes and a plane change on each step
// must not alter that count.
TEST_F(PursuerTest, ChasesThroughWallsAndPlanesAndKillsInItsFrame268) {
    StandOnFloor(200);
    FillTiles(0, 20, 0, 4, FLOOR_ROW, TILE_WALL);
    FillTiles(1, 20, 0, 4, FLOOR_ROW, TILE_WALL);
    Hunting(player_x + 300.0f, float(player_y));
    for (int step = 1; step < 268; ++step) {
        current_plane = step % 2;
        UpdatePursuer();
        ASSERT_EQ(player_alive, 1) << "step " << step;
    }
    UpdatePursuer();
    EXPECT_EQ(player_alive, 0);
}

struct SleepCase {
    const char* name;
    float dx;
    // Value of the idle counter before the draw, which advances it before choosing the picture.
    int32_t idle_before;
    uint8_t plane;
    float atlas_x;
};

static void PrintTo(const SleepCase& c, std::ostream* os) { *os << c.name; }
class SleepPictureTest : public PursuerTest, public ::testing::WithParamInterface<SleepCase> {};

// Up to 220 pixels away the picture depends on the side, beyond that on the idle counter. A
// counter of 63 becomes 64 and shows the second idle picture; 127 becomes 128 and returns to the
// first. The plane 1 rows fit the plane 0 pictures moved by 64 in the atlas: 144 is 80 + 64, so an
// equal x counts as being on the left, and 160 is 96 + 64.
TEST_P(SleepPictureTest, SleepingFormLooksAtANearPlayerElseIdles) {
    pursuer_x = player_x + GetParam().dx;
    pursuer_idle_counter = GetParam().idle_before;
    current_plane = GetParam().plane;
    DrawPursuer();
    ASSERT_EQ(queued_quads, 1);
    const QueueQuad& body = fake_gl::Quad(0);
    EXPECT_EQ(body.vertices[0].tpos[0], GetParam().atlas_x);
    EXPECT_EQ(body.vertices[0].vpos[0], 368 + GetParam().dx);
    EXPECT_EQ(body.vertices[0].vpos[1], 304 + pursuer_y - player_y);
}

INSTANTIATE_TEST_SUITE_P(Cases, SleepPictureTest,
                         ::testing::Values(SleepCase{"NearOnTheRight", 220, 0, 0, 64},
                                           SleepCase{"NearOnTheLeft", -220, 0, 0, 80},
                                           SleepCase{"SamePlace", 0, 0, 1, 144}, SleepCase{"FarIdleA", 221, 0, 0, 96},
                                           SleepCase{"FarIdleB", -221, 63, 0, 112},
                                           SleepCase{"FarIdleWraps", 500, 127, 1, 160}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PursuerTest, IdlePicturesAlternateEverySixtyFourFrames) {
    pursuer_x = player_x + 300.0f;
    std::vector<int> changes;
    float last = 0;
    for (int frame = 0; frame < 256; ++frame) {
        // Empties the queue so that quad 0 is the one from this draw.
        queued_quads = 0;
        DrawPursuer();
        const float x = fake_gl::Quad(0).vertices[0].tpos[0];
        if (frame > 0 && x != last) changes.push_back(frame);
        last = x;
    }
    // The counter is raised before it is read, so the draw with index 63 is already the 64th and
    // the first to change.
    EXPECT_EQ(changes, (std::vector<int>{63, 127, 191, 255}));
}

// The body is placed from whole coordinates: an offset of -100.5 truncates to 101 pixels left of
// the player, and 10.7 to 10 below. The glow keeps the fraction and is 94 wide, so subtracting 47
// centres it. A change that rounds both alike would break one of the checks.
TEST_F(PursuerTest, AwakeFormFacesThePlayerWithItsGlowWhileCountingDown) {
    pursuer_awake = 1;
    pursuer_timer = 20;
    pursuer_x = player_x - 100.5f;
    pursuer_y = player_y + 10.7f;
    current_plane = 1;
    DrawPursuer();
    ASSERT_EQ(queued_quads, 2);
    const QueueQuad& body = fake_gl::Quad(0);
    EXPECT_EQ(body.vertices[0].tpos[0], 240 + 96);
    EXPECT_EQ(body.vertices[0].vpos[0], 368 - 101 - 16) << "positions truncate first";
    EXPECT_EQ(body.vertices[0].vpos[1], 304 + 10 - 8);
    const QueueQuad& glow = fake_gl::Quad(1);
    EXPECT_FLOAT_EQ(glow.vertices[0].vpos[0], 368 - 100.5f + 8 - 47);
    EXPECT_FLOAT_EQ(glow.vertices[2].vpos[0] - glow.vertices[0].vpos[0], 94);
    EXPECT_FLOAT_EQ(glow.vertices[0].c_mult[3], 100.0f / 255);
    EXPECT_FLOAT_EQ(glow.vertices[0].c_mult[0], 1.0f) << "own colours in the shifted plane";

    queued_quads = 0;
    current_plane = 0;
    pursuer_x = float(player_x);
    DrawPursuer();
    EXPECT_EQ(fake_gl::Quad(0).vertices[0].tpos[0], 192);
    EXPECT_FLOAT_EQ(fake_gl::Quad(1).vertices[0].c_mult[0], 0.0f) << "black in the home plane";
}

// 600 frames take the pursuer past its waking into the chase. Down on a dead player whose
// death_timer is 0 starts the new attempt, which must put back the timer, the sleep and the
// starting place together; a leftover in one of them would shorten the next wait or move its
// start.
TEST_F(PursuerTest, RetryAfterTheRingRestartsTheWholeSequence) {
    StandOnFloor(200);
    FillTiles(0, 13, FLOOR_ROW - 1, 1, 1, TILE_RING);
    Press(SDL_SCANCODE_DOWN);
    GameFrame();
    Release(SDL_SCANCODE_DOWN);
    Frames(600);
    ASSERT_EQ(pursuer_awake, 1);
    player_alive = 0;
    death_timer = 0;
    Press(SDL_SCANCODE_DOWN);
    GameFrame();
    EXPECT_EQ(player_alive, 1);
    EXPECT_EQ(pursuer_awake, 0);
    EXPECT_EQ(pursuer_timer, -150);
    EXPECT_EQ(pursuer_x, 1016.0f);
}
