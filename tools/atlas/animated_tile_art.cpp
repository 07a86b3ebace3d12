// The strange crystal in the hollow among the rocks: four frames that pulse.
// The picture covers its own cell (bottom centre) and the cells left, right
// and above it.
#include <cmath>

#include "tools/atlas/art.h"

static const PaletteKey KEYS[] = {
    {'k', {16, 14, 30, 255}},    {'c', {40, 110, 170, 255}}, {'C', {110, 210, 240, 255}},
    {'V', {230, 255, 255, 255}}, {'s', {80, 78, 90, 255}},   {'S', {136, 132, 140, 255}},
};

// Rows are drawn at their full string length, so one longer than 48 characters could spill outside
// its frame. Column 22, the tip of the crystal, is also where the halo is centred and the bright
// core is drawn.
static const char* const CRYSTAL[] = {
    "......................k.........................", ".....................kVk........................",
    ".....................kVCk.......................", "....................kVVCk.......................",
    "....................kVCCk.......................", "...................kVVCCck......................",
    "...................kVVCCck......................", "...................kVCCCck......................",
    "..................kVVCCCcck.....................", "..................kVVCCCcck.....................",
    "..................kVCCCCcck.....................", "..........k.......kVCCCCcck......k..............",
    ".........kVk......kVCCCCcck.....kVk.............", ".........kVCk.....kVCCCCcck....kVCk.............",
    "........kVCCk.....kVCCCCcck....kVCck............", "........kVCCck....kVCCCCcck...kVCCck............",
    ".......kVVCCck....kVCCCCcck...kVCCck............", ".......kVCCCck....kVCCCCcck..kVVCcck............",
    ".......kVCCcck...kSkCCCCckSk.kVCCcck............", "......kSkCCcckSSkSSSkCCkSSSSkkVCcckk............",
    ".....kSSSkCckSSSSSSSSkkSSSSSSSkCckSSk...........", "....kSSSSSkkSSSSSSSSSSSSSSSSSSSkkSSSSk..........",
    "...kSSSSSSSSSSSsssSSSSSSSSSsssSSSSSSSsk.........", "..kSSSsssSSSSSsssssSSSSSSSsssssSSSSSsssk........",
    "..kssssssssssssssssssssssssssssssssssssk........", "..kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk........",
};
constexpr int CRYSTAL_ROWS = sizeof CRYSTAL / sizeof CRYSTAL[0];

void DrawAnimatedTile() {
    static const Palette p = MakePalette(KEYS, sizeof KEYS / sizeof KEYS[0]);
    // Rises and falls again, so the step from the last frame back to the first is no jump. It is
    // indexed by frame and needs an entry for each of ANIMATED_TILE_FRAMES.
    static const float PULSE[4] = {0.35f, 0.7f, 1.0f, 0.7f};
    const Rgba halo = {120, 230, 255, 255};
    for (int f = 0; f < ANIMATED_TILE_FRAMES; f++) {
        const int x0 = AnimatedTileFrame(f).x, y0 = AnimatedTileFrame(f).y;
        // the halo breathes; it reaches 0 before the picture's edges
        for (int y = 0; y < 48; y++)
            for (int x = 0; x < 48; x++) {
                // Distance from (22, 26) as a fraction of the 22 texel radius. At d = 0.5 in the
                // brightest frame the alpha is 140 * 0.5 * 0.5 = 35. Put replaces texels instead
                // of blending, so the halo has to be painted before the crystal.
                float d = std::hypot(x + 0.5f - 22, y + 0.5f - 26) / 22;
                if (d < 1) Put(x0 + x, y0 + y, WithAlpha(halo, static_cast<int>(140 * PULSE[f] * (1 - d) * (1 - d))));
            }
        // Aligns the art with the bottom of the frame: its 26 rows start at y0 + 22.
        DrawRows(x0, y0 + 48 - CRYSTAL_ROWS, CRYSTAL, CRYSTAL_ROWS, p);
        // the core brightens with the pulse
        Rgba core = Mix({110, 210, 240, 255}, {255, 255, 255, 255}, PULSE[f] - 0.3f);
        // Must follow DrawRows, which would paint over it. The share of white is 0.05, 0.4, 0.7
        // and 0.4 over the four frames.
        for (int y = 8; y < 18; y++) Put(x0 + 22, y0 + 48 - CRYSTAL_ROWS + y, core);
        // sparkles drift upwards
        for (int i = 0; i < 3; i++) {
            // Each frame lifts a sparkle by 4 texels modulo 16, so four frames close the loop: the
            // first one goes through 18, 14, 10 and 6. The height never drops below 3, which keeps
            // the arms inside the frame.
            int sx = 12 + i * 11, sy = 18 - ((f * 4 + i * 7) % 16);
            Rgba s = {230, 255, 255, 255};
            Put(x0 + sx, y0 + sy, s);
            // Neighbouring sparkles alternate between a dot and a cross, and each one switches
            // from frame to frame, so they twinkle.
            if ((f + i) % 2 == 0) {
                Put(x0 + sx - 1, y0 + sy, WithAlpha(s, 120));
                Put(x0 + sx + 1, y0 + sy, WithAlpha(s, 120));
                Put(x0 + sx, y0 + sy - 1, WithAlpha(s, 120));
                Put(x0 + sx, y0 + sy + 1, WithAlpha(s, 120));
            }
        }
    }
}
