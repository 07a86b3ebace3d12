#include <cstring>

#include "render/gl_profile.h"
#include "render/graphics.h"
#include "tests/unit/render_fixture.h"

using render_fixture::ErrorBox;
using ProfileTest = render_fixture::RenderTest;

TEST_F(ProfileTest, ContextAndSourcesAreThoseOfOpenGl33) {
    EXPECT_EQ(profile_context_major, 3);
    EXPECT_EQ(profile_context_minor, 3);
    EXPECT_STREQ(profile_context_error,
                 "OpenGL 3.3 (compatibility profile) context init failed: your videodriver is too old or your "
                 "videocard is too crappy.");
    struct Case {
        const char* source;
        size_t length;
    } cases[] = {{main_vertex_source, 376}, {main_fragment_source, 291},
                 {post_vertex_source, 132}, {post_fragment_source, 120}};
    for (const Case& c : cases) {
        EXPECT_EQ(std::strlen(c.source), c.length) << c.source;
        EXPECT_EQ(std::strncmp(c.source, "#version 330\n", 13), 0) << c.source;
    }
}

TEST_F(ProfileTest, UniformsAreLookedUpByNameAndSetWithTheProgramInUse) {
    post_program = 4;
    main_program = 9;
    SetProgramUniforms();
    const std::vector<std::string> order = {"glGetUniformLocation", "glGetUniformLocation", "glGetUniformLocation",
                                            "glUseProgram",         "glUniform1i",          "glUseProgram",
                                            "glUniform1i",          "glUniform2f",          "glUseProgram"};
    EXPECT_EQ(fake_gl::calls, order);
    ASSERT_EQ(fake_gl::uniforms.size(), 3u);
    const struct {
        const char* call;
        GLuint program;
        const char* name;
        float values[2];
    } expected[] = {
        {"glUniform1i", 4, "tex", {0, 0}},
        {"glUniform1i", 9, "tex", {1, 0}},
        {"glUniform2f", 9, "fac", {1.0f / 384, -0.00390625f}},
    };
    for (int i = 0; i < 3; ++i) {
        const fake_gl::UniformSet& set = fake_gl::uniforms[size_t(i)];
        EXPECT_EQ(set.call, expected[i].call) << i;
        EXPECT_EQ(set.program, expected[i].program) << i;
        EXPECT_EQ(set.location, fake_gl::UniformLocation(expected[i].program, expected[i].name)) << i;
        EXPECT_EQ(set.values[0], expected[i].values[0]) << i;
        EXPECT_EQ(set.values[1], expected[i].values[1]) << i;
    }
    EXPECT_FLOAT_EQ(fake_gl::uniforms[2].values[0], 0.0026041667f);
    EXPECT_EQ(fake_gl::current_program, 0u);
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
