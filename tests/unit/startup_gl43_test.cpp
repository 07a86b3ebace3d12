/*
 * Runs StartUp against the fakes where it requests an OpenGL 4.3 compatibility context, and pins
 * the attributes it sets and the message it exits with when no context can be made.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/startup.h"
#include "tests/unit/startup_fixture.h"

using namespace startup_fixture;

namespace {

TEST_F(StartupTest, AsksForA43ContextAndHasNoStartupErrorCheck) {
    // The error is already pending when StartUp begins, so the full call list and the absence of a
    // box prove that it does not stop the start-up here.
    fake_gl::pending_errors = {GL_INVALID_ENUM};
    StartUp(1, plain_argv);
    EXPECT_EQ(fake_sdl::calls, kStartupCalls);
    EXPECT_EQ(fake_sdl::gl_attributes,
              (std::vector<std::pair<int, int>>{{SDL_GL_CONTEXT_MAJOR_VERSION, 4},
                                                {SDL_GL_CONTEXT_MINOR_VERSION, 3},
                                                {SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY}}));
    EXPECT_TRUE(fake_sdl::message_boxes.empty());
}

using StartupDeathTest = StartupTest;

TEST_F(StartupDeathTest, ContextFailureNamesOpenGl43) {
    fake_sdl::failing = {"SDL_GL_CreateContext"};
    EXPECT_EXIT(StartUp(1, plain_argv), testing::ExitedWithCode(1),
                testing::StrEq("Obrisk: SDL video driver fake; SDL_GL_CreateContext: fake SDL error\n"
                               "Obrisk - Error: OpenGL 4.3 (compatibility profile) context init failed: your "
                               "videodriver is too old or your videocard is too crappy.\n"));
}

}  // namespace
