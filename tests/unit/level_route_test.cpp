// Plays the built-in level from the start to the exit through the real game
// code, by both ways: a list of legs, each holding a direction, jumping where
// it says, until the player stands where the leg ends. A map change that closes the
// way (a wall where a jump lands, a ledge out of reach, a shift point that
// is solid in the other plane) makes a leg fail.
#include <climits>
#include <vector>

#include "game/movement.h"
#include "tests/unit/game_fixture.h"

namespace {

using namespace game_fixture;

// LANDED_AT_Y: standing at exactly this height; LANDED_ABOVE_Y: at it or higher.
enum Until { X_AT_LEAST, X_AT_MOST, LANDED_AT_Y, LANDED_ABOVE_Y, FRAMES };

struct Leg {
    const char* name;
    int dir;         // -1 Left, 0 none, +1 Right
    int jump_x;      // jump from the ground once x passes this (INT_MIN: at once, INT_MAX: never)
    bool air_jump;   // jump again at the top of the first jump
    int steer_after; // frames after the take-off before the direction is held
    int stop_x;      // the direction is let go once x passes this
    Until until;
    int value;
    int tap;         // key tapped when the leg ends, 0 for none
    bool shift_in_air;  // Z in the frame after the take-off
};

constexpr int NOW = INT_MIN;
constexpr int NEVER = INT_MAX;

// Both ways share the start, the ring and the first pit...
const Leg to_the_bank[] = {
    {"down through the gap in the upper floor", +1, NEVER, false, 0, NEVER, LANDED_AT_Y, 432, 0, false},
    {"out of the left door to the ring", -1, NEVER, false, 0, NOW, X_AT_MOST, 1050, 0, false},
    {"stand over the ring", +0, NEVER, false, 0, NEVER, FRAMES, 20, SCANCODE_DOWN, false},
    {"out of the hollow", +1, NOW, false, 0, NEVER, LANDED_AT_Y, 432, 0, false},
    {"through the house, under the tree", +1, NEVER, false, 0, NEVER, X_AT_LEAST, 3370, 0, false},
    {"onto the first pillar", +1, 3380, false, 0, NEVER, LANDED_AT_Y, 432, 0, false},
    {"onto the second pillar", +1, 3490, false, 0, NEVER, LANDED_AT_Y, 432, 0, false},
    {"onto the third pillar", +1, 3602, false, 0, NEVER, LANDED_AT_Y, 432, 0, false},
    {"onto the bank", +1, 3720, false, 0, NEVER, LANDED_AT_Y, 400, 0, false},
};

// ...then either go down through the caves, past the second checkpoint...
const Leg through_the_caves[] = {
    {"down the crumbling shaft", +1, NEVER, false, 0, NEVER, LANDED_AT_Y, 736, 0, false},
    {"through the tunnel and the passage", +1, NEVER, false, 0, NEVER, X_AT_LEAST, 5528, 0, false},
    {"onto the step by shaft B", +1, 5520, false, 0, NEVER, LANDED_AT_Y, 736, 0, false},
    {"into shaft B", +1, NEVER, false, 0, 5668, X_AT_LEAST, 5668, 0, false},
    {"ledge 45", +1, NOW, false, 8, 5686, LANDED_AT_Y, 688, 0, false},
    {"ledge 42", -1, NOW, false, 8, 5676, LANDED_AT_Y, 640, 0, false},
    {"ledge 39", +1, NOW, false, 8, 5686, LANDED_AT_Y, 592, 0, false},
    {"ledge 36", -1, NOW, false, 8, 5676, LANDED_AT_Y, 544, 0, false},
    {"ledge 33", +1, NOW, false, 8, 5686, LANDED_AT_Y, 496, 0, false},
    {"ledge 30", -1, NOW, false, 8, 5676, LANDED_AT_Y, 448, 0, false},
    {"out of shaft B onto the low branch", +1, NOW, false, 0, 5736, LANDED_AT_Y, 400, 0, false},
};

// ...or stay on the surface: over the post, across the big pit's stepping
// stones and through the ruins, without a checkpoint.
const Leg over_the_surface[] = {
    {"over the post by the notch", +1, 3960, true, 0, NEVER, LANDED_AT_Y, 432, 0, false},
    {"onto the first stone", +1, 4200, false, 0, NEVER, LANDED_AT_Y, 448, 0, false},
    {"onto the second stone", +1, 4320, false, 0, NEVER, LANDED_AT_Y, 448, 0, false},
    {"onto the far edge", +1, 4450, false, 0, NEVER, LANDED_AT_Y, 432, 0, false},
    {"through the ruins", +1, NEVER, false, 0, NEVER, X_AT_LEAST, 5550, 0, false},
    {"over the shaft onto the low branch", +1, 5560, true, 0, 5740, LANDED_AT_Y, 400, 0, false},
};

// Both end over the tree crown, the floating island and the hill.
const Leg crown_to_exit[] = {
    {"onto the crown", +1, NOW, false, 12, 5790, LANDED_AT_Y, 352, 0, false},
    {"shift in mid-jump, fly to the island", +1, NOW, true, 0, NEVER, LANDED_ABOVE_Y, 240, 0, true},
    {"along the island", +1, NEVER, false, 0, NEVER, X_AT_LEAST, 6600, 0, false},
    {"onto ledge E", +1, NOW, true, 0, 6800, LANDED_AT_Y, 112, 0, false},
    {"the top ledge", +1, NOW, false, 10, 6860, LANDED_AT_Y, 48, SCANCODE_Z, false},
    {"on to the exit", +1, NEVER, false, 0, NEVER, FRAMES, 600, 0, false},
};

template <size_t N>
void Append(std::vector<Leg>& legs, const Leg (&part)[N]) {
    legs.insert(legs.end(), part, part + N);
}

struct Route {
    const char* name;
    std::vector<Leg> legs;
    int checkpoints;  // checkpoint_index at the end
};

void PrintTo(const Route& c, std::ostream* os) { *os << c.name; }

std::vector<Route> Routes() {
    Route caves{"caves", {}, 3}, surface{"surface", {}, 1};
    Append(caves.legs, to_the_bank);
    Append(caves.legs, through_the_caves);
    Append(caves.legs, crown_to_exit);
    Append(surface.legs, to_the_bank);
    Append(surface.legs, over_the_surface);
    Append(surface.legs, crown_to_exit);
    return {caves, surface};
}


class LevelRouteTest : public GameTest, public ::testing::WithParamInterface<Route> {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        ParseLevelMaps();
        RestartGame();
    }

    int held = 0;
    void Hold(int dir) {
        const int key = dir < 0 ? SCANCODE_LEFT : dir > 0 ? SCANCODE_RIGHT : 0;
        if (key == held) return;
        if (held) Release(held);
        if (key) Press(key);
        held = key;
    }

    int tapped = 0;
    // The key goes down for one frame; the press counts in that frame.
    bool Frame(int tap) {
        if (tapped) Release(tapped);
        tapped = tap;
        if (tap) Press(tap);
        return GameFrame();
    }
};

TEST_P(LevelRouteTest, ReachesTheExit) {
    bool ended = false;
    for (const Leg& leg : GetParam().legs) {
        bool jumped = leg.jump_x == NEVER, air_jumped = !leg.air_jump, done = false;
        int since_jump = 0;
        for (int frame = 0; frame < 3000 && !done && !ended; ++frame) {
            const bool on_ground = PlayerHitsSolid(0, 1);
            int tap = 0;
            if (!jumped && on_ground &&
                (leg.jump_x == NOW || (leg.dir > 0 ? player_x >= leg.jump_x : player_x <= leg.jump_x))) {
                tap = SCANCODE_UP;
                jumped = true;
            } else if (jumped && !air_jumped && leg.jump_x != NEVER && !on_ground && player_vy >= 0) {
                tap = SCANCODE_UP;
                air_jumped = true;
            }
            if (jumped && leg.jump_x != NEVER) ++since_jump;
            if (leg.shift_in_air && since_jump == 2) tap = SCANCODE_Z;
            const bool past_stop = leg.dir > 0 ? player_x >= leg.stop_x : player_x <= leg.stop_x;
            Hold((since_jump > 0 && since_jump <= leg.steer_after) || past_stop ? 0 : leg.dir);
            ended = !Frame(tap);
            ASSERT_TRUE(ended || player_alive)
                << leg.name << ": died at (" << player_x << ", " << player_y << "), pursuer at ("
                << pursuer_x << ", " << pursuer_y << ")";
            const bool landed = PlayerHitsSolid(0, 1) && (leg.jump_x == NEVER || since_jump > 2);
            switch (leg.until) {
                case X_AT_LEAST: done = player_x >= leg.value; break;
                case X_AT_MOST: done = player_x <= leg.value; break;
                case LANDED_AT_Y: done = landed && player_y == leg.value; break;
                case LANDED_ABOVE_Y: done = landed && player_y <= leg.value; break;
                case FRAMES: done = frame + 1 >= leg.value; break;
            }
        }
        if (ended) break;
        ASSERT_TRUE(done) << leg.name << ": stuck at (" << player_x << ", " << player_y << "), plane "
                          << int(current_plane);
        if (leg.tap) Frame(leg.tap);
        if (leg.tap == SCANCODE_DOWN) {
            EXPECT_EQ(has_ring, 1) << "the ring is where the player stands";
        }
    }
    EXPECT_TRUE(ended) << "the walk ended at (" << player_x << ", " << player_y << ")";
    EXPECT_EQ(checkpoint_index, GetParam().checkpoints);
}

INSTANTIATE_TEST_SUITE_P(Ways, LevelRouteTest, testing::ValuesIn(Routes()),
                         [](const testing::TestParamInfo<Route>& info) { return info.param.name; });

}  // namespace
