// The desktop icon, composed from the painted atlas: the traveller reaching
// for the ring against the dusk sky, on a rounded tile. It is laid out at
// 32 x 32 and scaled by whole numbers, so every size keeps sharp pixels.
#include <cstdio>
#include <string>
#include <vector>

#include "render/atlas_layout.h"
#include "tools/atlas/art.h"
#include "tools/review/png_writer.h"
#include "world/tiles.h"

constexpr int ICON = 32;
static const Rgba EDGE = {22, 16, 28, 255};

// Inside the tile: a square with its corners cut round (radius 5).
static bool Inside(int x, int y) {
    auto corner = [](int d) { return d < 5 ? 5 - d : 0; };
    int cx = corner(x < ICON / 2 ? x : ICON - 1 - x), cy = corner(y < ICON / 2 ? y : ICON - 1 - y);
    return cx * cx + cy * cy <= 25 - 5;
}

static void ComposeIcon(Rgba icon[ICON][ICON]) {
    for (int y = 0; y < ICON; y++)
        for (int x = 0; x < ICON; x++) {
            if (!Inside(x, y)) {
                icon[y][x] = CLEAR;
                continue;
            }
            // the whole 768 x 512 dusk sky, one texel in sixteen, with its hills
            icon[y][x] = Pixel(HOME_BACKGROUND.x + x * 24 + 12, HOME_BACKGROUND.y + y * 16 + 8);
        }
    // the ring tile of the home plane (with its halo), up where the hand reaches
    const AtlasRect ring = TileCell(0, TILE_RING);
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++) icon[y + 1][x + 15] = Over(icon[y + 1][x + 15], Pixel(ring.x + x, ring.y + y));
    // the ending pose: facing right mid-stride, an arm thrown after the ring
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
            int ix = x - 6, iy = y;
            if (ix >= 0 && ix < ICON && Inside(ix, iy))
                icon[iy][ix] = Over(icon[iy][ix], Pixel(ENDING_POSE.x + x, ENDING_POSE.y + y));
        }
    // a dark rim round the tile
    for (int y = 0; y < ICON; y++)
        for (int x = 0; x < ICON; x++) {
            if (!Inside(x, y)) continue;
            bool rim = x == 0 || y == 0 || x == ICON - 1 || y == ICON - 1 || !Inside(x - 1, y) || !Inside(x + 1, y) ||
                       !Inside(x, y - 1) || !Inside(x, y + 1);
            if (rim) icon[y][x] = EDGE;
        }
}

bool WriteIcons(const char* folder) {
    static Rgba icon[ICON][ICON];
    ComposeIcon(icon);
    for (int scale : {1, 2, 4, 8}) {
        const int size = ICON * scale;
        std::vector<unsigned char> rgba(size * size * 4);
        for (int y = 0; y < size; y++)
            for (int x = 0; x < size; x++) {
                Rgba c = icon[y / scale][x / scale];
                unsigned char* px = &rgba[(y * size + x) * 4];
                px[0] = c.r;
                px[1] = c.g;
                px[2] = c.b;
                px[3] = c.a;
            }
        const std::string path = std::string(folder) + "/veilhop-" + std::to_string(size) + ".png";
        if (!WritePngRgba(path, size, size, rgba.data())) {
            std::perror(path.c_str());
            return false;
        }
    }
    return true;
}
