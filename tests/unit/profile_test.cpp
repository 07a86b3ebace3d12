#include <cstring>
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

// The four sources, line by line as the 3.3 program hands them to the driver.
TEST_F(ProfileTest, ShaderSourcesAreTheGlsl330Texts) {
    const struct {
        const char* source;
        const char* text;
        size_t length;
    } cases[] = {
        {main_vertex_source,
         "#version 330\n"
         "uniform vec2 fac;\n"
         "layout(location = 0) in vec2 vpos;\n"
         "layout(location = 1) in vec2 tpos;\n"
         "layout(location = 2) in vec4 c_off;\n"
         "layout(location = 3) in vec4 c_mult;\n"
         "out vec2 var_tpos;\n"
         "out vec4 var_c_off;\n"
         "out vec4 var_c_mult;\n"
         "void main()\n"
         "{\n"
         "\tvar_tpos = tpos;\n"
         "\tvar_c_off = c_off;\n"
         "\tvar_c_mult = c_mult;\n"
         "\tgl_Position = vec4(vpos.x * fac.x - 1, vpos.y * fac.y + 1, 0, 1);\n"
         "}",
         376},
        {main_fragment_source,
         "#version 330\n"
         "uniform sampler2D tex;\n"
         "in vec2 var_tpos;\n"
         "in vec4 var_c_off;\n"
         "in vec4 var_c_mult;\n"
         "out vec4 color;\n"
         "void main()\n"
         "{\n"
         "\tcolor = texture(tex, var_tpos / 1024);\n"
         "\tcolor.x *= var_c_mult.x;\n"
         "\tcolor.y *= var_c_mult.y;\n"
         "\tcolor.z *= var_c_mult.z;\n"
         "\tcolor.w *= var_c_mult.w;\n"
         "\tcolor   += var_c_off;\n"
         "}",
         291},
        {post_vertex_source,
         "#version 330\n"
         "layout (location = 0) in vec2 pos;\n"
         "out vec2 vPos;\n"
         "void main()\n"
         "{\n"
         "\tvPos = pos;\n"
         "\tgl_Position = vec4(pos.x, pos.y, 0, 1);\n"
         "}",
         132},
        {post_fragment_source,
         "#version 330\n"
         "uniform sampler2D tex;\n"
         "in vec2 vPos;\n"
         "out vec4 color;\n"
         "void main()\n"
         "{\n"
         "\tcolor = texture(tex, (vPos + 1) / 2);\n"
         "}",
         120},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::string(c.source), c.text);
        EXPECT_EQ(std::strlen(c.text), c.length) << c.text;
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
