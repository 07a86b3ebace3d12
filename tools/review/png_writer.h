#pragma once
#include <cstdio>
#include <string>
#include <vector>

// An RGB picture for review, written as PNG.
struct Picture {
    int w, h;
    std::vector<unsigned char> rgb;
};

Picture Blank(int w, int h);
// Turns the picture upside down (for pixels read back from OpenGL).
void FlipRows(Picture& pic);
bool WritePng(const std::string& path, const Picture& pic);
// The same into a file opened for writing, which it closes; false for null.
bool WritePng(std::FILE* file, const Picture& pic);
// Writes w x h pixels of R, G, B, A bytes, row 0 at the top, as PNG.
bool WritePngRgba(const std::string& path, int w, int h, const unsigned char* rgba);

// Writes w x h pixels of `channels` (3: RGB, 4: RGBA) bytes each, row 0 at
// the top, into the open file. Defined by png_rows_libpng.cpp, or by
// png_rows_stored.cpp where there is no libpng.
bool WritePngRows(std::FILE* f, int w, int h, int channels, const unsigned char* pixels);
