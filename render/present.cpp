/*
 * Draws the offscreen picture into the window through the post program, then puts back the
 * program, framebuffer, viewport and vertex array that queue drawing expects.
 */
#include "render/present.h"

#include <GL/glew.h>

#include "platform/display.h"
#include "render/graphics.h"

void PresentPicture() {
    static const GLfloat opaque_black[4] = {0, 0, 0, 1};
    glUseProgram(post_program);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, viewport_width, viewport_height);
    // glClear ignores the viewport, so the area around picture_rect is cleared too.
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(picture_rect.x, picture_rect.y, picture_rect.w, picture_rect.h);
    glBindVertexArray(fullscreen_vao);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glUseProgram(main_program);
    glBindFramebuffer(GL_FRAMEBUFFER, offscreen_fbo);
    glViewport(0, 0, LOGICAL_WIDTH, LOGICAL_HEIGHT);
    glBindVertexArray(queue_vao);
    // Clears the offscreen picture without changing the clear colour that glClear uses.
    glClearBufferfv(GL_COLOR, 0, opaque_black);
}

void SetPictureFilter(bool smooth) {
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, offscreen_texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Unit 1 holds the atlas, which InitGraphics also leaves active.
    glActiveTexture(GL_TEXTURE1);
}
