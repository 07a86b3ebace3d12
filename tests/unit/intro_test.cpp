/*
 * Steps the intro frame by frame through SequenceFrame() and checks when things are drawn and
 * heard, then what it leaves behind for play. SetUp() starts the intro and selects its stage;
 * SequenceFrame() itself moves current_stage on to STAGE_PLAY, which ends the loops. Pod() and
 * Overlay() look through the quads drawn and give null when theirs is absent.
 */
#include "game/intro.h"

#include "game/sequence.h"
#include "tests/unit/game_fixture.h"

using namespace game_fixture;

class IntroTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        StartIntro();
        current_stage = STAGE_INTRO;
    }
};

const QueueQuad* Pod() { return FindQuadFrom(POD); }
// The overlay is the only quad whose atlas rectangle has no size.
const QueueQuad* Overlay() {
    const QueueQuad* quad = FindQuadByAtlas(0.5f, 512.5f);
    // Vertex 2 having the same left edge as the rectangle means zero width, which tells the
    // overlay from a tile drawn from that atlas corner.
    return quad && quad->vertices[2].tpos[0] == 0.5f ? quad : nullptr;
}

// Run through the program sequence, which reads no key until play begins: a
// Tab neither restarts nor lengthens the intro.
TEST_F(IntroTest, TimelineOfFadePodAndLandingSound) {
    int frames = 0, first_pod = 0, last_pod = 0, last_overlay = 0, landing = 0;
    // The limit makes an intro that never ends fail the frame count instead of hanging.
    while (current_stage == STAGE_INTRO && frames < 1000) {
        if (frames % 50 == 7) Press(SDL_SCANCODE_TAB);
        if (frames % 50 == 8) Release(SDL_SCANCODE_TAB);
        SequenceFrame();
        ++frames;
        if (current_stage == STAGE_INTRO) {
            EXPECT_EQ(message_timer, 0) << frames;
        }
        if (Overlay()) last_overlay = frames;
        if (frames == 1) {
            // The alpha goes from 252 here to 2 at frame 101, an average of 2.5 per frame.
            EXPECT_FLOAT_EQ(Overlay()->vertices[0].c_off[3], 252.0f / 255);
        }
        if (frames == 101) {
            EXPECT_FLOAT_EQ(Overlay()->vertices[0].c_off[3], 2.0f / 255);
        }
        if (const QueueQuad* pod = Pod()) {
            if (!first_pod) {
                first_pod = frames;
                EXPECT_EQ(pod->vertices[0].vpos[0], 768);
                EXPECT_EQ(pod->vertices[0].vpos[1], -5);
            }
            last_pod = frames;
            if (frames == 551) {
                // From frame 151 to 551 the pod moves from 768 to -832 and from -5 to 395: 4
                // pixels left and 1 down per frame.
                EXPECT_EQ(pod->vertices[0].vpos[0], -832);
                EXPECT_EQ(pod->vertices[0].vpos[1], 395);
            }
        }
        if (!landing && Plays("podlanding")) landing = frames;
    }
    EXPECT_EQ(frames, 553);
    EXPECT_EQ(last_overlay, 101);
    EXPECT_EQ(first_pod, 151);
    EXPECT_EQ(last_pod, 551);
    EXPECT_EQ(landing, 452);
    EXPECT_EQ(Plays("podlanding"), 1);
    EXPECT_EQ(int(fake_mix::plays.size()), 1);
    EXPECT_EQ(current_stage, STAGE_PLAY);
    EXPECT_EQ(player_x, PLAYER_START_X);
    EXPECT_EQ(message_index, MESSAGE_START);
}

TEST_F(IntroTest, EndsWithThePodUnderThePlayerAndTheStartMessage) {
    ParseLevelMaps();
    // Kept to show that the pod is written into plane 0 only.
    const uint8_t plane1_cell = Tile(1, 135, 23);
    while (current_stage == STAGE_INTRO) SequenceFrame();
    EXPECT_EQ(Tile(0, 135, 23), TILE_POD_LEFT);
    EXPECT_EQ(Tile(0, 136, 23), TILE_POD_RIGHT);
    EXPECT_EQ(Tile(1, 135, 23), plane1_cell);
    EXPECT_EQ(message_index, MESSAGE_START);
    EXPECT_EQ(message_timer, MESSAGE_FRAMES);

    SequenceFrame();
    EXPECT_NE(FindQuadAtScreen(384, 256, 48, 40), nullptr);
    EXPECT_EQ(FindQuadAtScreen(384, 256, 48, 40)->vertices[0].tpos[0], 48);
    EXPECT_NE(FindQuadFrom(TileCell(0, TILE_POD_LEFT)), nullptr);
}
