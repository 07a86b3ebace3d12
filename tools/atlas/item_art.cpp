// Things of the game that are not tiles: the pod, the checkpoint flag, the
// ring icons, the energy bar and the mouse cursor.
#include <cmath>

#include "tools/atlas/art.h"

static const PaletteKey KEYS[] = {
    {'k', {22, 18, 30, 255}},    {'m', {78, 84, 104, 255}},  {'M', {132, 140, 160, 255}}, {'N', {200, 206, 218, 255}},
    {'W', {250, 250, 250, 255}}, {'c', {40, 120, 170, 255}}, {'C', {120, 210, 240, 255}}, {'V', {230, 250, 255, 255}},
    {'o', {210, 90, 40, 255}},   {'O', {250, 170, 70, 255}}, {'s', {90, 92, 100, 255}},   {'S', {150, 148, 150, 255}},
    {'g', {30, 120, 100, 255}},  {'G', {60, 190, 150, 255}}, {'L', {170, 250, 210, 255}}, {'y', {255, 220, 110, 255}},
};

static const Palette& Keys() {
    static const Palette p = MakePalette(KEYS, sizeof KEYS / sizeof KEYS[0]);
    return p;
}

// The landing capsule: a riveted dome with a porthole, a stripe and three
// landing legs.
static const char* const POD_ROWS[] = {
    "......................kk........................", ".....................kyyk.......................",
    "......................kk........................", "....................kkkkkk......................",
    "................kkkkNNNMMMkkkk..................", "..............kkNNNNNMMMMMMMMMkk................",
    ".............kNNNNMMMMMMMMMMMMMmk...............", "............kNNNMMMMkkkkkkMMMMMmmk..............",
    "...........kNNMMMMkkcCCCCckkMMMmmmk.............", "..........kNNMMMMkcCVVCCCCckMMMMmmk.............",
    "..........kNMMMMkcCVVCCCCcckMMMMmmmk............", ".........kNNMMMMkcCCCCCCccckMMMMmmmk............",
    ".........kNMMMMMkcCCCCCccccckMMMmmmk............", ".........kNMMMMMkccCCCcccccckMMMmmmk............",
    ".........kNMMMMMMkccccccccckMMMMmmmk............", ".........kNMMMMMMMkkkkkkkkkMMMMMmmmk............",
    ".........koOoOoOoOoOoOoOoOoOoOoOoOok............", ".........kOoOoOoOoOoOoOoOoOoOoOoOoOk............",
    ".........kNMMMMMMMMMMMMMMMMMMMMmmmmk............", "..........kMMMkMMMMMMMMMMMMMkMMMmmk.............",
    "..........kMMMMMMMMMMMMMMMMMMMMmmmk.............", "...........kmmMMMMMMMMMMMMMMMMmmmk..............",
    "...........kkmmmmmmmmmmmmmmmmmmmkk..............", "..........kMkkkkkkkkkkkkkkkkkkkkkMk.............",
    ".........kMk.......kmmmk.........kMk............", "........kMk........kmMmk..........kMk...........",
    ".......kMk.........kmMmk...........kMk..........", "......kMk..........kmMmk............kMk.........",
    ".....kMk...........kmMmk.............kMk........", "....kNNMk.........kNNMMmk...........kNNMk.......",
    "...kNNMMmk.......kNNMMMmmk.........kNNMMmk......", "...kkkkkkk.......kkkkkkkkk.........kkkkkkk......",
};

// A pennant on a pole over a stone foot, with a light on top.
static const char* const FLAG[] = {
    "..kyk...........", "..kyk...........", "..kNkkkkk.......", "..kNkLGGGkkk....", "..kNkGGGGGGGkk..",
    "..kNkGGLLGGGGGkk", "..kNkGGLGGGGGGgk", "..kNkGGGGGGGggk.", "..kNkgGGGGgggk..", "..kNkggggggkk...",
    "..kNkkkkkkk.....", "..kNk...........", "..kNk...........", "..kNk...........", "..kNk...........",
    "..kNk...........", "..kNk...........", "..kNk...........", "..kNk...........", "..kNk...........",
    "..kNk...........", "..kNk...........", "..kNk...........", "..kNk...........", "..kNk...........",
    "..kNk...........", ".kkNkk..........", "kSSSSsk.........", "kSSSSsk.........", "kSsssssk........",
    "kssssssk........", "kkkkkkkk........",
};

// The ring, large: a torus lit from the upper left, with a gem on top, on
// a dark round badge inside a light rim, so that it reads as an icon over
// pillars, ledges and sky alike.
static void PaintRingIcon(AtlasRect icon, Rgba dark, Rgba mid, Rgba light, Rgba gem, bool glowing) {
    const int x0 = icon.x, y0 = icon.y;
    const float c = 24;
    const Rgba badge_edge = {22, 18, 30, 255}, badge_rim = {255, 255, 250, 255}, badge = {14, 12, 30, 255};
    for (int y = 0; y < 48; y++)
        for (int x = 0; x < 48; x++) {
            float dx = x + 0.5f - c, dy = y + 0.5f - c - 1;
            float d = std::hypot(dx, dy);
            if (d < 23) Put(x0 + x, y0 + y, d >= 22 ? badge_rim : d >= 21 ? badge_edge : badge);
            if (glowing && d < 21) {
                float t = 1 - d / 21;
                Blend(x0 + x, y0 + y, WithAlpha(gem, static_cast<int>(30 * t * t)));
            }
            if (d >= 10.5f && d < 18.5f) {
                // lit where the surface faces the upper left, on both rims
                float across = (d - 14.5f) / 4;
                float facing = -(dx + dy) / (d * 1.414f);
                float lit = facing * (1 - across * across) + (across < 0 ? -facing : 0) * 0.6f;
                Rgba px = lit > 0.45f ? light : lit > -0.2f ? mid : dark;
                if (d < 11.5f || d >= 17.5f) px = {22, 18, 30, 255};
                Put(x0 + x, y0 + y, px);
            }
        }
    // the gem on the top of the band
    for (int y = -3; y <= 3; y++)
        for (int x = -3; x <= 3; x++) {
            int ax = x < 0 ? -x : x, ay = y < 0 ? -y : y;
            if (ax + ay > 3) continue;
            Rgba px = ax + ay == 3 ? Rgba{22, 18, 30, 255} : (x <= 0 && y <= 0) ? Rgba{255, 255, 255, 255} : gem;
            Put(x0 + 24 + x, y0 + 10 + y, px);
        }
}

static void PaintBar() {
    const Rgba edge = {22, 18, 30, 255}, rim = {200, 196, 180, 255};
    // the frame: a dark trough with a light rim
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 192; x++) {
            bool border = y == 0 || y == 7 || x == 0 || x == 191;
            bool inner = y == 1 || y == 6 || x == 1 || x == 190;
            Put(ENERGY_BAR_FRAME.x + x, ENERGY_BAR_FRAME.y + y, border ? edge : inner ? rim : Rgba{16, 14, 34, 170});
        }
    // the fill, drawn over the frame from its left end: it carries its own
    // top and bottom edge so it can be cut at any width
    static const Rgba FILL[8] = {{22, 18, 30, 255},   {200, 196, 180, 255}, {210, 255, 255, 255}, {130, 230, 240, 255},
                                 {90, 190, 230, 255}, {60, 140, 200, 255},  {200, 196, 180, 255}, {22, 18, 30, 255}};
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 192; x++) {
            Rgba px = FILL[y];
            if (x == 0)
                px = edge;
            else if (x == 1 && y > 0 && y < 7)
                px = rim;
            else if (x % 12 == 11 && y > 1 && y < 6)
                px = Mix(px, edge, 0.35f);
            Put(ENERGY_BAR_FILL.x + x, ENERGY_BAR_FILL.y + y, px);
        }
}

static const char* const CURSOR_ROWS[] = {
    "k...............", "kk..............", "kWk.............", "kWWk............",
    "kWWWk...........", "kWWWWk..........", "kWWWWWk.........", "kWWWWWWk........",
    "kWWWWWWWk.......", "kWWWWWkkkk......", "kWWkWWk.........", "kWk.kWWk........",
    "kk..kWWk........", "k....kWWk.......", ".....kWWk.......", "......kk........",
};

void DrawItems() {
    DrawRows(POD.x, POD.y, POD_ROWS, 32, Keys());
    DrawRows(CHECKPOINT_MARKER.x, CHECKPOINT_MARKER.y, FLAG, 32, Keys());
    PaintRingIcon(EnergyIcon(0), {150, 90, 20, 255}, {226, 170, 50, 255}, {255, 240, 160, 255}, {230, 60, 80, 255},
                  false);
    PaintRingIcon(EnergyIcon(1), {60, 60, 128, 255}, {128, 138, 214, 255}, {235, 240, 255, 255}, {120, 240, 230, 255},
                  true);
    PaintBar();
    DrawRows(CURSOR.x, CURSOR.y, CURSOR_ROWS, 16, Keys());
}
