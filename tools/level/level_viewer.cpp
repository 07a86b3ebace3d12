// Renders a plane of the built-in level, or a window of it, to a PNG: the
// grids come from ParseLevelMaps as in the program, the tile pictures from
// the atlas `texture` when it can be read, else one flat colour per tile id.
//
//   veilhop-level-viewer [-plane N] [-window C0 R0 C1 R1] [-scale S]
//                        [-atlas PATH] [-marks] -o OUT.png

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tools/review/png_writer.h"
#include "world/tiles.h"

namespace {

constexpr int ATLAS = 1024;

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    uint8_t* At(int x, int y) { return &rgba[(size_t(y) * width + x) * 4]; }
};

// Reads the atlas as the graphics set-up does, header flags included.
bool ReadAtlas(const char* path, Image& atlas) {
    FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    uint8_t header[18];
    bool ok = std::fread(header, 1, 18, file) == 18 && header[2] == 2 && header[16] == 32 &&
              header[12] + 256 * header[13] == ATLAS && header[14] + 256 * header[15] == ATLAS;
    if (ok) {
        atlas.width = atlas.height = ATLAS;
        atlas.rgba.assign(size_t(ATLAS) * ATLAS * 4, 0);
        std::vector<uint8_t> row(ATLAS * 4);
        for (int i = 0; ok && i < ATLAS; ++i) {
            ok = std::fread(row.data(), 1, row.size(), file) == row.size();
            const int y = header[17] & 0x10 ? i : ATLAS - 1 - i;
            for (int j = 0; ok && j < ATLAS; ++j) {
                const int x = header[17] & 0x08 ? j : ATLAS - 1 - j;
                uint8_t* p = atlas.At(x, y);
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

// Flat colours when there is no atlas: ground browns, building greys,
// hazards red, the goal gold.
const uint8_t* FlatColour(int id) {
    static const uint8_t colours[TILE_COUNT][3] = {
        {0, 0, 0},       {120, 84, 52},   {70, 160, 60},  {110, 190, 90},  {110, 120, 140},
        {60, 64, 80},    {150, 60, 50},   {160, 70, 55},  {170, 80, 60},   {160, 70, 55},
        {150, 60, 50},   {90, 90, 110},   {230, 200, 110}, {90, 55, 30},   {40, 25, 15},
        {200, 200, 210}, {180, 180, 200}, {180, 180, 200}, {220, 220, 230}, {220, 220, 230},
        {120, 220, 240}, {130, 130, 130}, {255, 230, 60}, {150, 150, 160},  {100, 100, 120},
        {70, 55, 45},    {230, 30, 40},   {160, 160, 170}, {100, 70, 40},   {40, 120, 50},
        {170, 130, 90},  {110, 90, 70},   {255, 90, 20},  {255, 215, 0},
    };
    return colours[id];
}

void Blend(uint8_t* dst, const uint8_t* src) {
    const int a = src[3];
    for (int k = 0; k < 3; ++k) dst[k] = uint8_t((src[k] * a + dst[k] * (255 - a)) / 255);
}

// Copies an atlas rectangle to picture position (x, y), clipped.
void Blit(Image& out, const Image& atlas, int x, int y, int tx, int ty, int w, int h) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const int px = x + i, py = y + j;
            if (px < 0 || py < 0 || px >= out.width || py >= out.height) continue;
            Blend(out.At(px, py), const_cast<Image&>(atlas).At(tx + i, ty + j));
        }
}

void Fill(Image& out, int x, int y, int w, int h, const uint8_t* rgb) {
    for (int j = std::max(0, y); j < std::min(out.height, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(out.width, x + w); ++i) {
            uint8_t* p = out.At(i, j);
            p[0] = rgb[0], p[1] = rgb[1], p[2] = rgb[2];
        }
}

void Outline(Image& out, int x, int y, int w, int h, const uint8_t* rgb) {
    Fill(out, x, y, w, 1, rgb);
    Fill(out, x, y + h - 1, w, 1, rgb);
    Fill(out, x, y, 1, h, rgb);
    Fill(out, x + w - 1, y, 1, h, rgb);
}

int Cell(int plane, int c, int r) {
    if (c < 0 || r < 0 || c >= GRID_COLUMNS || r >= GRID_ROWS) return TILE_EMPTY;
    return tile_grids[plane][c * GRID_ROWS + r];
}

int BorderMask(int plane, int c, int r) {
    return (connect_table[Cell(plane, c, r - 1)] ? 0 : 1) | (connect_table[Cell(plane, c, r + 1)] ? 0 : 2) |
           (connect_table[Cell(plane, c - 1, r)] ? 0 : 4) | (connect_table[Cell(plane, c + 1, r)] ? 0 : 8);
}

// One pass of tiles in the game's order (column by column, top to bottom).
void DrawTiles(Image& out, const Image* atlas, int plane, int c0, int r0, int c1, int r1, bool behind) {
    for (int c = c0; c <= c1; ++c)
        for (int r = r0; r <= r1; ++r) {
            const int id = Cell(plane, c, r);
            if (id == TILE_EMPTY || behind_table[id] != behind) continue;
            const int x = (c - c0) * 16, y = (r - r0) * 16;
            if (!atlas) {
                Fill(out, x, y, 16, 16, FlatColour(id));
                continue;
            }
            if (id == TILE_ANIMATED) {
                Blit(out, *atlas, x - 16, y - 32, 0, 96, 48, 48);
                continue;
            }
            Blit(out, *atlas, x, y, (id - 1) * 16, plane ? 424 : 16, 16, 16);
            if (border_table[id]) Blit(out, *atlas, x, y, (plane ? 256 : 0) + 16 * BorderMask(plane, c, r), 32, 16, 16);
        }
}

// Start, ring, pursuer and checkpoints, in world pixels.
void DrawMarks(Image& out, int plane, int c0, int r0) {
    static const uint8_t white[3] = {255, 255, 255}, yellow[3] = {255, 230, 0}, red[3] = {255, 40, 40},
                         cyan[3] = {0, 230, 255};
    const int ox = -c0 * 16, oy = -r0 * 16;
    Outline(out, ox + 2164, oy + 350, 32, 32, white);
    Outline(out, ox + 66 * 16 - 2, oy + 29 * 16 - 2, 20, 20, yellow);
    Outline(out, ox + 1016, oy + 448, 16, 32, red);
    static const int checkpoints[3][3] = {{2889, 240, 0}, {4153, 736, 0}, {5847, 432, 1}};
    for (const auto& cp : checkpoints) {
        if (cp[2] != plane) continue;
        Outline(out, ox + cp[0] + 8, oy + cp[1], 16, 32, cyan);
        Fill(out, ox + cp[0], oy + cp[1] - 64, 1, 128, cyan);
    }
}

// The image enlarged by a whole factor, as an RGB picture.
Picture Scaled(const Image& image, int scale) {
    Picture pic = Blank(image.width * scale, image.height * scale);
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x)
            std::memcpy(&pic.rgb[(size_t(y) * pic.w + x) * 3],
                        &image.rgba[(size_t(y / scale) * image.width + x / scale) * 4], 3);
    return pic;
}

}  // namespace

int main(int argc, char** argv) {
    int plane = 0, scale = 1, c0 = 0, r0 = 0, c1 = MAP_COLUMNS - 1, r1 = MAP_ROWS - 1;
    const char* atlas_path = "texture";
    const char* out_path = nullptr;
    bool marks = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "-plane") && i + 1 < argc) plane = std::atoi(argv[++i]) ? 1 : 0;
        else if (!std::strcmp(argv[i], "-scale") && i + 1 < argc) scale = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "-atlas") && i + 1 < argc) atlas_path = argv[++i];
        else if (!std::strcmp(argv[i], "-o") && i + 1 < argc) out_path = argv[++i];
        else if (!std::strcmp(argv[i], "-marks")) marks = true;
        else if (!std::strcmp(argv[i], "-window") && i + 4 < argc) {
            c0 = std::atoi(argv[i + 1]), r0 = std::atoi(argv[i + 2]);
            c1 = std::atoi(argv[i + 3]), r1 = std::atoi(argv[i + 4]);
            i += 4;
        } else {
            out_path = nullptr;
            break;
        }
    }
    if (!out_path || c1 < c0 || r1 < r0) {
        std::fprintf(stderr, "usage: %s [-plane N] [-window C0 R0 C1 R1] [-scale S] [-atlas PATH] [-marks] -o OUT.png\n",
                     argv[0]);
        return 2;
    }
    ParseLevelMaps();
    Image atlas;
    const bool have_atlas = ReadAtlas(atlas_path, atlas);
    Image out;
    out.width = (c1 - c0 + 1) * 16;
    out.height = (r1 - r0 + 1) * 16;
    out.rgba.assign(size_t(out.width) * out.height * 4, 255);
    static const uint8_t sky[2][3] = {{70, 90, 150}, {40, 30, 70}};
    Fill(out, 0, 0, out.width, out.height, sky[plane]);
    DrawTiles(out, have_atlas ? &atlas : nullptr, plane, c0, r0, c1, r1, true);
    DrawTiles(out, have_atlas ? &atlas : nullptr, plane, c0, r0, c1, r1, false);
    if (marks) DrawMarks(out, plane, c0, r0);
    if (!WritePng(out_path, Scaled(out, scale))) {
        std::fprintf(stderr, "cannot write %s\n", out_path);
        return 1;
    }
    return 0;
}
