/*
 * Drives the title screen frame by frame against the fakes: loading of sounds, fade-in, key press,
 * fade-out and the change to the game. The fixture enters the title once and makes it the current
 * state, after which tests call TitleFrame directly and read the queued quads. TitleFrame returns
 * false while the title goes on and true when it is over. SequenceFrame and TitleState are used
 * where the change of state itself is checked.
 */
#include "game/title.h"

#include <vector>

#include "game/sequence.h"
#include "platform/state_loop.h"
#include "tests/unit/game_fixture.h"

using namespace game_fixture;

class TitleTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        EnterTitle();
        // Cleared so that a track found here later can only have been requested by the frames
        // under test.
        wanted_music = nullptr;
        current_state = TitleState;
    }
};

// The cover is the last quad of every title frame; its fixed opacity is
// its alpha offset.
float CoverAlpha() {
    const QueueQuad& cover = fake_gl::Quad(queued_quads - 1);
    EXPECT_EQ(cover.vertices[2].vpos[0], 768);
    EXPECT_EQ(cover.vertices[2].vpos[1], 512);
    // With a multiplier of 0 the texture's own alpha drops out and the offset alone decides the
    // opacity.
    EXPECT_EQ(cover.vertices[0].c_mult[3], 0);
    return cover.vertices[0].c_off[3];
}

TEST_F(TitleTest, LoadsTheMusicAndEverySoundInOrder) {
    // SetUp has already loaded everything once; without the reset each path would be listed twice.
    fake_mix::Reset();
    EnterTitle();
    const std::vector<std::string> expected = {
        "audio/wind.mp3",       "audio/door.wav",  "audio/dirtstep.wav",  "audio/grassstep.wav",  "audio/solidstep.wav",
        "audio/podlanding.wav", "audio/shift.wav", "audio/shiftback.wav", "audio/checkpoint.wav", "audio/pickring.wav",
        "audio/blip.wav",       "audio/burn.wav",  "audio/break.wav",     "audio/roar.wav",       "audio/roar2.wav",
        "audio/tp1.wav",        "audio/tp2.wav"};
    EXPECT_EQ(fake_mix::loaded_paths, expected);
    EXPECT_STREQ(fake_mix::PathOf(shift_sounds[1]), "audio/shift.wav");
    EXPECT_STREQ(fake_mix::PathOf(shift_sounds[0]), "audio/shiftback.wav");
    EXPECT_STREQ(fake_mix::PathOf(step_sounds[2]), "audio/solidstep.wav");
    EXPECT_STREQ(fake_mix::PathOf(music_wind), "audio/wind.mp3");
}

TEST_F(TitleTest, AMissingSoundEndsTheProgramNamingIt) {
    // The fake is told to fail by path. This sound is the fifteenth of seventeen, so the message
    // must name the right one and not simply the first.
    fake_sdl::failing.insert("audio/roar2.wav");
    EXPECT_EXIT(EnterTitle(), ::testing::ExitedWithCode(1), "Can't load sound file `audio/roar2.wav`.");
}

// A number of frames and the cover's opacity after them, in 255ths. The cover loses 2.5 a frame,
// rounded down: 252 after one frame, 250 after two, 2 after 101 and 0 after 102.
struct FadeCase {
    int frames;
    float cover;
};

static void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.frames << " frames"; }
class TitleFadeTest : public TitleTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(TitleFadeTest, FadesInOverOneHundredAndTwoFramesAndStays) {
    for (int frame = 0; frame < GetParam().frames; ++frame) EXPECT_FALSE(TitleFrame());
    EXPECT_FLOAT_EQ(CoverAlpha(), GetParam().cover / 255);
    EXPECT_EQ(wanted_music, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Frames, TitleFadeTest,
                         ::testing::Values(FadeCase{1, 252}, FadeCase{2, 250}, FadeCase{101, 2}, FadeCase{102, 0},
                                           FadeCase{500, 0}));

TEST_F(TitleTest, TitlePictureHasTheTextsAndTheLogo) {
    TitleFrame();
    EXPECT_NE(FindQuadAtScreen(256, 64, 256, 128), nullptr) << "logo";
    // Right-aligned credits end at x 768; the first line is 33 glyphs.
    EXPECT_NE(FindQuadAtScreen(768 - 6 * 33, 0, 6, 10), nullptr);
    EXPECT_NE(FindQuadAtScreen(768 - 6, 10, 6, 10), nullptr);
    EXPECT_NE(FindQuadAtScreen(234, 290, 6, 10), nullptr) << "last controls line";
    // The prompt has 23 glyphs centred on x 384, so it starts 69 pixels to the left, at 315.
    EXPECT_NE(FindQuadAtScreen(384 - 3 * 23, 384, 6, 10), nullptr) << "prompt";
    const QueueQuad* glyph = FindQuadAtScreen(234, 200 + 20, 6, 10);
    ASSERT_NE(glyph, nullptr);
    EXPECT_FLOAT_EQ(glyph->vertices[0].c_mult[0], 64.0f / 255);
}

TEST_F(TitleTest, KeyAfterTheFadeInStartsMusicAndFadesOutForOneHundredAndTwoFrames) {
    // The fade-in takes 102 frames, so 150 leave the cover fully clear before the key arrives.
    for (int frame = 0; frame < 150; ++frame) TitleFrame();
    Press(SDL_SCANCODE_Q);
    EXPECT_FALSE(TitleFrame());
    EXPECT_EQ(wanted_music, music_wind);
    Release(SDL_SCANCODE_Q);
    for (int frame = 1; frame <= 102; ++frame) {
        if (frame == 40) Press(SDL_SCANCODE_Z);  // ignored while leaving
        ASSERT_FALSE(TitleFrame()) << frame;
        // The product is halved as an integer before the conversion: frame 1 gives 2, frame 2
        // gives 5 and frame 102 exactly 255, full cover.
        EXPECT_FLOAT_EQ(CoverAlpha(), float(frame * 5 / 2) / 255) << frame;
    }
    // The fade-out is complete, so this frame makes the switch instead of drawing the title.
    SequenceFrame();
    EXPECT_EQ(current_stage, STAGE_INTRO);
    EXPECT_EQ(current_state, GameState);
    EXPECT_EQ(queued_quads, 0) << "the switching frame draws nothing";
}

TEST_F(TitleTest, KeyInTheFirstFrameSwitchesInTheThird) {
    Press(SDL_SCANCODE_DOWN);
    EXPECT_FALSE(TitleFrame());
    Release(SDL_SCANCODE_DOWN);
    EXPECT_FALSE(TitleFrame());
    // A key during the fade-in skips the gradual fade-out: the cover is already full in the second
    // frame, and the third ends the title.
    EXPECT_FLOAT_EQ(CoverAlpha(), 1);
    EXPECT_TRUE(TitleFrame());
}

struct CursorCase {
    bool focus;
    int x, y;
};

static void PrintTo(const CursorCase& c, std::ostream* os) {
    *os << "(" << c.x << ", " << c.y << ")" << (c.focus ? " with focus" : " without focus");
}
class TitleCursorTest : public TitleTest, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(TitleCursorTest, CursorSpriteFollowsTheMouseInsideTheWindow) {
    fake_sdl::SetMouse(GetParam().focus, GetParam().x, GetParam().y, 0);
    TitleFrame();
    const QueueQuad* cursor = FindQuadAtScreen(GetParam().x, GetParam().y, 16, 16);
    EXPECT_EQ(cursor != nullptr, GetParam().focus);
    if (cursor) {
        // The cover is the last quad, so the cursor has to be the one just before it, above all
        // the rest of the picture.
        EXPECT_EQ(cursor, &fake_gl::Quad(queued_quads - 2)) << "under the cover only";
    }
}

INSTANTIATE_TEST_SUITE_P(Mouse, TitleCursorTest,
                         ::testing::Values(CursorCase{true, 100, 200}, CursorCase{false, 100, 200}));

TEST_F(TitleTest, TitleStateLoadsThenReturnsOnceTheGameIsCurrent) {
    fake_mix::Reset();
    // The key is down before the call because TitleState runs its frames itself and gives the test
    // no chance to press one.
    Press(SDL_SCANCODE_Z);
    TitleState();
    EXPECT_EQ(current_state, GameState);
    EXPECT_EQ(fake_mix::loaded_paths.size(), 17u);
    EXPECT_EQ(wanted_music, music_wind);
}
