/*
 * Reads the picture back from GL, turns it top row first and passes it to the PNG writer, which
 * also closes the file.
 */
#include "tools/review/frame_shots.h"

#include <GL/glew.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/display.h"
#include "platform/os.h"
#include "tools/review/png_writer.h"

bool WriteFrameShot(const std::string& dir, int frame) {
    Picture shot = Blank(LOGICAL_WIDTH, LOGICAL_HEIGHT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, LOGICAL_WIDTH, LOGICAL_HEIGHT, GL_RGB, GL_UNSIGNED_BYTE, shot.rgb.data());
    FlipRows(shot);  // GL rows run bottom to top
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%06d.png", frame);
    // Cleared first, so that a stale errno is not reported; still zero after a failure, it selects
    // the fallback text.
    errno = 0;
    if (WritePng(OsOpenToWrite((dir + name).c_str()), shot)) return true;
    const int reason = errno;
    std::fprintf(stderr, "cannot write %s%s: %s\n", dir.c_str(), name,
                 reason ? std::strerror(reason) : "the PNG writer failed");
    return false;
}
