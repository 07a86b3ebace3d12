#include "tools/review/png_writer.h"

#include <algorithm>

Picture Blank(int w, int h) { return {w, h, std::vector<unsigned char>(w * h * 3, 0)}; }

void FlipRows(Picture& pic) {
    const int row = pic.w * 3;
    for (int y = 0; y < pic.h / 2; y++)
        std::swap_ranges(pic.rgb.begin() + y * row, pic.rgb.begin() + (y + 1) * row,
                         pic.rgb.begin() + (pic.h - 1 - y) * row);
}

bool WritePng(const std::string& path, const Picture& pic) {
    return WritePngRows(path, pic.w, pic.h, 3, pic.rgb.data());
}

bool WritePngRgba(const std::string& path, int w, int h, const unsigned char* rgba) {
    return WritePngRows(path, w, h, 4, rgba);
}
