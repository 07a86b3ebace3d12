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

bool WritePng(const std::string& path, const Picture& pic) {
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
  png_set_IHDR(png, info, pic.w, pic.h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < pic.h; y++) png_write_row(png, const_cast<unsigned char*>(&pic.rgb[y * pic.w * 3]));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}
