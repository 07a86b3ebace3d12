#include <cstring>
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

// The four sources, line by line as the 4.3 program hands them to the driver.
TEST_F(ProfileGl43Test, ShaderSourcesAreTheGlsl430Texts) {
    const struct {
        const char* source;
        const char* text;
        size_t length;
    } cases[] = {
        {main_vertex_source,
         "#version 430\n"
         "uniform layout(location = 3) vec2 fac;\n"
         "in layout(location = 0) vec2 vpos;\n"
         "in layout(location = 1) vec2 tpos;\n"
         "in layout(location = 2) vec4 c_off;\n"
         "in layout(location = 3) vec4 c_mult;\n"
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
         397},
        {main_fragment_source,
         "#version 430\n"
         "uniform layout(location = 0) sampler2D tex;\n"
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
         312},
        {post_vertex_source,
         "#version 430\n"
         "in layout(location = 0) vec2 pos;\n"
         "out vec2 vPos;\n"
         "void main()\n"
         "{\n"
         "\tvPos = pos;\n"
         "\tgl_Position = vec4(pos.x, pos.y, 0, 1);\n"
         "}",
         131},
        {post_fragment_source,
         "#version 430\n"
         "uniform layout(location = 0) sampler2D tex;\n"
         "in vec2 vPos;\n"
         "out vec4 color;\n"
         "void main()\n"
         "{\n"
         "\tcolor = texture(tex, (vPos + 1) / 2);\n"
         "}",
         141},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::string(c.source), c.text);
        EXPECT_EQ(std::strlen(c.text), c.length) << c.text;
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
