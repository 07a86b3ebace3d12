// Writes review pictures of a generated atlas: the whole atlas enlarged, and
// both planes' tiles side by side, enlarged, over a checkerboard so that
// transparency shows.
#include <cstdio>
#include <string>
#include <vector>

#include "render/atlas_layout.h"
#include "tools/review/png_writer.h"
#include "tools/tga/tga.h"
#include "world/tiles.h"

static TgaImage atlas;

// Composes atlas rectangle r at scale s into the picture at
// (dx, dy), over a grey checkerboard or over what the picture holds.
static void Paste(Picture& pic, AtlasRect r, int s, int dx, int dy, bool over = false) {
    const int sx = r.x, sy = r.y, w = r.w, h = r.h;
    for (int y = 0; y < h * s; y++)
        for (int x = 0; x < w * s; x++) {
            int px = dx + x, py = dy + y;
            if (px < 0 || py < 0 || px >= pic.w || py >= pic.h) continue;
            const unsigned char* src = &atlas.rgba[((sy + y / s) * ATLAS_SIZE + sx + x / s) * 4];
            int checker = (((px / 8) + (py / 8)) & 1) ? 90 : 60;
            unsigned char* d = &pic.rgb[(py * pic.w + px) * 3];
            for (int c = 0; c < 3; c++) d[c] = (src[c] * src[3] + (over ? d[c] : checker) * (255 - src[3])) / 255;
        }
}

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s TEXTURE OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    if (!ReadTga(argv[1], atlas) || atlas.width != ATLAS_SIZE || atlas.height != ATLAS_SIZE) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    std::string dir = argv[2];
    // The atlas at 2x, in two halves so each stays a manageable picture.
    Picture top = Blank(2048, 1024), bottom = Blank(2048, 1024);
    Paste(top, {0, 0, ATLAS_SIZE, ATLAS_SIZE / 2}, 2, 0, 0);
    Paste(bottom, {0, ATLAS_SIZE / 2, ATLAS_SIZE, ATLAS_SIZE / 2}, 2, 0, 0);
    // The tiles of both planes at 4x, one plane per band, with their overlays
    // shown over the plane's grass tile.
    const int s = 4, cell = 16 * s + 4;
    Picture tiles = Blank(17 * cell, 6 * cell);
    for (int plane = 0; plane < 2; plane++)
        for (int t = 0; t < LAST_TILE_PICTURE; t++)
            Paste(tiles, TileCell(plane, t + 1), s, (t % 17) * cell, (plane * 3 + t / 17) * cell);
    for (int plane = 0; plane < 2; plane++)
        for (int m = 0; m < OVERLAY_MASKS; m++) {
            Paste(tiles, TileCell(plane, TILE_GRASS), s, m * cell, (plane * 3 + 2) * cell);
            Paste(tiles, OverlayCell(plane, m), s, m * cell, (plane * 3 + 2) * cell, true);
        }
    bool ok = WritePng(dir + "/atlas-top-x2.png", top) && WritePng(dir + "/atlas-bottom-x2.png", bottom) &&
              WritePng(dir + "/tiles-x4.png", tiles);
    if (!ok) std::fprintf(stderr, "cannot write the review pictures to %s\n", dir.c_str());
    return ok ? 0 : 1;
}
