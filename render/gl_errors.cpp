/*
 * Collects the pending GL errors as lines of one text and then raises them together, so that a
 * single message shows them all in the order GL returned them.
 */
#include "render/gl_errors.h"

#include <GL/glew.h>

#include "platform/errors.h"

std::string gl_error_report;
bool gl_error_seen = false;

static const char* GlErrorLine(GLenum error) {
    switch (error) {
    case GL_INVALID_ENUM:
        return "GL: Invalid enum.\n";
    case GL_INVALID_VALUE:
        return "GL: Invalid value.\n";
    case GL_INVALID_OPERATION:
        return "GL: Invalid operation.\n";
    case GL_STACK_OVERFLOW:
        return "GL: Stack overflow.\n";
    case GL_STACK_UNDERFLOW:
        return "GL: Stack underflow.\n";
    case GL_OUT_OF_MEMORY:
        return "GL: Out of memory.\n";
    case GL_INVALID_FRAMEBUFFER_OPERATION:
        return "GL: Invalid framebuffer operation.\n";
    default:
        return "GL: Unknown error.\n";
    }
}

void ReportGlErrors() {
    // Each glGetError call returns one error and clears it, so the loop runs until none is left.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        gl_error_seen = true;
        gl_error_report += GlErrorLine(error);
    }
    // Neither the flag nor the text is reset here.
    if (gl_error_seen) RaiseError(gl_error_report.c_str());
}
