// OpenGL 4.3 program: GLSL 430, uniforms at the locations the sources fix.
#include "render/gl_profile.h"
#include "render/graphics.h"

const int profile_context_major = 4;
const int profile_context_minor = 3;
const char* const profile_context_error =
    "OpenGL 4.3 (compatibility profile) context init failed: your videodriver is too old or your "
    "videocard is too crappy.";

const char* const main_vertex_source =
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
    "}";

const char* const main_fragment_source =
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
    "}";

const char* const post_vertex_source =
    "#version 430\n"
    "in layout(location = 0) vec2 pos;\n"
    "out vec2 vPos;\n"
    "void main()\n"
    "{\n"
    "\tvPos = pos;\n"
    "\tgl_Position = vec4(pos.x, pos.y, 0, 1);\n"
    "}";

const char* const post_fragment_source =
    "#version 430\n"
    "uniform layout(location = 0) sampler2D tex;\n"
    "in vec2 vPos;\n"
    "out vec4 color;\n"
    "void main()\n"
    "{\n"
    "\tcolor = texture(tex, (vPos + 1) / 2);\n"
    "}";

static const GLint TEX_LOCATION = 0;
static const GLint FAC_LOCATION = 3;

void SetProgramUniforms() {
    glProgramUniform1i(post_program, TEX_LOCATION, 0);
    glProgramUniform1i(main_program, TEX_LOCATION, 1);
    glProgramUniform2f(main_program, FAC_LOCATION, 1.0f / 384, -1.0f / 256);
}

// The 4.3 program makes no start-up error check.
void CheckStartupGlError() {}
