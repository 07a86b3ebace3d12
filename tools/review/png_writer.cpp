/*
 * Each way of writing ends in WriteAndClose, which has WritePngRows encode the pixels; a path that
 * cannot be opened arrives there as null and yields false.
 */
#include "tools/review/png_writer.h"

#include <algorithm>

Picture Blank(int w, int h) { return {w, h, std::vector<unsigned char>(w * h * 3, 0)}; }

void FlipRows(Picture& pic) {
    const int row = pic.w * 3;
    // The middle row of an odd height stays put: h = 5 swaps rows 0 and 4, then 1 and 3.
    for (int y = 0; y < pic.h / 2; y++)
        std::swap_ranges(pic.rgb.begin() + y * row, pic.rgb.begin() + (y + 1) * row,
                         pic.rgb.begin() + (pic.h - 1 - y) * row);
}

// Closes the file whatever happened, and tells whether all went out.
static bool WriteAndClose(std::FILE* file, int w, int h, int channels, const unsigned char* pixels) {
    if (!file) return false;
    const bool written = WritePngRows(file, w, h, channels, pixels);
    // fclose stands first so that && cannot skip it.
    return std::fclose(file) == 0 && written;
}

bool WritePng(std::FILE* file, const Picture& pic) { return WriteAndClose(file, pic.w, pic.h, 3, pic.rgb.data()); }

bool WritePng(const std::string& path, const Picture& pic) { return WritePng(std::fopen(path.c_str(), "wb"), pic); }

bool WritePngRgba(const std::string& path, int w, int h, const unsigned char* rgba) {
    return WriteAndClose(std::fopen(path.c_str(), "wb"), w, h, 4, rgba);
}
