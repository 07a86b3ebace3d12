#pragma once
#include <cstdint>

#include "render/atlas_layout.h"

// The atlas being painted: ATLAS_SIZE squared texels, row 0 at the top.

struct Rgba {
    uint8_t r, g, b, a;
};

constexpr Rgba CLEAR = {0, 0, 0, 0};

// A palette maps the characters of pixel-art rows to colours; unlisted
// characters (and '.') are transparent.
struct PaletteKey {
    char key;
    Rgba color;
};
struct Palette {
    Rgba colors[128];
};

extern Rgba atlas[ATLAS_SIZE][ATLAS_SIZE];

void ClearAtlas();
Palette MakePalette(const PaletteKey* keys, int count);
Rgba Pixel(int x, int y);
void Put(int x, int y, Rgba c);
// Alpha-over composition, so soft shapes can be layered.
Rgba Over(Rgba under, Rgba c);
void Blend(int x, int y, Rgba c);
// Paints rows of palette characters with (x, y) as the top-left corner;
// mirrored rows are read right to left. Transparent characters leave the
// atlas as it is.
void DrawRows(int x, int y, const char* const* rows, int count, const Palette& palette, bool mirrored = false);
// Copies a rectangle, optionally mirrored left to right.
void CopyRect(int sx, int sy, int w, int h, int dx, int dy, bool mirrored);
Rgba Mix(Rgba a, Rgba b, float t);
Rgba WithAlpha(Rgba c, int alpha);
// Deterministic hash noise in 0..1, the only randomness of the pictures.
float Hash(int x, int y, int seed);
