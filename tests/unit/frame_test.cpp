/*
 * Checks one turn of the frame loop: audio, hotkeys, drawing, pacing, presenting, window layout
 * and input, in that order. The fakes write each platform call with its arguments to one log, and
 * helpers build the expected log from reusable pieces. Because input is polled near the end, a key
 * typed before one frame takes effect in the next. Other tests look at the resulting state, at
 * pacing alone, or at a GL error that ends the process.
 */
#include "platform/frame.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "audio/audio.h"
#include "null_platform/fake_calls.h"
#include "null_platform/fake_gl.h"
#include "null_platform/fake_mixer.h"
#include "null_platform/fake_sdl.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/state_loop.h"
#include "render/graphics.h"
#include "render/render_queue.h"
#include "tests/unit/platform_fixture.h"

namespace {

// NextFrame against the fakes, with distinct names for the present objects.
class FrameTest : public testing::Test {
protected:
    // Different numbers for programs, vertex arrays and framebuffer make a mix-up visible in the
    // log. The clock and music state are cleared so that no earlier test affects the first frame,
    // and the log is emptied last because creating the texture writes to it.
    void SetUp() override {
        platform_fixture::ResetPlatform(keys_);
        frame_clock_started = false;
        wanted_music = playing_music = nullptr;
        music_fade = 0;
        post_program = 11;
        main_program = 12;
        fullscreen_vao = 21;
        queue_vao = 22;
        offscreen_fbo = 31;
        glGenTextures(1, &offscreen_texture);
        queued_quads = 0;
        fake_sdl::ticks = 1000;
        fake_calls::log.clear();
    }
    uint8_t keys_[512];
};

using fake_calls::Call;
typedef std::vector<Call> Calls;

// Joins the pieces in the order given, which is also the order the calls must have.
Calls Joined(std::initializer_list<Calls> parts) {
    Calls all;
    for (const Calls& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Steps 6 and 7: the swap, then the offscreen picture composed into the
// window viewport at the picture rectangle, with black bars.
Calls SwapAndPresent(int viewport_w, int viewport_h, PictureRect rect) {
    // The swap comes first, so the picture composed here becomes visible at the next swap. The
    // window is cleared at full size before the viewport narrows to the picture, which leaves the
    // bars black. The last five calls restore the state for drawing the next frame offscreen.
    return {{"SDL_GL_SwapWindow"},
            {"glUseProgram", {11}},
            {"glBindFramebuffer", {GL_FRAMEBUFFER, 0}},
            {"glViewport", {0, 0, double(viewport_w), double(viewport_h)}},
            {"glClear", {GL_COLOR_BUFFER_BIT}},
            {"glViewport", {double(rect.x), double(rect.y), double(rect.w), double(rect.h)}},
            {"glBindVertexArray", {21}},
            {"glDrawArrays", {GL_TRIANGLES, 0, 6}},
            {"glUseProgram", {12}},
            {"glBindFramebuffer", {GL_FRAMEBUFFER, 31}},
            {"glViewport", {0, 0, 768, 512}},
            {"glBindVertexArray", {22}},
            {"glClearBufferfv", {GL_COLOR, 0, 0, 0, 0, 1}}};
}

// Step 8 after a size change: the offscreen picture's filter on unit 0.
Calls PictureFilter(GLint filter) {
    // Texture 1 is the name the fixture's glGenTextures call receives. Unit 1 is made active again
    // at the end.
    return {{"glActiveTexture", {GL_TEXTURE0}},
            {"glBindTexture", {GL_TEXTURE_2D, 1}},
            {"glTexParameteri", {GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, double(filter)}},
            {"glTexParameteri", {GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, double(filter)}},
            {"glActiveTexture", {GL_TEXTURE1}}};
}

const Calls kMouseSample = {{"SDL_GetMouseFocus"}, {"SDL_GetMouseState"}};

// The first call lays out the window only after presenting with the start
// values; the second keeps the layout and its filter.
TEST_F(FrameTest, FirstFramePresentsWithTheStartLayoutThenLaysOut) {
    fake_sdl::SetWindowSize(1920, 1080);
    NextFrame();
    // The clock is read three times here: once to start it, once to measure and once after the
    // wait. No time has passed, so the wait is the full 10 ms.
    EXPECT_EQ(fake_calls::log, Joined({{{"Mix_VolumeMusic", {0}},
                                        {"glGetError"},
                                        {"glDrawArrays", {GL_QUADS, 0, 0}},
                                        {"SDL_GetTicks"},
                                        {"SDL_GetTicks"},
                                        {"SDL_Delay", {10}},
                                        {"SDL_GetTicks"}},
                                       SwapAndPresent(0, 0, {0, 0, 768, 512}),
                                       {{"SDL_GetWindowSize"}},
                                       PictureFilter(GL_NEAREST),
                                       {{"SDL_PollEvent"}},
                                       kMouseSample}));
    fake_calls::log.clear();
    fake_sdl::ticks += 10;
    NextFrame();
    // The layout found in the first frame is used now. The largest whole scale for 1920 by 1080 is
    // 2, giving 1536 by 1024 with margins of 192 and 28. Ten ticks have gone by, so there is no
    // delay, and the unchanged size sets no filter.
    EXPECT_EQ(fake_calls::log, Joined({{{"Mix_VolumeMusic", {0}},
                                        {"glGetError"},
                                        {"glDrawArrays", {GL_QUADS, 0, 0}},
                                        {"SDL_GetTicks"},
                                        {"SDL_GetTicks"}},
                                       SwapAndPresent(1920, 1080, {192, 28, 1536, 1024}),
                                       {{"SDL_GetWindowSize"}, {"SDL_PollEvent"}},
                                       kMouseSample}));
}

// A frame with every step at work, after a state function played a sound:
// music start, both hotkeys, two queued quads, 3 ms of work, a new layout in
// free mode, one key event.
TEST_F(FrameTest, StepsRunInTheirOrderWithTheArgumentsThatMatter) {
    fake_sdl::SetWindowSize(1920, 1080);
    // A first frame settles the start layout, so the log below shows only what this test causes.
    NextFrame();
    Mix_Chunk sound = {};
    Mix_Music* music = Mix_LoadMUS("audio/wind.mp3");
    fake_calls::log.clear();
    PlaySound(&sound);
    SetMusic(music);
    music_fade = -1;
    // Written straight into the key table, so the hotkeys act in this very frame instead of after
    // the next poll.
    keys_[SDL_SCANCODE_LALT] = KEY_HELD;
    keys_[SDL_SCANCODE_LCTRL] = KEY_HELD;
    keys_[SDL_SCANCODE_RETURN] = KEY_PRESSED;
    queued_quads = 2;
    fake_sdl::ticks += 3;
    fake_sdl::PushKeyDown(SDL_SCANCODE_Z);
    NextFrame();
    // Two quads make 8 vertices, and 3 ms of work leaves a wait of 7. Presenting still uses the
    // old rectangle, as the new layout follows it. The second SDL_PollEvent is the one that finds
    // the queue empty.
    EXPECT_EQ(fake_calls::log, Joined({{{"Mix_GroupAvailable", {-1}},
                                        {"Mix_SetPanning", {0, 255, 255}},
                                        {"Mix_PlayChannelTimed", {0, 0, -1}},
                                        {"Mix_PlayMusic", {-1}},
                                        {"Mix_VolumeMusic", {0}},
                                        {"SDL_SetWindowFullscreen", {SDL_WINDOW_FULLSCREEN_DESKTOP}},
                                        {"glGetError"},
                                        {"glDrawArrays", {GL_QUADS, 0, 8}},
                                        {"SDL_GetTicks"},
                                        {"SDL_Delay", {7}},
                                        {"SDL_GetTicks"}},
                                       SwapAndPresent(1920, 1080, {192, 28, 1536, 1024}),
                                       {{"SDL_GetWindowSize"}},
                                       PictureFilter(GL_LINEAR),
                                       {{"SDL_PollEvent"}, {"SDL_PollEvent"}},
                                       kMouseSample}));
    EXPECT_EQ(queued_quads, 0);
    // Free scaling fills the height: 1080 / 512 makes the picture 1620 wide, leaving (1920 - 1620)
    // / 2 = 150 on each side.
    EXPECT_EQ(picture_rect.x, 150);
    EXPECT_TRUE(KeyPressed(SDL_SCANCODE_Z));
}

TEST_F(FrameTest, CtrlReturnChangesTheMouseMappingInTheSameFrame) {
    fake_sdl::SetWindowSize(1920, 1080);
    fake_sdl::SetMouse(true, 1769, 540, 0);
    NextFrame();
    // This gives 788, beyond the 768-wide picture, so positions over the bars are not clamped.
    EXPECT_EQ(MouseX(), (1769 - 192) / 2);
    fake_sdl::PushKeyDown(SDL_SCANCODE_LCTRL);
    fake_sdl::PushKeyDown(SDL_SCANCODE_RETURN);
    NextFrame();
    // The keys were polled at the end of that frame, after its hotkey step, so the old mapping
    // still holds.
    EXPECT_EQ(MouseX(), (1769 - 192) / 2);
    NextFrame();
    EXPECT_TRUE(scale_mode);
    // The free picture spans 150 to 1769, so the mouse is on its last column: 1619 / 2.109 rounds
    // down to 767.
    EXPECT_EQ(MouseX(), 767);
    EXPECT_EQ(MouseY(), 256);
    EXPECT_EQ(fake_gl::textures[offscreen_texture].mag_filter, GL_LINEAR);
    // Return is still down but no longer newly pressed, so the mode must not flip back.
    NextFrame();
    EXPECT_TRUE(scale_mode);
}

// Alt+Return and Ctrl+Return typed so quickly that all four key events
// fall into one poll still switch, on the next frame.
TEST_F(FrameTest, HotkeysTappedWithinOnePollStillSwitch) {
    for (SDL_Scancode modifier : {SDL_SCANCODE_LALT, SDL_SCANCODE_RCTRL}) {
        // Clears what the previous pass switched on, so each modifier is judged alone.
        fullscreen = scale_mode = false;
        NextFrame();
        fake_sdl::PushKeyDown(modifier);
        fake_sdl::PushKeyDown(SDL_SCANCODE_RETURN);
        fake_sdl::PushKeyUp(SDL_SCANCODE_RETURN);
        fake_sdl::PushKeyUp(modifier);
        NextFrame();
        NextFrame();
        EXPECT_EQ(fullscreen, modifier == SDL_SCANCODE_LALT) << modifier;
        EXPECT_EQ(scale_mode, modifier == SDL_SCANCODE_RCTRL) << modifier;
        NextFrame();
        EXPECT_TRUE(modifier == SDL_SCANCODE_LALT ? fullscreen : scale_mode) << "switched once only";
    }
}

struct PaceCase {
    int work;  // ticks between two frames; negative: the clock went back
    std::vector<uint32_t> delays;
    int frame_delta;
};

void PrintTo(const PaceCase& c, std::ostream* os) { *os << "work " << c.work; }

class PacingTest : public FrameTest, public testing::WithParamInterface<PaceCase> {};

// The first call starts the clock, and the second measures the given work from there. The wait is
// whatever is missing from 10 ticks, and longer frames report their true length.
TEST_P(PacingTest, FramesLastAtLeastTenTicks) {
    const PaceCase& c = GetParam();
    PaceFrame();
    EXPECT_EQ(fake_sdl::delays, std::vector<uint32_t>{10});
    EXPECT_EQ(frame_delta, 10);
    fake_sdl::delays.clear();
    fake_sdl::ticks += c.work;
    PaceFrame();
    EXPECT_EQ(fake_sdl::delays, c.delays);
    EXPECT_EQ(frame_delta, c.frame_delta);
    EXPECT_EQ(FrameDelta(), c.frame_delta);
}

// 9 and 10 lie on either side of the limit. For -5 the elapsed time counts as none, so the wait is
// 10 and not 15.
INSTANTIATE_TEST_SUITE_P(Work, PacingTest,
                         testing::Values(PaceCase{3, {7}, 10}, PaceCase{9, {1}, 10}, PaceCase{10, {}, 10},
                                         PaceCase{25, {}, 25}, PaceCase{-5, {10}, 10}));

// All pending errors are collected before the box appears, one line each, with an unknown code
// getting a general text. The blank line at the end comes from the last error's own newline plus
// the one printed after the box text.
TEST(FrameDeathTest, PendingGlErrorsAreReportedInOneBox) {
    auto frame = [] {
        fake_gl::Reset();
        fake_gl::pending_errors = {GL_INVALID_ENUM,
                                   GL_INVALID_VALUE,
                                   GL_INVALID_OPERATION,
                                   GL_STACK_OVERFLOW,
                                   GL_STACK_UNDERFLOW,
                                   GL_OUT_OF_MEMORY,
                                   GL_INVALID_FRAMEBUFFER_OPERATION,
                                   0x1234};
        // No fixture runs here, and the hotkey step reads the key table before the GL check, so a
        // table must be in place.
        static uint8_t keys[512] = {};
        key_states = keys;
        NextFrame();
    };
    EXPECT_EXIT(frame(), testing::ExitedWithCode(1),
                testing::StrEq("Obrisk - Error: GL: Invalid enum.\nGL: Invalid value.\nGL: Invalid operation.\n"
                               "GL: Stack overflow.\nGL: Stack underflow.\nGL: Out of memory.\n"
                               "GL: Invalid framebuffer operation.\nGL: Unknown error.\n\n"));
}

}  // namespace
