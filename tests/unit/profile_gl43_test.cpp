#include <string>

#include "render/gl_profile.h"
#include "render/graphics.h"
#include "tests/unit/render_fixture.h"

using ProfileGl43Test = render_fixture::RenderTest;

TEST_F(ProfileGl43Test, ContextIsOpenGl43) {
    EXPECT_EQ(profile_context_major, 4);
    EXPECT_EQ(profile_context_minor, 3);
    EXPECT_STREQ(profile_context_error,
                 "OpenGL 4.3 (compatibility profile) context init failed: your videodriver is too old or your "
                 "videocard is too crappy.");
}

// Each source asks for the GLSL version of the profile's context, which the
// driver must have: a newer one would compile on this machine's Mesa and fail
// on a driver that has only this version. What the shaders draw is checked
// on a real context (tests/gl).
TEST_F(ProfileGl43Test, ShadersAskForTheContextsGlslVersion) {
    const std::string version =
        "#version " + std::to_string(profile_context_major * 100 + profile_context_minor * 10) + "\n";
    for (const char* source : {main_vertex_source, main_fragment_source, post_vertex_source, post_fragment_source})
        EXPECT_EQ(std::string(source).substr(0, version.size()), version) << source;
}
