#include "tools/review/png_writer.h"

#include <png.h>

#include <algorithm>
#include <cstdio>

Picture Blank(int w, int h) { return {w, h, std::vector<unsigned char>(w * h * 3, 0)}; }

void FlipRows(Picture& pic) {
    const int row = pic.w * 3;
    for (int y = 0; y < pic.h / 2; y++)
        std::swap_ranges(pic.rgb.begin() + y * row, pic.rgb.begin() + (y + 1) * row,
                         pic.rgb.begin() + (pic.h - 1 - y) * row);
}

static bool WriteRows(const std::string& path, int w, int h, int color_type, int channels,
                      const unsigned char* pixels) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, w, h, 8, color_type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; y++) png_write_row(png, const_cast<unsigned char*>(pixels + y * w * channels));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

bool WritePng(const std::string& path, const Picture& pic) {
    return WriteRows(path, pic.w, pic.h, PNG_COLOR_TYPE_RGB, 3, pic.rgb.data());
}

bool WritePngRgba(const std::string& path, int w, int h, const unsigned char* rgba) {
    return WriteRows(path, w, h, PNG_COLOR_TYPE_RGB_ALPHA, 4, rgba);
}
