/*
 * Holds the atlas as one global texel array, with the primitives that paint it. Single-texel
 * access is checked against the edges, and the row and rectangle painters go through it, so
 * overhanging shapes are clipped. Put replaces a texel, alpha included, while Blend layers over
 * it, so the order of calls matters.
 */
#include "tools/atlas/canvas.h"

#include <cstring>

Rgba atlas[ATLAS_SIZE][ATLAS_SIZE];

void ClearAtlas() { std::memset(atlas, 0, sizeof atlas); }

Palette MakePalette(const PaletteKey* keys, int count) {
    Palette p{};
    // The mask keeps the index within the 128 entries; if a key is repeated, the last one wins.
    for (int i = 0; i < count; i++) p.colors[keys[i].key & 127] = keys[i].color;
    return p;
}

static bool Inside(int x, int y) { return x >= 0 && y >= 0 && x < ATLAS_SIZE && y < ATLAS_SIZE; }

Rgba Pixel(int x, int y) { return Inside(x, y) ? atlas[y][x] : CLEAR; }

void Put(int x, int y, Rgba c) {
    if (Inside(x, y)) atlas[y][x] = c;
}

Rgba Over(Rgba under, Rgba c) {
    // Also avoids dividing by a zero oa when both colours are transparent.
    if (c.a == 0) return under;
    float sa = c.a / 255.0f, da = under.a / 255.0f;
    float oa = sa + da * (1 - sa);
    auto channel = [&](uint8_t s, uint8_t t) { return static_cast<uint8_t>((s * sa + t * da * (1 - sa)) / oa + 0.5f); };
    return {channel(c.r, under.r), channel(c.g, under.g), channel(c.b, under.b), static_cast<uint8_t>(oa * 255 + 0.5f)};
}

void Blend(int x, int y, Rgba c) {
    if (Inside(x, y)) atlas[y][x] = Over(atlas[y][x], c);
}

void DrawRows(int x, int y, const char* const* rows, int count, const Palette& palette, bool mirrored) {
    for (int j = 0; j < count; j++) {
        int len = static_cast<int>(std::strlen(rows[j]));
        for (int i = 0; i < len; i++) {
            Rgba c = palette.colors[rows[j][mirrored ? len - 1 - i : i] & 127];
            if (c.a) Put(x + i, y + j, c);
        }
    }
}

void CopyRect(int sx, int sy, int w, int h, int dx, int dy, bool mirrored) {
    // Transparent texels are copied too and erase what was there. Overlapping rectangles would
    // read texels already overwritten.
    for (int j = 0; j < h; j++)
        for (int i = 0; i < w; i++) Put(dx + (mirrored ? w - 1 - i : i), dy + j, Pixel(sx + i, sy + j));
}

Rgba Mix(Rgba a, Rgba b, float t) {
    // Expects t in 0..1, as nothing clamps the result.
    auto m = [t](uint8_t u, uint8_t v) { return static_cast<uint8_t>(u + (v - u) * t + 0.5f); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

Rgba WithAlpha(Rgba c, int alpha) {
    c.a = static_cast<uint8_t>(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha);
    return c;
}

float Hash(int x, int y, int seed) {
    // Unsigned arithmetic makes overflow wrap predictably, also for negative coordinates.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xffffff) / 16777215.0f;
}
