// The PNG rows written with libpng, compressed.
#include <png.h>

#include <cstdio>

#include "tools/review/png_writer.h"

bool WritePngRows(std::FILE* f, int w, int h, int channels, const unsigned char* pixels) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // With no error handler passed in, libpng reports an error by jumping back here; the structs
    // are freed and the file is left open for the caller to close.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    const int color_type = channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    png_set_IHDR(png, info, w, h, 8, color_type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; y++) png_write_row(png, const_cast<unsigned char*>(pixels + y * w * channels));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Catches stream errors that libpng did not jump on; bytes still buffered are checked when
    // WriteAndClose calls fclose.
    return std::ferror(f) == 0;
}
