/*
 * Runs whole game frames over tiles laid by hand and checks what the player's body and feet do to
 * doors, crumbling floor, the ring, hazards and the exit. A test stands the player somewhere,
 * writes tiles and game globals, calls GameFrame(), then reads back the tiles, the globals and the
 * sounds recorded in fake_mix::plays. Sound counts add up over a test, so a second frame with an
 * unchanged count proves that nothing was played again. LevelTest repeats the checks on the
 * built-in map, where Place() moves the player from spot to spot.
 */
#include "game/interactions.h"

#include "tests/unit/game_fixture.h"

using namespace game_fixture;

class InteractionsTest : public GameTest {};

// Column and rows of the cells the body's middle column (x + 16) touches.
constexpr int BODY_COLUMN = (200 + 16) / 16;
// For a body at y 432 this gives (432 + 12) / 16 = 27, and the lower row gives (432 + 20) / 16 =
// 28: two neighbouring cells, as tall as a door.
constexpr int UPPER_ROW = (FLOOR_Y + 12) / 16;
constexpr int LOWER_ROW = (FLOOR_Y + 20) / 16;

struct DoorCase {
    const char* name;
    uint8_t alive;
    // True closes the upper and the lower cell, false the lower one alone. The upper cell alone
    // has its own test below.
    bool two_cells;
    // Total plays after the first frame and again after the second. A door of two cells still
    // counts as 1.
    int sounds;
};

// GoogleTest finds this by argument lookup when it prints a parameter. Without it, a failure would
// show the struct as raw bytes.
static void PrintTo(const DoorCase& c, std::ostream* os) { *os << c.name; }
// WithParamInterface adds only GetParam(). TestWithParam would bring in a second testing::Test
// base beside the one the fixture already has.
class DoorTest : public InteractionsTest, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(DoorTest, TouchedDoorCellsOpenWithOneSound) {
    StandOnFloor(200);
    const DoorCase& c = GetParam();
    player_alive = c.alive;
    // Set to the same value as player_alive, so the frame under test sees no change between living
    // and dead.
    alive_last_frame = c.alive;
    FillTiles(0, BODY_COLUMN, LOWER_ROW, 1, 1, TILE_DOOR_CLOSED);
    if (c.two_cells) FillTiles(0, BODY_COLUMN, UPPER_ROW, 1, 1, TILE_DOOR_CLOSED);
    GameFrame();
    const uint8_t expected = c.alive ? TILE_DOOR_OPEN : TILE_DOOR_CLOSED;
    EXPECT_EQ(Tile(0, BODY_COLUMN, LOWER_ROW), expected);
    if (c.two_cells) {
        EXPECT_EQ(Tile(0, BODY_COLUMN, UPPER_ROW), expected);
    }
    EXPECT_EQ(Plays("door"), c.sounds);
    // The full list is as long as the door count, so no other sound was played either.
    EXPECT_EQ(int(fake_mix::plays.size()), c.sounds);
    GameFrame();
    EXPECT_EQ(Plays("door"), c.sounds) << "an open door stays quiet";
}

INSTANTIATE_TEST_SUITE_P(Cases, DoorTest,
                         ::testing::Values(DoorCase{"TwoCells", 1, true, 1}, DoorCase{"OneCell", 1, false, 1},
                                           DoorCase{"Dead", 0, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InteractionsTest, UpperDoorCellAloneOpensToo) {
    StandOnFloor(200);
    FillTiles(0, BODY_COLUMN, UPPER_ROW, 1, 1, TILE_DOOR_CLOSED);
    GameFrame();
    EXPECT_EQ(Tile(0, BODY_COLUMN, UPPER_ROW), TILE_DOOR_OPEN);
    EXPECT_EQ(Plays("door"), 1);
}

// The parameter is the value of player_alive. No expectation depends on it: a dead body must break
// the floor just as a living one does.
class CrumbleTest : public InteractionsTest, public ::testing::WithParamInterface<uint8_t> {};

// At x 303 the left foot (x + 13) stands on column 19, the right one (x + 18) on column 20.
TEST_P(CrumbleTest, EachFootBreaksItsCellOneFrameApart) {
    StandOnFloor(303);
    player_alive = GetParam();
    alive_last_frame = GetParam();
    FillTiles(0, 19, FLOOR_ROW, 2, 1, TILE_CRUMBLE);
    GameFrame();
    EXPECT_EQ(Tile(0, 19, FLOOR_ROW), TILE_RUBBLE);
    // One cell breaks per frame, the left foot's first, so the right one must still be whole here.
    EXPECT_EQ(Tile(0, 20, FLOOR_ROW), TILE_CRUMBLE);
    EXPECT_EQ(Plays("break"), 1);
    GameFrame();
    EXPECT_EQ(Tile(0, 20, FLOOR_ROW), TILE_RUBBLE);
    EXPECT_EQ(Plays("break"), 2);
    EXPECT_EQ(fake_mix::plays.back().left, 48);
    Frames(10);
    EXPECT_GT(player_y, FLOOR_Y) << "falls through the rubble";
    EXPECT_EQ(Plays("break"), 2);
}

INSTANTIATE_TEST_SUITE_P(AliveOrDead, CrumbleTest, ::testing::Values(1, 0));

TEST_F(InteractionsTest, CrumbleInTheOtherPlaneIsUntouched) {
    StandOnFloor(200);
    // At x 200 both feet, at 213 and 218, fall in column 13, so only the plane keeps this cell
    // from breaking.
    FillTiles(1, 13, FLOOR_ROW, 1, 1, TILE_CRUMBLE);
    Frames(3);
    EXPECT_EQ(Tile(1, 13, FLOOR_ROW), TILE_CRUMBLE);
    EXPECT_EQ(Plays("break"), 0);
}

struct RingCase {
    const char* name;
    uint8_t alive;
    // The plane the player is in. The ring itself is laid in plane 0 in every case.
    uint8_t plane;
    bool down;
    bool picked;
};

static void PrintTo(const RingCase& c, std::ostream* os) { *os << c.name; }
class RingTest : public InteractionsTest, public ::testing::WithParamInterface<RingCase> {};

TEST_P(RingTest, DownOverTheRingPicksItUpAndSaves) {
    const RingCase& c = GetParam();
    StandOnFloor(200);
    player_alive = c.alive;
    alive_last_frame = c.alive;
    current_plane = c.plane;
    // Differs from the 1920 expected after the pick-up, so a refill that did not happen would
    // show.
    energy = 700;
    // A half is exact in a float, so the saved copy can be compared with EXPECT_EQ.
    pursuer_x = 1234.5f;
    FillTiles(0, BODY_COLUMN, LOWER_ROW, 1, 1, TILE_RING);
    if (c.down) Press(SDL_SCANCODE_DOWN);
    GameFrame();
    EXPECT_EQ(has_ring, c.picked ? 1 : 0);
    EXPECT_EQ(Tile(0, BODY_COLUMN, LOWER_ROW), c.picked ? TILE_EMPTY : TILE_RING);
    EXPECT_EQ(Plays("pickring"), c.picked ? 1 : 0);
    EXPECT_EQ(game_save.has_ring, c.picked ? 1 : 0);
    // The checks below describe the message, the refill and the save, which only a pick-up brings
    // about.
    if (!c.picked) return;
    EXPECT_EQ(fake_mix::plays.back().left, 48);
    EXPECT_EQ(message_index, MESSAGE_RING);
    EXPECT_EQ(message_timer, 200);
    EXPECT_EQ(energy, 1920);
    // The save holds the refilled value, not 700, so the refill has to come before the save is
    // written.
    EXPECT_EQ(game_save.energy, 1920);
    EXPECT_EQ(game_save.player_x, player_x);
    EXPECT_EQ(game_save.player_y, player_y);
    EXPECT_EQ(game_save.plane, 0);
    EXPECT_EQ(game_save.pursuer_x, 1234.5f);
    EXPECT_EQ(game_save.pursuer_timer, -150);
}

INSTANTIATE_TEST_SUITE_P(Cases, RingTest,
                         ::testing::Values(RingCase{"Picked", 1, 0, true, true},
                                           RingCase{"WithoutDown", 1, 0, false, false},
                                           RingCase{"Dead", 0, 0, true, false},
                                           RingCase{"OtherPlane", 1, 1, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BodyTileCase {
    const char* name;
    uint8_t tile;
    uint8_t alive;
    bool alive_after;
    // True where GameFrame() must return false, which is how a frame reports the end of the game.
    bool ending;
};

static void PrintTo(const BodyTileCase& c, std::ostream* os) { *os << c.name; }
class BodyTileTest : public InteractionsTest, public ::testing::WithParamInterface<BodyTileCase> {};

TEST_P(BodyTileTest, HazardsKillAndTheExitEnds) {
    const BodyTileCase& c = GetParam();
    StandOnFloor(200);
    player_alive = c.alive;
    alive_last_frame = c.alive;
    // This probe is 24 pixels below the body's top: at y 432 it is row 456 / 16 = 28.
    FillTiles(0, BODY_COLUMN, (FLOOR_Y + 24) / 16, 1, 1, c.tile);
    EXPECT_EQ(GameFrame(), !c.ending);
    // The exit ends the game for a dead player too, but does not bring him back to life.
    EXPECT_EQ(player_alive, c.alive_after ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, BodyTileTest,
                         ::testing::Values(BodyTileCase{"Hazard", TILE_HAZARD, 1, false, false},
                                           BodyTileCase{"Hazard2", TILE_HAZARD_2, 1, false, false},
                                           BodyTileCase{"HazardWhileDead", TILE_HAZARD, 0, false, false},
                                           BodyTileCase{"Exit", TILE_EXIT, 1, true, true},
                                           BodyTileCase{"ExitWhileDead", TILE_EXIT, 0, false, true},
                                           BodyTileCase{"Plain", TILE_WALL_BACK, 1, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InteractionsTest, HazardDeathShowsTheDeadFrameFromTheNextFrame) {
    StandOnFloor(200);
    FillTiles(0, BODY_COLUMN, (FLOOR_Y + 24) / 16, 1, 1, TILE_HAZARD);
    GameFrame();
    EXPECT_EQ(player_alive, 0);
    // The hazard has already killed the player, yet this frame still draws the living picture; the
    // dead one, 12, follows a frame later.
    EXPECT_EQ(DrawnPlayerFrame(), 0);
    GameFrame();
    EXPECT_EQ(DrawnPlayerFrame(), 12);
}

// The same interactions where the built-in level puts them.
class LevelTest : public InteractionsTest {
protected:
    void SetUp() override {
        InteractionsTest::SetUp();
        ParseLevelMaps();
    }
    // Clears the speed as well, so that a fall or walk from an earlier step of the same test does
    // not carry over to the new spot.
    void Place(int x, int y) {
        player_x = x;
        player_y = y;
        player_vx = 0;
        player_vy = 0;
    }
};

// The body's middle is at (1045 + 16) / 16 = column 66 and its lower probe at (448 + 20) / 16 =
// row 29, which is the ring's cell.
TEST_F(LevelTest, RingBesideTheAnimatedTileIsPickedUpFromTheRocks) {
    Place(1045, 448);
    Press(SDL_SCANCODE_DOWN);
    GameFrame();
    EXPECT_EQ(player_y, 448) << "stands on the rocks";
    EXPECT_EQ(has_ring, 1);
    EXPECT_EQ(Tile(0, 66, 29), TILE_EMPTY);
}

TEST_F(LevelTest, WalkingIntoTheFirstBuildingOpensItsDoorWithOneSound) {
    Place(2080, 432);
    Press(SDL_SCANCODE_RIGHT);
    Frames(60);
    EXPECT_EQ(player_y, 432);
    // Door column 133 covers x 2128 to 2143, so the body's middle has gone right through it and
    // not just touched it.
    EXPECT_GT(player_x + 16, 2143);
    EXPECT_EQ(Tile(0, 133, 27), TILE_DOOR_OPEN);
    EXPECT_EQ(Tile(0, 133, 28), TILE_DOOR_OPEN);
    EXPECT_EQ(Plays("door"), 1);
}

TEST_F(LevelTest, AutoWalkCarriesThePlayerIntoTheExitOnTheHill) {
    Place(7100, 48);
    // No key is pressed. The count stops a walk that never ends: it would reach 300 and fail the
    // check below.
    int frames = 0;
    while (GameFrame() && frames < 300) ++frames;
    EXPECT_LT(frames, 300);
    EXPECT_EQ((player_x + 16) / 16, 451);
    EXPECT_EQ(player_y, 48);
}

TEST_F(LevelTest, TabPutsBackTheRingAndTheCrumblingFloorButNotTheDoorsOrThePod) {
    Place(1045, 448);
    Press(SDL_SCANCODE_DOWN);
    GameFrame();
    Release(SDL_SCANCODE_DOWN);
    // The set-up steps use ASSERT, because a tile that never changed would make the checks after
    // Tab pass for nothing.
    ASSERT_EQ(Tile(0, 66, 29), TILE_EMPTY);
    // Onto the top plug of the crumbling shaft: it breaks, and the player
    // falls through it and breaks the next one.
    Place(250 * 16, 29 * 16 - 32);
    Frames(60);
    ASSERT_EQ(Tile(0, 250, 29), TILE_RUBBLE);
    ASSERT_EQ(Tile(0, 250, 33), TILE_RUBBLE);
    Place(2080, 432);
    Press(SDL_SCANCODE_RIGHT);
    Frames(60);
    Release(SDL_SCANCODE_RIGHT);
    ASSERT_EQ(Tile(0, 133, 27), TILE_DOOR_OPEN);
    // The intro is not run here, so its two pod tiles are written by hand into the cells where it
    // leaves them.
    FillTiles(0, 135, 23, 1, 1, TILE_POD_LEFT);
    FillTiles(0, 136, 23, 1, 1, TILE_POD_RIGHT);

    Press(SDL_SCANCODE_TAB);
    GameFrame();
    EXPECT_EQ(Tile(0, 66, 29), TILE_RING);
    EXPECT_EQ(Tile(0, 250, 29), TILE_CRUMBLE);
    EXPECT_EQ(Tile(0, 250, 33), TILE_CRUMBLE);
    EXPECT_EQ(Tile(0, 251, 32), TILE_RUBBLE) << "the cave behind the plugs stays";
    EXPECT_EQ(Tile(0, 133, 27), TILE_DOOR_OPEN);
    EXPECT_EQ(Tile(0, 135, 23), TILE_POD_LEFT);
    EXPECT_EQ(Tile(0, 136, 23), TILE_POD_RIGHT);
}
