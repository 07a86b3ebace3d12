// OpenGL 3.3 program (glFramebufferTexture needs 3.2, GLSL 330 with explicit
// attribute locations 3.3): uniforms looked up by name.
#include <SDL.h>

#include "platform/errors.h"
#include "render/gl_profile.h"
#include "render/graphics.h"
#include "render/shader_bodies.h"

const int profile_context_major = 3;
const int profile_context_minor = 3;
// The desktop render queue draws GL_QUADS, which a core profile no longer has, so the context must
// be a compatibility one.
const int profile_context_mask = SDL_GL_CONTEXT_PROFILE_COMPATIBILITY;
const char* const profile_context_error =
    "OpenGL 3.3 (compatibility profile) context init failed: your videodriver is too old or your "
    "videocard is too crappy.";

// The body macro is joined on as a string literal, and the version line has to stay first. The
// four attribute locations match the indices InitGraphics sets up on queue_vao.
const char* const main_vertex_source =
    "#version 330\n"
    "uniform vec2 fac;\n"
    "layout(location = 0) in vec2 vpos;\n"
    "layout(location = 1) in vec2 tpos;\n"
    "layout(location = 2) in vec4 c_off;\n"
    "layout(location = 3) in vec4 c_mult;\n" MAIN_VERTEX_BODY;

const char* const main_fragment_source =
    "#version 330\n"
    "uniform sampler2D tex;\n" MAIN_FRAGMENT_BODY;

const char* const post_vertex_source =
    "#version 330\n"
    "layout (location = 0) in vec2 pos;\n" POST_VERTEX_BODY;

const char* const post_fragment_source =
    "#version 330\n"
    "uniform sampler2D tex;\n" POST_FRAGMENT_BODY;

// Until the lookup these hold -1, a location glUniform calls silently ignore.
static GLint post_tex_location = -1;
static GLint main_fac_location = -1;
static GLint main_tex_location = -1;

void SetProgramUniforms() {
    // Locations exist only once a program is linked, so both must be built before this call.
    post_tex_location = glGetUniformLocation(post_program, "tex");
    main_fac_location = glGetUniformLocation(main_program, "fac");
    main_tex_location = glGetUniformLocation(main_program, "tex");
    // glUniform calls write to the program in use, so each one is made current before its values
    // are set.
    glUseProgram(post_program);
    glUniform1i(post_tex_location, 0);
    glUseProgram(main_program);
    glUniform1i(main_tex_location, 1);
    // Maps pixels to clip space together with the vertex body: x = 768 gives 768 / 384 - 1 = 1,
    // the right edge.
    glUniform2f(main_fac_location, 1.0f / 384, -1.0f / 256);
    glUseProgram(0);
}

void CheckStartupGlError() {
    if (glGetError() == GL_NO_ERROR) return;
    ClearMessageLog();
    // The message's number is a fixed part of its text, not a line of this tree.
    message_log << "Error at line " << 1174;
    RaiseMessageLog();
}
