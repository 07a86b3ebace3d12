#include <cstring>

#include "render/gl_profile.h"
#include "render/graphics.h"
#include "tests/unit/render_fixture.h"

using ProfileGl43Test = render_fixture::RenderTest;

TEST_F(ProfileGl43Test, ContextAndSourcesAreThoseOfOpenGl43) {
    EXPECT_EQ(profile_context_major, 4);
    EXPECT_EQ(profile_context_minor, 3);
    EXPECT_STREQ(profile_context_error,
                 "OpenGL 4.3 (compatibility profile) context init failed: your videodriver is too old or your "
                 "videocard is too crappy.");
    struct Case {
        const char* source;
        size_t length;
        const char* location_line;
    } cases[] = {
        {main_vertex_source, 397, "\nuniform layout(location = 3) vec2 fac;\n"},
        {main_fragment_source, 312, "\nuniform layout(location = 0) sampler2D tex;\n"},
        {post_vertex_source, 131, "\nin layout(location = 0) vec2 pos;\n"},
        {post_fragment_source, 141, "\nuniform layout(location = 0) sampler2D tex;\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::strlen(c.source), c.length) << c.source;
        EXPECT_EQ(std::strncmp(c.source, "#version 430\n", 13), 0) << c.source;
        EXPECT_NE(std::strstr(c.source, c.location_line), nullptr) << c.source;
    }
}

TEST_F(ProfileGl43Test, UniformsGoToFixedLocationsWithoutBindingAProgram) {
    post_program = 4;
    main_program = 9;
    SetProgramUniforms();
    const std::vector<std::string> order = {"glProgramUniform1i", "glProgramUniform1i", "glProgramUniform2f"};
    EXPECT_EQ(fake_gl::calls, order);
    ASSERT_EQ(fake_gl::uniforms.size(), 3u);
    const struct {
        GLuint program;
        GLint location;
        float values[2];
    } expected[] = {{4, 0, {0, 0}}, {9, 0, {1, 0}}, {9, 3, {1.0f / 384, -0.00390625f}}};
    for (int i = 0; i < 3; ++i) {
        const fake_gl::UniformSet& set = fake_gl::uniforms[size_t(i)];
        EXPECT_EQ(set.program, expected[i].program) << i;
        EXPECT_EQ(set.location, expected[i].location) << i;
        EXPECT_EQ(set.values[0], expected[i].values[0]) << i;
        EXPECT_EQ(set.values[1], expected[i].values[1]) << i;
    }
}

TEST_F(ProfileGl43Test, NoStartupGlErrorCheck) {
    fake_gl::pending_errors.push_back(GL_INVALID_ENUM);
    CheckStartupGlError();
    EXPECT_TRUE(fake_gl::calls.empty());
    EXPECT_EQ(fake_gl::pending_errors.size(), 1u);
}
