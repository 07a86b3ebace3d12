#include <string>

#include "render/gl_profile.h"
#include "render/graphics.h"
#include "tests/unit/render_fixture.h"

using render_fixture::ErrorBox;
using ProfileTest = render_fixture::RenderTest;

TEST_F(ProfileTest, ContextIsOpenGl33) {
    EXPECT_EQ(profile_context_major, 3);
    EXPECT_EQ(profile_context_minor, 3);
    EXPECT_STREQ(profile_context_error,
                 "OpenGL 3.3 (compatibility profile) context init failed: your videodriver is too old or your "
                 "videocard is too crappy.");
}

// Each source asks for the GLSL version of the profile's context, which the
// driver must have: a newer one would compile on this machine's Mesa and fail
// on a driver that has only this version. What the shaders draw is checked
// on a real context (tests/gl).
TEST_F(ProfileTest, ShadersAskForTheContextsGlslVersion) {
    const std::string version =
        "#version " + std::to_string(profile_context_major * 100 + profile_context_minor * 10) + "\n";
    for (const char* source : {main_vertex_source, main_fragment_source, post_vertex_source, post_fragment_source})
        EXPECT_EQ(std::string(source).substr(0, version.size()), version) << source;
}

TEST_F(ProfileTest, StartupGlErrorIsFatal) {
    CheckStartupGlError();
    EXPECT_EQ(fake_gl::calls, std::vector<std::string>{"glGetError"});
    EXPECT_EXIT(
        {
            fake_gl::pending_errors.push_back(GL_INVALID_ENUM);
            CheckStartupGlError();
        },
        ::testing::ExitedWithCode(1), ErrorBox("Error at line 1174"));
}
