/*
 * Checks the energy meter: draining in the shifted plane, refilling at home, and the bar, aura and
 * sounds that go with it. The tests set globals such as energy, current_plane and player_alive,
 * run whole game frames, then read the globals, the queued quads and the recorded plays. The aura
 * tests call DrawAura directly, so their queue holds nothing else.
 */
#include "game/energy.h"

#include <vector>

#include "tests/unit/game_fixture.h"

using namespace game_fixture;

// The ring is held; the pursuer stays asleep for the length of every test.
class EnergyTest : public GameTest {
protected:
    // The base set-up must come first, because it resets the play values that the lines after it
    // change.
    void SetUp() override {
        GameTest::SetUp();
        StandOnFloor(200);
        has_ring = 1;
        pursuer_timer = -100000;
    }
    // The release is queued after the frame, so the next poll meets it before any further press.
    // Two calls in a row therefore count as two separate presses.
    void ShiftFrame() {
        Press(SDL_SCANCODE_Z);
        GameFrame();
        Release(SDL_SCANCODE_Z);
    }
};

const QueueQuad* BarFill() { return FindQuadFrom(ENERGY_BAR_FILL); }
const QueueQuad* BarFrame() { return FindQuadFrom(ENERGY_BAR_FRAME); }
// Vertices 0 and 2 are opposite corners of the quad.
float Width(const QueueQuad* quad) { return quad->vertices[2].vpos[0] - quad->vertices[0].vpos[0]; }

struct ShiftCase {
    const char* name;
    uint8_t ring;
    uint8_t alive;
    // Also serves as the expected number of shift sounds, since a successful shift from plane 0
    // plays one.
    uint8_t plane_after;
};

static void PrintTo(const ShiftCase& c, std::ostream* os) { *os << c.name; }
class ShiftTest : public EnergyTest, public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(ShiftTest, ZShiftsOnlyWithTheRingWhileAlive) {
    has_ring = GetParam().ring;
    player_alive = GetParam().alive;
    // Both flags must agree, or the dead case would look like a death that has just happened.
    alive_last_frame = player_alive;
    ShiftFrame();
    EXPECT_EQ(current_plane, GetParam().plane_after);
    EXPECT_EQ(Plays("shift"), GetParam().plane_after);
    EXPECT_EQ(Plays("shiftback"), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShiftTest,
                         ::testing::Values(ShiftCase{"WithRing", 1, 1, 1}, ShiftCase{"WithoutRing", 0, 1, 0},
                                           ShiftCase{"Dead", 1, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnergyTest, ShiftingBackPlaysTheShiftBackSound) {
    ShiftFrame();
    ShiftFrame();
    EXPECT_EQ(current_plane, 0);
    EXPECT_EQ(Plays("shift"), 1);
    EXPECT_EQ(Plays("shiftback"), 1);
}

TEST_F(EnergyTest, ShiftedPlaneDrainsBlipsAndExhausts) {
    ShiftFrame();
    EXPECT_EQ(energy, 1920);
    EXPECT_EQ(BarFill(), nullptr) << "a full meter is hidden";
    GameFrame();
    EXPECT_EQ(energy, 1919);
    ASSERT_NE(BarFill(), nullptr);
    // The bar is a tenth of the energy, rounded down: 1919 gives 191, against a frame of 192 for
    // the full 1920.
    EXPECT_EQ(Width(BarFill()), 191);
    EXPECT_EQ(Width(BarFrame()), 192);

    std::vector<int> blips_at;
    size_t blips = 0;
    // Starts at 1 for the frame that already took the energy to 1919. Frame 1920 reaches 0 and the
    // player dies in frame 1921; the limit of 3000 ends the loop if no death comes.
    int frames = 1;
    while (player_alive && frames < 3000) {
        GameFrame();
        ++frames;
        if (size_t(Plays("blip")) != blips) {
            blips = Plays("blip");
            blips_at.push_back(energy);
        }
    }
    EXPECT_EQ(frames, 1921);
    EXPECT_EQ(blips_at, (std::vector<int>{500, 400, 300, 200, 100, 0}));
    EXPECT_EQ(energy, 0);
    EXPECT_EQ(Plays("burn"), 1) << "in the frame of the death";
    ASSERT_NE(BarFrame(), nullptr);
    // An empty meter still queues its fill, with zero width.
    EXPECT_EQ(Width(BarFill()), 0);

    Frames(100);
    EXPECT_EQ(energy, 0);
    EXPECT_EQ(Plays("blip"), 6);
    EXPECT_EQ(Plays("burn"), 1);
}

TEST_F(EnergyTest, HomePlaneRefillsUpToTheFullHiddenMeter) {
    // Starts at 1917, so three frames fill the meter and a fourth shows that it stops at the
    // maximum.
    energy = ENERGY_MAX - 3;
    GameFrame();
    EXPECT_EQ(energy, 1918);
    EXPECT_NE(BarFill(), nullptr);
    Frames(2);
    EXPECT_EQ(energy, 1920);
    EXPECT_EQ(BarFill(), nullptr);
    EXPECT_EQ(BarFrame(), nullptr);
    EXPECT_NE(FindQuadFrom(EnergyIcon(0)), nullptr) << "the icon stays";
    GameFrame();
    EXPECT_EQ(energy, 1920);
}

TEST_F(EnergyTest, NoRefillWhileInsideSolidGround) {
    energy = 1000;
    // The dirt covers columns 12 to 15 and the two rows above the floor, enclosing the whole
    // player.
    FillTiles(0, 12, FLOOR_ROW - 2, 4, 2, TILE_DIRT);
    Frames(5);
    EXPECT_EQ(energy, 1000);
    FillTiles(0, 12, FLOOR_ROW - 2, 4, 2, TILE_EMPTY);
    Frames(5);
    EXPECT_EQ(energy, 1005);
}

TEST_F(EnergyTest, DeadPlayerKeepsRefillingAtHome) {
    energy = 1000;
    player_alive = 0;
    alive_last_frame = 0;
    Frames(10);
    EXPECT_EQ(energy, 1010);
}

TEST_F(EnergyTest, DeathInTheHomePlaneIsSilent) {
    GameFrame();
    Press(SDL_SCANCODE_Q);
    GameFrame();
    Frames(3);
    EXPECT_EQ(player_alive, 0);
    EXPECT_EQ(Plays("burn"), 0);
}

// Unlike death by exhaustion, whose burn sounds in the same frame, death on a hazard is heard one
// frame later. The hazard row is 40 columns wide, so the player lands on it wherever the frame
// moves him.
TEST_F(EnergyTest, EveryDeathInTheShiftedPlaneBurnsOnce) {
    ShiftFrame();
    FillTiles(1, 0, FLOOR_ROW - 1, 40, 1, TILE_HAZARD);
    GameFrame();
    EXPECT_EQ(player_alive, 0);
    EXPECT_EQ(Plays("burn"), 0) << "heard from the next frame on";
    Frames(5);
    EXPECT_EQ(Plays("burn"), 1);
}

struct AuraCase {
    int32_t energy;
    float alpha;
};

static void PrintTo(const AuraCase& c, std::ostream* os) { *os << "energy " << c.energy; }
class AuraTest : public EnergyTest, public ::testing::WithParamInterface<AuraCase> {};

TEST_P(AuraTest, AuraFadesWithTheEnergyLeft) {
    current_plane = 1;
    energy = GetParam().energy;
    DrawAura();
    ASSERT_EQ(queued_quads, 1);
    const QueueQuad& aura = fake_gl::Quad(0);
    EXPECT_EQ(aura.vertices[0].vpos[0], 360);
    EXPECT_EQ(aura.vertices[0].vpos[1], 296);
    EXPECT_EQ(aura.vertices[0].tpos[1], 456);
    EXPECT_FLOAT_EQ(aura.vertices[0].c_mult[3], GetParam().alpha / 255);
}

// Alpha is energy * 255 / 1920, rounded down: 961 gives 127.6 and so 127, while 7 gives 0.9 and so
// 0.
INSTANTIATE_TEST_SUITE_P(Energies, AuraTest,
                         ::testing::Values(AuraCase{1920, 255}, AuraCase{961, 127}, AuraCase{7, 0}));

TEST_F(EnergyTest, NoAuraAtHomeOrWhenDead) {
    DrawAura();
    current_plane = 1;
    player_alive = 0;
    DrawAura();
    EXPECT_EQ(queued_quads, 0);
}
