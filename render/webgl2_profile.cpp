// WebGL 2 program for the browser: GLSL ES 3.00, an OpenGL ES 3.0 context,
// uniforms looked up by name (ES 3.00 takes no locations on uniforms). The
// shaders do what the desktop ones do; ES wants float literals where the
// desktop texts use whole numbers, and a precision for floats.
#include <SDL.h>

#include "platform/errors.h"
#include "render/gl_profile.h"
#include "render/graphics.h"

const int profile_context_major = 3;
const int profile_context_minor = 0;
const int profile_context_mask = SDL_GL_CONTEXT_PROFILE_ES;
const char* const profile_context_error =
    "WebGL 2 context init failed: your browser has no WebGL 2, or it is turned off.";

const char* const main_vertex_source =
    "#version 300 es\n"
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
    "\tgl_Position = vec4(vpos.x * fac.x - 1.0, vpos.y * fac.y + 1.0, 0.0, 1.0);\n"
    "}";

const char* const main_fragment_source =
    "#version 300 es\n"
    "precision highp float;\n"
    "uniform sampler2D tex;\n"
    "in vec2 var_tpos;\n"
    "in vec4 var_c_off;\n"
    "in vec4 var_c_mult;\n"
    "out vec4 color;\n"
    "void main()\n"
    "{\n"
    "\tcolor = texture(tex, var_tpos / 1024.0);\n"
    "\tcolor.x *= var_c_mult.x;\n"
    "\tcolor.y *= var_c_mult.y;\n"
    "\tcolor.z *= var_c_mult.z;\n"
    "\tcolor.w *= var_c_mult.w;\n"
    "\tcolor   += var_c_off;\n"
    "}";

const char* const post_vertex_source =
    "#version 300 es\n"
    "layout(location = 0) in vec2 pos;\n"
    "out vec2 vPos;\n"
    "void main()\n"
    "{\n"
    "\tvPos = pos;\n"
    "\tgl_Position = vec4(pos.x, pos.y, 0.0, 1.0);\n"
    "}";

const char* const post_fragment_source =
    "#version 300 es\n"
    "precision highp float;\n"
    "uniform sampler2D tex;\n"
    "in vec2 vPos;\n"
    "out vec4 color;\n"
    "void main()\n"
    "{\n"
    "\tcolor = texture(tex, (vPos + 1.0) / 2.0);\n"
    "}";

void SetProgramUniforms() {
    glUseProgram(post_program);
    glUniform1i(glGetUniformLocation(post_program, "tex"), 0);
    glUseProgram(main_program);
    glUniform1i(glGetUniformLocation(main_program, "tex"), 1);
    glUniform2f(glGetUniformLocation(main_program, "fac"), 1.0f / 384, -1.0f / 256);
    glUseProgram(0);
}

// The browser's context is there or not; nothing to check after it.
void CheckStartupGlError() {}

// WebGL 2 has no glFramebufferTexture; the offscreen picture is a 2D
// texture, for which the 2D call attaches the same.
extern "C" void glFramebufferTexture(GLenum target, GLenum attachment, GLuint texture, GLint level) {
    glFramebufferTexture2D(target, attachment, GL_TEXTURE_2D, texture, level);
}

// In the browser glGetError waits until the GPU has carried out every
// command sent before it, which stalls the game behind the drawing of the
// last frames. The per-frame check asks it every GL_ERROR_CHECK_EVERY-th
// time only, and then until it reports no error: GL keeps each error's flag
// set until asked, so the report holds the same errors, a moment later.
// (Linked with --wrap=glGetError, cmake/web.cmake.)
constexpr int GL_ERROR_CHECK_EVERY = 50;
extern "C" GLenum __real_glGetError();
extern "C" GLenum __wrap_glGetError() {
    static int unchecked = 0;
    static bool reporting = false;
    if (!reporting && ++unchecked < GL_ERROR_CHECK_EVERY) return GL_NO_ERROR;
    unchecked = 0;
    const GLenum error = __real_glGetError();
    reporting = error != GL_NO_ERROR;
    return error;
}
