/*
 * Drives the ending frame by frame and checks what it queues for drawing and which sounds it
 * starts. One test enters it through a game frame, one runs it under the program sequence, and two
 * call StartEnding and EndingFrame directly. They share the game's globals, chiefly ending_frame,
 * the player position and the quad queue, which GameTest resets before each test.
 */
#include "game/ending.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "game/sequence.h"
#include "tests/unit/game_fixture.h"

using namespace game_fixture;

class EndingTest : public GameTest {};

const QueueQuad* ClosingPicture() { return FindQuadFrom(CLOSING_PICTURE); }
const QueueQuad* Ring() { return FindQuadFrom(TileCell(0, TILE_RING)); }

// A 32-pixel player at x 200 spans 200 to 231, so the exit in column 13 (x 208 to 223), in the row
// just above the floor, overlaps it. The false result tells the caller that play is over, and the
// plane, ring and energy are already reset by then.
TEST_F(EndingTest, TouchingTheExitStartsTheEndingInTheHomePlane) {
    StandOnFloor(200);
    has_ring = 1;
    current_plane = 1;
    energy = 5;
    FillTiles(1, 13, FLOOR_ROW - 1, 1, 1, TILE_EXIT);
    EXPECT_FALSE(GameFrame());
    EXPECT_EQ(ending_frame, 0);
    EXPECT_EQ(current_plane, 0);
    EXPECT_EQ(has_ring, 0);
    EXPECT_EQ(energy, ENERGY_MAX);
}

// Run through the program sequence, which stays in the ending for good: a Tab
// there restarts nothing.
TEST_F(EndingTest, SoundsAtTheirFramesAndTheClosingPictureFadesIn) {
    player_x = 200;
    StartEnding();
    current_stage = STAGE_ENDING;
    std::vector<std::pair<int, std::string>> sounds;
    for (int k = 0; k <= 1600; ++k) {
        if (k % 100 == 3) Press(SDL_SCANCODE_TAB);
        if (k % 100 == 4) Release(SDL_SCANCODE_TAB);
        // Plays recorded beyond this count were started by frame k, which is how each sound gets
        // its frame number.
        const size_t before = fake_mix::plays.size();
        SequenceFrame();
        ASSERT_EQ(current_stage, STAGE_ENDING) << k;
        EXPECT_EQ(ending_frame, std::min(k + 1, ENDING_LAST_FRAME)) << k;
        for (size_t i = before; i < fake_mix::plays.size(); ++i)
            sounds.push_back({k, fake_mix::PathOf(fake_mix::plays[i].chunk)});
        const QueueQuad* picture = ClosingPicture();
        EXPECT_EQ(picture != nullptr, k >= 1300) << k;
        if (k == 1300) {
            EXPECT_EQ(picture->vertices[0].c_mult[3], 0);
        }
        // The fade lasts 255 frames, from alpha 0 at 1300 to full at 1555.
        if (k == 1555) {
            EXPECT_EQ(picture->vertices[0].c_mult[3], 1);
        }
        if (k == 1099) {
            EXPECT_NE(Ring(), nullptr);
        }
        if (k == 1100) {
            EXPECT_EQ(Ring(), nullptr);
        }
    }
    const std::vector<std::pair<int, std::string>> expected = {{200, "audio/tp1.wav"},
                                                               {300, "audio/tp2.wav"},
                                                               {400, "audio/roar.wav"},
                                                               {1100, "audio/pickring.wav"},
                                                               {1200, "audio/tp1.wav"}};
    EXPECT_EQ(sounds, expected);
    EXPECT_EQ(player_x, 200) << "Tab restarts nothing";
}

TEST_F(EndingTest, ClosingPictureStaysForGood) {
    StartEnding();
    // The bound is inclusive, so the last frame has itself been drawn before its queue is copied.
    // The copy is needed because later frames write to the same buffer.
    for (int k = 0; k <= ENDING_LAST_FRAME; ++k) EndingFrame();
    const std::vector<uint8_t> last(fake_gl::queue_buffer.begin(),
                                    fake_gl::queue_buffer.begin() + queued_quads * sizeof(QueueQuad));
    for (int k = 0; k < 300; ++k) EndingFrame();
    ASSERT_EQ(size_t(queued_quads) * sizeof(QueueQuad), last.size());
    EXPECT_EQ(std::memcmp(fake_gl::queue_buffer.data(), last.data(), last.size()), 0);
    EXPECT_EQ(ending_frame, ENDING_LAST_FRAME);
}

TEST_F(EndingTest, PursuerTakesItsOwnPlaceThenArrivesBesideThePlayer) {
    player_x = 3000;
    player_y = 400;
    pursuer_x = 1016.75f;
    pursuer_y = 448.0f;
    StartEnding();
    for (int k = 0; k < 300; ++k) EndingFrame();
    // World positions are drawn relative to the player, who sits at (368, 304) on screen. The
    // fraction of 1016.75 is dropped, giving x -1632 and y 344, well off the left edge but still
    // queued.
    const QueueQuad* distant = FindQuadAtScreen(1016 + 368 - 3000 - 16, 448 + 304 - 400 - 8, 48, 48);
    ASSERT_NE(distant, nullptr);
    EXPECT_EQ(distant->vertices[0].tpos[0], 240) << "faces the player on its right";
    // The 300 calls above drew frames 0 to 299, so this one draws frame 300.
    EndingFrame();
    EXPECT_EQ(FindQuadAtScreen(1016 + 368 - 3000 - 16, 448 + 304 - 400 - 8, 48, 48), nullptr);
    const QueueQuad* arrived = FindQuadAtScreen(368 + 60, 304 - 10, 48, 48);
    ASSERT_NE(arrived, nullptr);
    EXPECT_EQ(arrived->vertices[0].c_mult[3], 0) << "fades in from frame 300";
}
