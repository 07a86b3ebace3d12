// OpenGL 3.1 program: GLSL 330, uniforms looked up by name.
#include "platform/errors.h"
#include "render/gl_profile.h"
#include "render/graphics.h"

const int profile_context_major = 3;
const int profile_context_minor = 1;
const char* const profile_context_error =
    "OpenGL 3.1 (compatibility profile) context init failed: your videodriver is too old or your "
    "videocard is too crappy.";

// The attribute locations 0 to 3 are fixed here, so the code that sets up the vertex arrays must
// use the same numbers.
const char* const main_vertex_source =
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
    "}";

// Vertices carry atlas texels, hence the division by 1024. The factor goes in before the offset,
// the order ColorTransform's values are built for.
const char* const main_fragment_source =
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
    "}";

const char* const post_vertex_source =
    "#version 330\n"
    "layout (location = 0) in vec2 pos;\n"
    "out vec2 vPos;\n"
    "void main()\n"
    "{\n"
    "\tvPos = pos;\n"
    "\tgl_Position = vec4(pos.x, pos.y, 0, 1);\n"
    "}";

// Clip positions from -1 to 1 become texture coordinates from 0 to 1: -1 gives 0, and 1 gives 1.
const char* const post_fragment_source =
    "#version 330\n"
    "uniform sampler2D tex;\n"
    "in vec2 vPos;\n"
    "out vec4 color;\n"
    "void main()\n"
    "{\n"
    "\tcolor = texture(tex, (vPos + 1) / 2);\n"
    "}";

static GLint post_tex_location = -1;
static GLint main_fac_location = -1;
static GLint main_tex_location = -1;

// Both programs must be linked before this runs, and each must be in use while its uniforms are
// set. The samplers hold texture units: the post program reads unit 0, the main program unit 1.
void SetProgramUniforms() {
    post_tex_location = glGetUniformLocation(post_program, "tex");
    main_fac_location = glGetUniformLocation(main_program, "fac");
    main_tex_location = glGetUniformLocation(main_program, "tex");
    glUseProgram(post_program);
    glUniform1i(post_tex_location, 0);
    glUseProgram(main_program);
    glUniform1i(main_tex_location, 1);
    // Puts a 768 x 512 area with y downwards into clip space: x 768 gives 768 / 384 - 1 = 1, y 512
    // gives -512 / 256 + 1 = -1.
    glUniform2f(main_fac_location, 1.0f / 384, -1.0f / 256);
    glUseProgram(0);
}

// GL keeps an error until it is asked for, so a failure in an earlier call surfaces here.
void CheckStartupGlError() {
    if (glGetError() == GL_NO_ERROR) return;
    ClearMessageLog();
    message_log << "Error at line " << 1174;
    RaiseMessageLog();
}
