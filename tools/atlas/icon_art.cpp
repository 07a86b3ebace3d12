// The desktop icon, composed from the painted atlas: the traveller reaching
// for the ring against the dusk sky, on a rounded tile. It is laid out at
// 32 x 32; whole multiples keep sharp pixels, the other sizes average the
// texels each pixel covers, and the SVG draws every texel as a square.
#include <algorithm>
#include <cmath>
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

// One pixel of the icon at `size` pixels: the coverage-weighted mean of the
// texels under it, with colours weighted by alpha. At whole multiples of 32
// each pixel lies in one texel and takes its colour unchanged.
static Rgba Resampled(const Rgba icon[ICON][ICON], int size, int px, int py) {
    double r = 0, g = 0, b = 0, a = 0;
    for (int ty = py * ICON / size; ty < ICON && ty * size < (py + 1) * ICON; ty++)
        for (int tx = px * ICON / size; tx < ICON && tx * size < (px + 1) * ICON; tx++) {
            // overlap of texel [t, t + 1) and pixel [p, p + 1), in units of 1 / (32 * size)
            auto overlap = [size](int t, int p) {
                return std::min((t + 1) * size, (p + 1) * ICON) - std::max(t * size, p * ICON);
            };
            const Rgba c = icon[ty][tx];
            const double w = double(overlap(tx, px)) * overlap(ty, py) * c.a;
            r += w * c.r;
            g += w * c.g;
            b += w * c.b;
            a += w;
        }
    if (a == 0) return CLEAR;
    const double area = double(ICON) * ICON;
    auto byte = [](double v) { return static_cast<unsigned char>(std::lround(v)); };
    return {byte(r / a), byte(g / a), byte(b / a), byte(a / area)};
}

static bool WritePng(const char* folder, const Rgba icon[ICON][ICON], int size) {
    std::vector<unsigned char> rgba(size * size * 4);
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++) {
            const Rgba c = Resampled(icon, size, x, y);
            unsigned char* px = &rgba[(y * size + x) * 4];
            px[0] = c.r;
            px[1] = c.g;
            px[2] = c.b;
            px[3] = c.a;
        }
    const std::string path = std::string(folder) + "/veilhop-" + std::to_string(size) + ".png";
    if (WritePngRgba(path, size, size, rgba.data())) return true;
    std::perror(path.c_str());
    return false;
}

// The scalable icon: each texel a square of its colour, runs of one colour
// along a row joined into one rectangle; crispEdges keeps the squares sharp.
static bool WriteSvg(const char* folder, const Rgba icon[ICON][ICON]) {
    const std::string path = std::string(folder) + "/veilhop.svg";
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        std::perror(path.c_str());
        return false;
    }
    std::fprintf(file,
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\" "
                 "shape-rendering=\"crispEdges\">\n",
                 ICON, ICON, ICON, ICON);
    auto same = [](Rgba a, Rgba b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    for (int y = 0; y < ICON; y++)
        for (int x = 0; x < ICON;) {
            const Rgba c = icon[y][x];
            int end = x + 1;
            while (end < ICON && same(icon[y][end], c)) end++;
            if (c.a != 0) {
                std::fprintf(file, "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"1\" fill=\"#%02x%02x%02x\"", x, y,
                             end - x, c.r, c.g, c.b);
                if (c.a != 255) std::fprintf(file, " fill-opacity=\"%.3f\"", c.a / 255.0);
                std::fprintf(file, "/>\n");
            }
            x = end;
        }
    std::fprintf(file, "</svg>\n");
    return std::fclose(file) == 0;
}

bool WriteIcons(const char* folder) {
    static Rgba icon[ICON][ICON];
    ComposeIcon(icon);
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        if (!WritePng(folder, icon, size)) return false;
    return WriteSvg(folder, icon);
}
