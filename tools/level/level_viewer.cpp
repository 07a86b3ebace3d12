// Renders a plane of the built-in level, or a window of it, to a PNG. The
// grids come from ParseLevelMaps and the tiles are drawn by the game's own
// tile passes into the fake GL, then painted from the atlas `texture` when it
// can be read, else from an atlas of one flat colour per tile id.
//
//   veilhop-level-viewer [-plane N] [-window C0 R0 C1 R1] [-scale S]
//                        [-atlas PATH] [-marks] -o OUT.png

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/checkpoints.h"
#include "game/game_state.h"
#include "null_platform/fake_gl.h"
#include "render/atlas_layout.h"
#include "tools/review/png_writer.h"
#include "tools/review/queue_painter.h"
#include "tools/tga/tga.h"
#include "world/grid.h"
#include "world/tiles.h"
#include "world/world_draw.h"

namespace {

// The tile passes draw this many cells from their top-left corner.
constexpr int PASS_COLUMNS = 49;
constexpr int PASS_ROWS = 33;

// Flat colours when there is no atlas: ground browns, building greys,
// hazards red, the goal gold.
const uint8_t* FlatColour(int id) {
    static const uint8_t colours[TILE_COUNT][3] = {
        {0, 0, 0},       {120, 84, 52},   {70, 160, 60},   {110, 190, 90},  {110, 120, 140}, {60, 64, 80},
        {150, 60, 50},   {160, 70, 55},   {170, 80, 60},   {160, 70, 55},   {150, 60, 50},   {90, 90, 110},
        {230, 200, 110}, {90, 55, 30},    {40, 25, 15},    {200, 200, 210}, {180, 180, 200}, {180, 180, 200},
        {220, 220, 230}, {220, 220, 230}, {120, 220, 240}, {130, 130, 130}, {255, 230, 60},  {150, 150, 160},
        {100, 100, 120}, {70, 55, 45},    {230, 30, 40},   {160, 160, 170}, {100, 70, 40},   {40, 120, 50},
        {170, 130, 90},  {110, 90, 70},   {255, 90, 20},   {255, 215, 0},
    };
    return colours[id];
}

void FillAtlas(std::vector<uint8_t>& atlas, int x, int y, int w, int h, const uint8_t* rgb) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            uint8_t* p = &atlas[(size_t(j) * ATLAS_SIZE + i) * 4];
            p[0] = rgb[0], p[1] = rgb[1], p[2] = rgb[2], p[3] = 255;
        }
}

// An atlas whose tile cells are opaque flat colours, with no overlays; the
// animated tile fills only its own cell of its picture.
std::vector<uint8_t> FlatAtlas() {
    std::vector<uint8_t> atlas(size_t(ATLAS_SIZE) * ATLAS_SIZE * 4, 0);
    for (int plane = 0; plane < 2; ++plane)
        for (int id = 1; id <= LAST_TILE_PICTURE; ++id) {
            const AtlasRect r = TileCell(plane, id);
            FillAtlas(atlas, r.x, r.y, r.w, r.h, FlatColour(id));
        }
    const AtlasRect animated = AnimatedTileFrame(0);
    FillAtlas(atlas, animated.x + 16, animated.y + 32, 16, 16, FlatColour(TILE_ANIMATED));
    return atlas;
}

// Both passes over the window, in chunks of what one pass draws; all chunks
// of the behind pass come before the pass in front, as in a frame. The
// animated tile stays on its first frame.
void DrawTiles(Canvas& canvas, const std::vector<uint8_t>& atlas, int c0, int r0, int c1, int r1) {
    for (int pass = 0; pass < 2; ++pass)
        for (int c = c0; c <= c1; c += PASS_COLUMNS)
            for (int r = r0; r <= r1; r += PASS_ROWS) {
                if (pass == 0) {
                    tile_anim_counter = 0;
                    DrawTilesBehind(16 * c, 16 * r, 0, 0);
                } else {
                    DrawTilesInFront(16 * c, 16 * r, 0, 0);
                }
                PaintQueue(canvas, atlas, 16 * (c - c0), 16 * (r - r0));
            }
}

void Fill(Picture& out, int x, int y, int w, int h, const uint8_t* rgb) {
    for (int j = std::max(0, y); j < std::min(out.h, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(out.w, x + w); ++i) {
            unsigned char* p = &out.rgb[(size_t(j) * out.w + i) * 3];
            p[0] = rgb[0], p[1] = rgb[1], p[2] = rgb[2];
        }
}

void Outline(Picture& out, int x, int y, int w, int h, const uint8_t* rgb) {
    Fill(out, x, y, w, 1, rgb);
    Fill(out, x, y + h - 1, w, 1, rgb);
    Fill(out, x, y, 1, h, rgb);
    Fill(out, x + w - 1, y, 1, h, rgb);
}

// Start, ring, pursuer and the checkpoints of the plane, in world pixels;
// each checkpoint's line is where passing it counts.
void DrawMarks(Picture& out, int plane, int c0, int r0, int c1, int r1) {
    static const uint8_t white[3] = {255, 255, 255}, yellow[3] = {255, 230, 0}, red[3] = {255, 40, 40},
                         cyan[3] = {0, 230, 255};
    const int ox = -c0 * 16, oy = -r0 * 16;
    Outline(out, ox + PLAYER_START_X, oy + PLAYER_START_Y, 32, 32, white);
    for (int c = c0; c <= c1; ++c)
        for (int r = r0; r <= r1; ++r)
            if (TileAt(16 * c, 16 * r) == TILE_RING) Outline(out, ox + 16 * c - 2, oy + 16 * r - 2, 20, 20, yellow);
    Outline(out, ox + int(PURSUER_START_X), oy + int(PURSUER_START_Y), 16, 32, red);
    // The last entry marks the end of the table.
    for (int i = 0; i < CHECKPOINT_COUNT - 1; ++i) {
        if (CheckpointPlane(i) != plane) continue;
        const int x = checkpoint_table[CHECKPOINT_COUNT + i], y = checkpoint_table[i];
        Outline(out, ox + x + 8, oy + y, 16, 32, cyan);
        Fill(out, ox + x, oy + y - 64, 1, 128, cyan);
    }
}

// The picture enlarged by a whole factor.
Picture Scaled(const Picture& pic, int scale) {
    Picture out = Blank(pic.w * scale, pic.h * scale);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x)
            std::memcpy(&out.rgb[(size_t(y) * out.w + x) * 3], &pic.rgb[(size_t(y / scale) * pic.w + x / scale) * 3],
                        3);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    int plane = 0, scale = 1, c0 = 0, r0 = 0, c1 = MAP_COLUMNS - 1, r1 = MAP_ROWS - 1;
    const char* atlas_path = "texture";
    const char* out_path = nullptr;
    bool marks = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "-plane") && i + 1 < argc)
            plane = std::atoi(argv[++i]) ? 1 : 0;
        else if (!std::strcmp(argv[i], "-scale") && i + 1 < argc)
            scale = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "-atlas") && i + 1 < argc)
            atlas_path = argv[++i];
        else if (!std::strcmp(argv[i], "-o") && i + 1 < argc)
            out_path = argv[++i];
        else if (!std::strcmp(argv[i], "-marks"))
            marks = true;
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
        std::fprintf(stderr,
                     "usage: %s [-plane N] [-window C0 R0 C1 R1] [-scale S] [-atlas PATH] [-marks] -o OUT.png\n",
                     argv[0]);
        return 2;
    }
    fake_gl::Reset();
    ParseLevelMaps();
    current_plane = uint8_t(plane);
    TgaImage image;
    const bool have_atlas = ReadTga(atlas_path, image) && image.width == ATLAS_SIZE && image.height == ATLAS_SIZE;
    const std::vector<uint8_t> atlas = have_atlas ? image.rgba : FlatAtlas();
    Canvas canvas = BlankCanvas((c1 - c0 + 1) * 16, (r1 - r0 + 1) * 16);
    // Open cells show the plane's sky: the middle of its background, or a
    // flat colour without the atlas.
    float sky[3] = {70, 90, 150};
    if (plane == 1) sky[0] = 40, sky[1] = 30, sky[2] = 70;
    if (have_atlas) {
        const AtlasRect bg = plane == 1 ? SHIFTED_BACKGROUND : HOME_BACKGROUND;
        const uint8_t* texel = &atlas[4 * size_t((bg.y + bg.h / 2) * ATLAS_SIZE + bg.x + bg.w / 2)];
        for (int c = 0; c < 3; ++c) sky[c] = texel[c];
    }
    for (size_t i = 0; i < canvas.rgb.size(); ++i) canvas.rgb[i] = sky[i % 3] / 255;
    DrawTiles(canvas, atlas, c0, r0, c1, r1);
    Picture out = ToPicture(canvas);
    if (marks) DrawMarks(out, plane, c0, r0, c1, r1);
    if (!WritePng(out_path, Scaled(out, scale))) {
        std::fprintf(stderr, "cannot write %s\n", out_path);
        return 1;
    }
    return 0;
}
