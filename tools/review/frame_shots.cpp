#include "tools/review/frame_shots.h"

#include <GL/glew.h>

#include <cstdio>

#include "platform/display.h"
#include "tools/review/png_writer.h"

void WriteFrameShot(const std::string& dir, int frame) {
    Picture shot = Blank(LOGICAL_WIDTH, LOGICAL_HEIGHT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, LOGICAL_WIDTH, LOGICAL_HEIGHT, GL_RGB, GL_UNSIGNED_BYTE, shot.rgb.data());
    FlipRows(shot);  // GL rows run bottom to top
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%06d.png", frame);
    if (!WritePng(dir + name, shot)) std::fprintf(stderr, "cannot write %s%s\n", dir.c_str(), name);
}
