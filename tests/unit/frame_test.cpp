#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "audio/audio.h"
#include "platform/display.h"
#include "platform/frame.h"
#include "platform/input.h"
#include "platform/state_loop.h"
#include "render/graphics.h"
#include "render/render_queue.h"
#include "tests/fakes/fake_gl.h"
#include "tests/fakes/fake_mixer.h"
#include "tests/fakes/fake_sdl.h"
#include "tests/unit/platform_fixture.h"

namespace {

// NextFrame against the fakes, with distinct names for the present objects.
class FrameTest : public testing::Test {
  protected:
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
    }
    uint8_t keys_[512];
};

TEST_F(FrameTest, StepsRunInTheirOrder) {
    NextFrame();
    fake_sdl::calls.clear();
    fake_gl::calls.clear();
    fake_gl::draws.clear();
    keys_[SDL_SCANCODE_LALT] = KEY_HELD;
    keys_[SDL_SCANCODE_RETURN] = KEY_PRESSED;
    queued_quads = 2;
    fake_sdl::ticks += 3;
    NextFrame();
    EXPECT_EQ(fake_sdl::calls,
              (std::vector<std::string>{"Mix_VolumeMusic", "SDL_SetWindowFullscreen", "SDL_GetTicks", "SDL_Delay",
                                        "SDL_GetTicks", "SDL_GL_SwapWindow", "SDL_GetWindowSize", "SDL_PollEvent",
                                        "SDL_GetMouseFocus", "SDL_GetMouseState"}));
    ASSERT_EQ(fake_gl::draws.size(), 2u);
    EXPECT_EQ(fake_gl::draws[0].mode, GLenum(GL_QUADS));
    EXPECT_EQ(fake_gl::draws[0].count, 8);
    EXPECT_EQ(queued_quads, 0);
    EXPECT_EQ(fake_gl::draws[1].mode, GLenum(GL_TRIANGLES));
    EXPECT_EQ(fake_gl::draws[1].first, 0);
    EXPECT_EQ(fake_gl::draws[1].count, 6);
}

TEST_F(FrameTest, PresentPassDrawsThePictureAndRebindsTheOffscreenTarget) {
    NextFrame();
    const std::vector<std::string>& calls = fake_gl::calls;
    const auto first_draw = std::find(calls.begin(), calls.end(), "glDrawArrays");
    ASSERT_NE(first_draw, calls.end());
    EXPECT_EQ(std::vector<std::string>(first_draw + 1, first_draw + 13),
              (std::vector<std::string>{"glUseProgram", "glBindFramebuffer", "glViewport", "glClear", "glViewport",
                                        "glBindVertexArray", "glDrawArrays", "glUseProgram", "glBindFramebuffer",
                                        "glViewport", "glBindVertexArray", "glClearBufferfv"}));
    EXPECT_EQ(fake_gl::current_program, main_program);
    EXPECT_EQ(fake_gl::bound_framebuffer, offscreen_fbo);
    EXPECT_EQ(fake_gl::bound_vertex_array, queue_vao);
    EXPECT_THAT(fake_gl::viewport, testing::ElementsAre(0, 0, 768, 512));
}

TEST_F(FrameTest, CtrlReturnChangesTheMouseMappingInTheSameFrame) {
    fake_sdl::SetWindowSize(1920, 1080);
    fake_sdl::SetMouse(true, 1769, 540, 0);
    NextFrame();
    EXPECT_EQ(MouseX(), (1769 - 192) / 2);
    fake_sdl::PushKeyDown(SDL_SCANCODE_LCTRL);
    fake_sdl::PushKeyDown(SDL_SCANCODE_RETURN);
    NextFrame();
    EXPECT_EQ(MouseX(), (1769 - 192) / 2);
    NextFrame();
    EXPECT_TRUE(scale_mode);
    EXPECT_EQ(MouseX(), 767);
    EXPECT_EQ(MouseY(), 256);
    EXPECT_EQ(fake_gl::textures[offscreen_texture].mag_filter, GL_LINEAR);
    NextFrame();
    EXPECT_TRUE(scale_mode);
}

struct PaceCase {
    int work;  // ticks between two frames; negative: the clock went back
    std::vector<uint32_t> delays;
    int frame_delta;
};

void PrintTo(const PaceCase& c, std::ostream* os) { *os << "work " << c.work; }

class PacingTest : public FrameTest, public testing::WithParamInterface<PaceCase> {};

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

INSTANTIATE_TEST_SUITE_P(Work, PacingTest,
                         testing::Values(PaceCase{3, {7}, 10}, PaceCase{9, {1}, 10}, PaceCase{10, {}, 10},
                                         PaceCase{25, {}, 25}, PaceCase{-5, {10}, 10}));

TEST(FrameDeathTest, PendingGlErrorsAreReportedInOneBox) {
    auto frame = [] {
        fake_gl::Reset();
        fake_gl::pending_errors = {GL_INVALID_ENUM,    GL_INVALID_VALUE,    GL_INVALID_OPERATION,
                                   GL_STACK_OVERFLOW,  GL_STACK_UNDERFLOW,  GL_OUT_OF_MEMORY,
                                   GL_INVALID_FRAMEBUFFER_OPERATION, 0x1234};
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
