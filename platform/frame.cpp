#include "platform/frame.h"

#include <GL/glew.h>
#include <SDL.h>

#include "audio/audio.h"
#include "platform/display.h"
#include "platform/errors.h"
#include "platform/input_update.h"
#include "platform/startup.h"
#include "platform/state_loop.h"
#include "render/graphics.h"
#include "render/render_queue.h"

bool frame_clock_started = false;
int last_mark = 0;
int frame_delta = 0;
std::string gl_error_report;
bool gl_error_seen = false;

static const char* GlErrorLine(GLenum error) {
    switch (error) {
        case GL_INVALID_ENUM: return "GL: Invalid enum.\n";
        case GL_INVALID_VALUE: return "GL: Invalid value.\n";
        case GL_INVALID_OPERATION: return "GL: Invalid operation.\n";
        case GL_STACK_OVERFLOW: return "GL: Stack overflow.\n";
        case GL_STACK_UNDERFLOW: return "GL: Stack underflow.\n";
        case GL_OUT_OF_MEMORY: return "GL: Out of memory.\n";
        case GL_INVALID_FRAMEBUFFER_OPERATION: return "GL: Invalid framebuffer operation.\n";
        default: return "GL: Unknown error.\n";
    }
}

void ReportGlErrors() {
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        gl_error_seen = true;
        gl_error_report += GlErrorLine(error);
    }
    if (gl_error_seen) RaiseError(gl_error_report.c_str());
}

void PaceFrame() {
    if (!frame_clock_started) {
        frame_clock_started = true;
        last_mark = int(SDL_GetTicks());
    }
    const int now = int(SDL_GetTicks());
    if (now < last_mark) {
        // The clock wrapped or went back.
        last_mark = now;
        SDL_Delay(MIN_FRAME_TICKS);
    } else if (now - last_mark < MIN_FRAME_TICKS) {
        SDL_Delay(Uint32(last_mark - now + MIN_FRAME_TICKS));
    }
    const int previous = last_mark;
    last_mark = int(SDL_GetTicks());
    frame_delta = last_mark - previous;
}

void PresentPicture() {
    static const GLfloat opaque_black[4] = {0, 0, 0, 1};
    glUseProgram(post_program);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, viewport_width, viewport_height);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(picture_rect.x, picture_rect.y, picture_rect.w, picture_rect.h);
    glBindVertexArray(fullscreen_vao);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glUseProgram(main_program);
    glBindFramebuffer(GL_FRAMEBUFFER, offscreen_fbo);
    glViewport(0, 0, LOGICAL_WIDTH, LOGICAL_HEIGHT);
    glBindVertexArray(queue_vao);
    glClearBufferfv(GL_COLOR, 0, opaque_black);
}

int FrameDelta() { return frame_delta; }

void NextFrame() {
    UpdateMusicFade();
    HandleDisplayHotkeys();
    ReportGlErrors();
    FlushRenderQueue();
    PaceFrame();
    SDL_GL_SwapWindow(window);
    PresentPicture();
    UpdateLayout();
    UpdateInput();
}
