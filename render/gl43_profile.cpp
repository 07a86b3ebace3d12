// OpenGL 4.3 program: GLSL 430, uniforms at the locations the sources fix.
#include <SDL.h>

#include "render/gl_profile.h"
#include "render/graphics.h"
#include "render/shader_bodies.h"

const int profile_context_major = 4;
const int profile_context_minor = 3;
const int profile_context_mask = SDL_GL_CONTEXT_PROFILE_COMPATIBILITY;
const char* const profile_context_error =
    "OpenGL 4.3 (compatibility profile) context init failed: your videodriver is too old or your "
    "videocard is too crappy.";

// Uniform and attribute locations are numbered separately, so fac and c_mult can both sit at 3.
const char* const main_vertex_source =
    "#version 430\n"
    "uniform layout(location = 3) vec2 fac;\n"
    "in layout(location = 0) vec2 vpos;\n"
    "in layout(location = 1) vec2 tpos;\n"
    "in layout(location = 2) vec4 c_off;\n"
    "in layout(location = 3) vec4 c_mult;\n" MAIN_VERTEX_BODY;

const char* const main_fragment_source =
    "#version 430\n"
    "uniform layout(location = 0) sampler2D tex;\n" MAIN_FRAGMENT_BODY;

const char* const post_vertex_source =
    "#version 430\n"
    "in layout(location = 0) vec2 pos;\n" POST_VERTEX_BODY;

const char* const post_fragment_source =
    "#version 430\n"
    "uniform layout(location = 0) sampler2D tex;\n" POST_FRAGMENT_BODY;

// These must equal the layout locations in the sources above, since nothing looks the names up.
// Both fragment shaders put tex at 0, so one constant serves the two programs.
static const GLint TEX_LOCATION = 0;
static const GLint FAC_LOCATION = 3;

// glProgramUniform names its target program, so the program in use stays as it was.
void SetProgramUniforms() {
    glProgramUniform1i(post_program, TEX_LOCATION, 0);
    glProgramUniform1i(main_program, TEX_LOCATION, 1);
    // The negative y factor turns the picture's downward y into GL's upward one: y = 0 gives 1,
    // the top, and y = 512 gives -512 / 256 + 1 = -1, the bottom.
    glProgramUniform2f(main_program, FAC_LOCATION, 1.0f / 384, -1.0f / 256);
}

// The 4.3 program makes no start-up error check.
void CheckStartupGlError() {}
