#include "tools/review/frame_shots.h"

#include <GL/glew.h>

#include <cstdio>

#include "tools/review/png_writer.h"

static int shot_every = 0;
static std::string shot_dir;
static int swaps = 0;

void StartFrameShots(int every, const std::string& dir) {
    shot_every = every;
    shot_dir = dir;
}

void ShootBeforeSwap() {
    const int frame = swaps++ - 2;
    if (shot_every <= 0 || frame < 0 || frame % shot_every != 0) return;
    Picture shot = Blank(768, 512);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 768, 512, GL_RGB, GL_UNSIGNED_BYTE, shot.rgb.data());
    FlipRows(shot);  // GL rows run bottom to top
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%06d.png", frame);
    if (!WritePng(shot_dir + name, shot)) std::fprintf(stderr, "cannot write %s%s\n", shot_dir.c_str(), name);
}
