/*
 * Drives the player through whole game frames and checks the resulting position, velocity and
 * state, mostly against exact numbers. The tests set the game's global player variables and tiles,
 * hold or release keys, step frames and read the same globals back; one suite calls MovePlayer
 * directly so that it can ask ChoosePlayerFrame about a single step. StandOnFloor comes before any
 * change of tiles or plane, because those changes apply to the world it has laid. Velocities are
 * fractions while positions are whole pixels, and y grows downwards.
 */
#include "game/movement.h"

#include <vector>

#include "tests/unit/game_fixture.h"

using namespace game_fixture;

class MovementTest : public GameTest {};

TEST_F(MovementTest, HoldingRightAcceleratesToTwoPixelsPerFrame) {
    StandOnFloor(200);
    Press(SDL_SCANCODE_RIGHT);
    std::vector<int> steps;
    for (int frame = 0; frame < 10; ++frame) {
        const int before = player_x;
        GameFrame();
        steps.push_back(player_x - before);
        // Frame 6 is the seventh frame held. Six steps of 0.03 give 0.18 and a seventh would give
        // 0.21, so the speed is capped at exactly 0.2f here.
        if (frame == 6) {
            EXPECT_EQ(player_vx, 0.2f);
        }
    }
    // The steps fit a move of ten times the speed left by the frame before, cut to whole pixels:
    // 0.09 gives 0, 0.12 gives 1, 0.18 still gives 1, and 0.2 gives 2.
    EXPECT_EQ(steps, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 2, 2, 2}));
}

TEST_F(MovementTest, ReleaseMovesOnceMoreAtTheOldSpeed) {
    StandOnFloor(200);
    Press(SDL_SCANCODE_RIGHT);
    Frames(10);
    Release(SDL_SCANCODE_RIGHT);
    int before = player_x;
    GameFrame();
    EXPECT_EQ(player_x - before, 2);
    // Friction divides by 1.1 ten times in a frame: 0.2 / 2.594 is about 0.077. That is too slow
    // for a whole pixel, so the next frame moves by 0.
    EXPECT_NEAR(player_vx, 0.077, 0.001);
    before = player_x;
    GameFrame();
    EXPECT_EQ(player_x - before, 0);
}

struct JumpCase {
    uint8_t plane;
    int height;
};

// GoogleTest finds this overload by its argument type and uses it to name the case in failure
// messages; without it the struct would be printed as raw bytes.
static void PrintTo(const JumpCase& c, std::ostream* os) { *os << "plane " << int(c.plane); }
class JumpHeightTest : public MovementTest, public ::testing::WithParamInterface<JumpCase> {};

// Up stays held for all 200 frames. A free jump is over long before that, so ending on the floor
// also shows that a held key does not start another jump.
TEST_P(JumpHeightTest, JumpFromFlatGroundRises) {
    StandOnFloor(200);
    current_plane = GetParam().plane;
    // Lets the player settle in the chosen plane first, so that the jump is measured from a known
    // resting height.
    Frames(3);
    EXPECT_EQ(player_y, FLOOR_Y);
    Press(SDL_SCANCODE_UP);
    int highest = player_y;
    for (int frame = 0; frame < 200; ++frame) {
        GameFrame();
        if (player_y < highest) highest = player_y;
    }
    EXPECT_EQ(FLOOR_Y - highest, GetParam().height);
    EXPECT_EQ(player_y, FLOOR_Y);
}

// Gravity is 0.015 in plane 0 and 0.009 in plane 1, so the same key press rises higher in plane 1.
// A change to gravity, jump speed or pixel rounding shifts both heights.
INSTANTIATE_TEST_SUITE_P(Planes, JumpHeightTest, ::testing::Values(JumpCase{0, 52}, JumpCase{1, 86}));

// A jump sets the velocity to -0.45 and the same frame adds gravity, which leaves -0.435. The key
// is released for at least a frame between presses so that each press is a new one.
TEST_F(MovementTest, OneAirJumpPerTakeOff) {
    StandOnFloor(200);
    Frames(2);
    Press(SDL_SCANCODE_UP);
    GameFrame();
    Release(SDL_SCANCODE_UP);
    Frames(20);
    Press(SDL_SCANCODE_UP);
    GameFrame();
    EXPECT_FLOAT_EQ(player_vy, -0.45f + 0.015f) << "the air jump";
    EXPECT_EQ(air_jump_ready, 0);
    Release(SDL_SCANCODE_UP);
    GameFrame();
    const float vy = player_vy;
    Press(SDL_SCANCODE_UP);
    GameFrame();
    // Refused, the velocity only gains gravity, from -0.42 to -0.405. A granted jump would put it
    // back to -0.435, below the saved value.
    EXPECT_GT(player_vy, vy) << "a second air jump is refused";
}

// A tap of Up that goes down and up between two frames still jumps, from
// the ground and in the air.
TEST_F(MovementTest, ATapOfUpWithinOneFrameJumps) {
    StandOnFloor(200);
    Frames(2);
    Press(SDL_SCANCODE_UP);
    Release(SDL_SCANCODE_UP);
    GameFrame();
    EXPECT_LT(player_vy, 0) << "the jump";
    Frames(20);
    // The second tap tests the air jump only if the player is still off the floor, so the test
    // stops here otherwise.
    ASSERT_LT(player_y, FLOOR_Y);
    Press(SDL_SCANCODE_UP);
    Release(SDL_SCANCODE_UP);
    GameFrame();
    EXPECT_FLOAT_EQ(player_vy, -0.45f + 0.015f) << "the air jump";
    EXPECT_EQ(air_jump_ready, 0);
}

// No jump is spent on leaving the ground this way, so the first press of Up in the air must still
// give the full jump speed. The loop walks until nothing solid lies one pixel below the player.
TEST_F(MovementTest, WalkingOffALedgeLeavesTheAirJump) {
    StandOnFloor(200);
    FillTiles(0, 14, FLOOR_ROW, 486, 1, TILE_EMPTY);  // the floor ends at x 223
    Press(SDL_SCANCODE_RIGHT);
    while (PlayerHitsSolid(0, 1)) GameFrame();
    Release(SDL_SCANCODE_RIGHT);
    Frames(3);
    Press(SDL_SCANCODE_UP);
    GameFrame();
    EXPECT_FLOAT_EQ(player_vy, -0.45f + 0.015f);
}

// The expected values give the edges of the player's solid box: x + 13 on the left, x + 18 on the
// right and y + 3 at the top. Tiles are 16 pixels, so the right wall stops him at x 301 and the
// left one at 147, with his edge on the last free pixel. The frame counts leave time to cross the
// room at 2 pixels a frame.
TEST_F(MovementTest, SolidTilesBlockEveryDirection) {
    StandOnFloor(250);
    FillTiles(0, 20, 0, 1, FLOOR_ROW, TILE_WALL);  // wall at x 320
    FillTiles(0, 0, 0, 10, FLOOR_ROW, TILE_WALL);  // wall ending at x 159
    FillTiles(0, 10, 0, 10, 36, TILE_WALL);        // ceiling ending at y 575
    Press(SDL_SCANCODE_RIGHT);
    Frames(80);
    EXPECT_EQ(player_x + 18, 319);
    Release(SDL_SCANCODE_RIGHT);
    Press(SDL_SCANCODE_LEFT);
    Frames(150);
    EXPECT_EQ(player_x + 13, 160);
    Release(SDL_SCANCODE_LEFT);
    Frames(20);
    Press(SDL_SCANCODE_UP);
    int highest = player_y;
    for (int frame = 0; frame < 60; ++frame) {
        GameFrame();
        if (player_y < highest) highest = player_y;
    }
    EXPECT_EQ(highest + 3, 576);
    EXPECT_EQ(player_y, FLOOR_Y);
}

TEST_F(MovementTest, TopOfTheWorldIsEnforced) {
    player_x = 200;
    player_y = -5;
    player_vy = -0.5f;
    GameFrame();
    EXPECT_EQ(player_y, 0);
    // Gravity alone would leave -0.485. A positive value means the upward speed was dropped at the
    // top before gravity was added.
    EXPECT_GT(player_vy, 0.0f);
}

struct AutoWalkCase {
    const char* name;
    uint8_t alive;
    // Scancode to hold for the whole run, or 0 to press nothing.
    int key;
};

static void PrintTo(const AutoWalkCase& c, std::ostream* os) { *os << c.name; }
class AutoWalkTest : public MovementTest, public ::testing::WithParamInterface<AutoWalkCase> {};

// Past the line neither keys nor death change the outcome: the player walks right and Up starts no
// jump. The floor is filled across 600 columns to have ground there. The air jump is armed by
// hand, so its staying at 1 shows that Up did not spend it.
TEST_P(AutoWalkTest, BeyondTheLineThePlayerWalksRight) {
    StandOnFloor(AUTO_WALK_X + 1);
    FillTiles(0, 0, FLOOR_ROW, 600, 1, TILE_WALL);
    player_alive = GetParam().alive;
    air_jump_ready = 1;
    if (GetParam().key) Press(GetParam().key);
    Frames(30);
    EXPECT_GT(player_x, AUTO_WALK_X + 30);
    EXPECT_EQ(player_y, FLOOR_Y) << "no jump";
    EXPECT_EQ(air_jump_ready, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, AutoWalkTest,
                         ::testing::Values(AutoWalkCase{"NoKey", 1, 0}, AutoWalkCase{"Left", 1, SDL_SCANCODE_LEFT},
                                           AutoWalkCase{"Up", 1, SDL_SCANCODE_UP}, AutoWalkCase{"Dead", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Standing exactly on AUTO_WALK_X still obeys the keys; the walk takes over only from one pixel
// farther, where the suite above starts.
TEST_F(MovementTest, LeftIsIgnoredOnlyBeyondTheLine) {
    StandOnFloor(AUTO_WALK_X);
    FillTiles(0, 0, FLOOR_ROW, 600, 1, TILE_WALL);
    Press(SDL_SCANCODE_LEFT);
    Frames(10);
    EXPECT_LT(player_x, AUTO_WALK_X);
}

struct StepCase {
    uint8_t tile;
    uint8_t plane;
    // Expected sound, or null for a tile that is walked on silently.
    const char* sound;
};

static void PrintTo(const StepCase& c, std::ostream* os) {
    *os << "tile " << int(c.tile) << " in plane " << int(c.plane);
}
class FootstepTest : public MovementTest, public ::testing::WithParamInterface<StepCase> {};

// The count is of frames with the key held, not of pixels: it includes the first four frames, in
// which the player does not yet move. Sounds therefore fall on frames 16 and 32.
TEST_P(FootstepTest, EverySixteenthWalkingFrameSoundsByTheTileUnderfoot) {
    StandOnFloor(200, GetParam().tile);
    current_plane = GetParam().plane;
    Press(SDL_SCANCODE_RIGHT);
    Frames(15);
    EXPECT_EQ(fake_mix::plays.size(), 0u);
    GameFrame();
    const int expected = GetParam().sound ? 1 : 0;
    ASSERT_EQ(int(fake_mix::plays.size()), expected);
    if (expected) {
        EXPECT_EQ(Plays(GetParam().sound), 1);
        EXPECT_EQ(fake_mix::plays[0].left, 14);
        EXPECT_EQ(fake_mix::plays[0].right, 14);
    }
    Frames(16);
    EXPECT_EQ(int(fake_mix::plays.size()), 2 * expected);
}

INSTANTIATE_TEST_SUITE_P(Tiles, FootstepTest,
                         ::testing::Values(StepCase{TILE_DIRT, 0, "dirtstep"}, StepCase{TILE_GRASS, 0, "grassstep"},
                                           StepCase{TILE_LEAVES, 0, "grassstep"}, StepCase{TILE_WALL, 0, "solidstep"},
                                           StepCase{TILE_GRASS, 1, "solidstep"}, StepCase{TILE_BARRIER, 0, nullptr}));

// The player still slides after the release, but those frames do not count. The 10 is kept rather
// than cleared, so a later walk needs only six more frames to sound.
TEST_F(MovementTest, StandingKeepsTheStepCounter) {
    StandOnFloor(200, TILE_GRASS);
    Press(SDL_SCANCODE_RIGHT);
    Frames(10);
    Release(SDL_SCANCODE_RIGHT);
    Frames(30);
    EXPECT_EQ(step_counter, 10);
}

struct FrameCase {
    const char* name;
    uint8_t alive;
    bool airborne;
    uint8_t plane;
    float vx;
    float vy;
    unsigned frame;
};

static void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }
class FrameChoiceTest : public MovementTest, public ::testing::WithParamInterface<FrameCase> {};

// Velocities are those before one MovePlayer, which adds gravity and friction.
TEST_P(FrameChoiceTest, FrameFollowsMotionAndLife) {
    const FrameCase& c = GetParam();
    StandOnFloor(200);
    if (c.airborne) player_y = 100;
    current_plane = c.plane;
    player_alive = c.alive;
    player_vx = c.vx;
    player_vy = c.vy;
    MovePlayer();
    EXPECT_EQ(ChoosePlayerFrame(), c.frame);
}

// The limits apply after the step. On the ground 0.02 falls to about 0.008 and counts as standing,
// while 0.2 falls to 0.077 and still walks. In the air -0.05 becomes -0.035, a slow rise, and 0
// becomes 0.015, a slow fall. Adding 1 to a standing or walking frame selects the one facing
// right.
INSTANTIATE_TEST_SUITE_P(Cases, FrameChoiceTest,
                         ::testing::Values(FrameCase{"Stand", 1, false, 0, 0, 0, FRAME_STAND},
                                           FrameCase{"CreepStandsFacingRight", 1, false, 0, 0.02f, 0, FRAME_STAND + 1},
                                           FrameCase{"WalkRight", 1, false, 0, 0.2f, 0, FRAME_WALK + 1},
                                           FrameCase{"WalkLeft", 1, false, 0, -0.2f, 0, FRAME_WALK},
                                           FrameCase{"Rise", 1, true, 0, 0, -0.3f, FRAME_RISE},
                                           FrameCase{"RiseSlow", 1, true, 0, 0, -0.05f, FRAME_RISE_SLOW},
                                           FrameCase{"Fall", 1, true, 0, 0, 0.3f, FRAME_FALL},
                                           FrameCase{"FallSlow", 1, true, 0, 0, 0, FRAME_FALL_SLOW},
                                           FrameCase{"DeadGround", 0, false, 0, 0, 0, FRAME_DEAD_GROUND},
                                           FrameCase{"DeadGroundShifted", 0, false, 1, 0, 0, FRAME_DEAD_GROUND_SHIFTED},
                                           FrameCase{"DeadAir", 0, true, 1, 0, 0, FRAME_DEAD_AIR}),
                         [](const auto& info) { return std::string(info.param.name); });

// Columns 12 to 15 cover x 192 to 255, which takes in the player's box at 213 to 218. He is
// neither pushed out nor moved, and being stuck must not count as standing, which would arm the
// jump.
TEST_F(MovementTest, OverlappingSolidTilesLeavesTheAirJumpDisarmed) {
    StandOnFloor(200);
    FillTiles(0, 12, FLOOR_ROW - 2, 4, 2, TILE_DIRT);  // the player's body is inside dirt
    Frames(5);
    EXPECT_EQ(air_jump_ready, 0);
    EXPECT_EQ(player_x, 200);
    EXPECT_EQ(player_y, FLOOR_Y);
}

// Increments and the friction divisor are applied in double precision, each
// result stored back into the float velocity.
class VelocityPrecisionTest : public MovementTest, public ::testing::WithParamInterface<uint8_t> {};

TEST_P(VelocityPrecisionTest, GravityAccumulatesInDoubleStoredAsFloat) {
    current_plane = GetParam();
    player_x = 200;
    player_y = 100;
    player_vy = 0;
    const double gravity = GetParam() == 1 ? 0.009 : 0.015;
    float expected = 0;
    for (int frame = 0; frame < 60; ++frame) {
        GameFrame();
        expected = float(double(expected) + gravity);
        // Exact equality is intended, since a float sum can differ in its last bit. The test stops
        // at the first mismatch because later frames build on it.
        ASSERT_EQ(player_vy, expected) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Planes, VelocityPrecisionTest, ::testing::Values(0, 1));

// Rounding to float after each of the ten divisions is part of the result; one division by 1.1 to
// the tenth power could end on a different float.
TEST_F(MovementTest, FrictionDividesTenTimesInDoubleStoredAsFloat) {
    StandOnFloor(200);
    float expected = 0.2f;
    player_vx = expected;
    for (int frame = 0; frame < 3; ++frame) {
        GameFrame();
        for (int i = 0; i < 10; ++i) expected = float(double(expected) / 1.1);
        ASSERT_EQ(player_vx, expected) << "frame " << frame;
    }
}

struct AccelerationCase {
    int key;
    float start;
    double step;
};

static void PrintTo(const AccelerationCase& c, std::ostream* os) { *os << "key " << c.key << " from " << c.start; }
class AccelerationPrecisionTest : public MovementTest, public ::testing::WithParamInterface<AccelerationCase> {};

// Turning round from full speed crosses zero, where float and double sums part.
TEST_P(AccelerationPrecisionTest, AccelerationAddsInDoubleStoredAsFloat) {
    StandOnFloor(200);
    float expected = GetParam().start;
    player_vx = expected;
    Press(GetParam().key);
    // Nine steps take 0.2 to about -0.07, or the reverse, so the speed cap never interferes.
    // Friction must stay out too while a key is held, or the plain sum would not match.
    for (int frame = 0; frame < 9; ++frame) {
        GameFrame();
        expected = float(double(expected) + GetParam().step);
        ASSERT_EQ(player_vx, expected) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, AccelerationPrecisionTest,
                         ::testing::Values(AccelerationCase{SDL_SCANCODE_LEFT, 0.2f, -0.03},
                                           AccelerationCase{SDL_SCANCODE_RIGHT, -0.2f, 0.03}));
