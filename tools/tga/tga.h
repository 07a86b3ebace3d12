#pragma once
// Reading and writing the 32-bit uncompressed TGA files of the atlas, for the
// tools and tests. Orientation bits mean what the game's loader takes them
// to mean: 0x10 set, the file's first row is the top row; 0x08 set, a row
// runs left to right. Written files carry 0x08: bottom row first, left to
// right, each pixel blue, green, red, alpha.
#include <cstdint>
#include <cstdio>
#include <vector>

struct TgaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows top first, 4 bytes a pixel in the order red, green, blue, alpha
};

constexpr uint8_t TGA_ROWS_TOP_FIRST = 0x10;
constexpr uint8_t TGA_COLUMNS_LEFT_FIRST = 0x08;

inline bool ReadTga(const char* path, TgaImage& image) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    uint8_t header[18];
    bool ok = std::fread(header, 1, sizeof header, file) == sizeof header && header[0] == 0 && header[1] == 0 &&
              header[2] == 2 && header[16] == 32;
    if (ok) {
        const uint8_t descriptor = header[17];
        image.width = header[12] | header[13] << 8;
        image.height = header[14] | header[15] << 8;
        image.rgba.assign(size_t(image.width) * image.height * 4, 0);
        std::vector<uint8_t> row(size_t(image.width) * 4);
        for (int i = 0; ok && i < image.height; ++i) {
            ok = std::fread(row.data(), 1, row.size(), file) == row.size();
            const int y = descriptor & TGA_ROWS_TOP_FIRST ? i : image.height - 1 - i;
            for (int j = 0; ok && j < image.width; ++j) {
                const int x = descriptor & TGA_COLUMNS_LEFT_FIRST ? j : image.width - 1 - j;
                uint8_t* p = &image.rgba[(size_t(y) * image.width + x) * 4];
                p[0] = row[j * 4 + 2];
                p[1] = row[j * 4 + 1];
                p[2] = row[j * 4 + 0];
                p[3] = row[j * 4 + 3];
            }
        }
    }
    std::fclose(file);
    return ok;
}

inline bool WriteTga(const char* path, int width, int height, const uint8_t* rgba) {
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    const uint8_t header[18] = {0,
                                0,
                                2,
                                0,
                                0,
                                0,
                                0,
                                0,
                                0,
                                0,
                                0,
                                0,
                                uint8_t(width),
                                uint8_t(width >> 8),
                                uint8_t(height),
                                uint8_t(height >> 8),
                                32,
                                TGA_COLUMNS_LEFT_FIRST};
    bool ok = std::fwrite(header, 1, sizeof header, file) == sizeof header;
    std::vector<uint8_t> row(size_t(width) * 4);
    for (int y = height - 1; ok && y >= 0; --y) {
        const uint8_t* source = &rgba[size_t(y) * width * 4];
        for (int x = 0; x < width; ++x) {
            row[x * 4 + 0] = source[x * 4 + 2];
            row[x * 4 + 1] = source[x * 4 + 1];
            row[x * 4 + 2] = source[x * 4 + 0];
            row[x * 4 + 3] = source[x * 4 + 3];
        }
        ok = std::fwrite(row.data(), 1, row.size(), file) == row.size();
    }
    return std::fclose(file) == 0 && ok;
}
