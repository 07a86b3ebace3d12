// Backgrounds and sky decorations of both planes. Gradients are painted in
// flat bands joined by one checkered row, the pixel-art way, so they read
// smooth at scale 1 without grain.
#include <cmath>

#include "tools/atlas/art.h"

struct Stop {
    float at;
    Rgba color;
};

static Rgba Gradient(const Stop* stops, int count, float t) {
    if (t <= stops[0].at) return stops[0].color;
    for (int i = 1; i < count; i++)
        if (t <= stops[i].at)
            return Mix(stops[i - 1].color, stops[i].color, (t - stops[i - 1].at) / (stops[i].at - stops[i - 1].at));
    return stops[count - 1].color;
}

// The band colour at row y: bands of `band` rows, the last row of each band
// checkered with the next band.
static Rgba BandedRow(const Stop* stops, int count, int x, int y, int band) {
    int b = y / band;
    bool seam = y % band == band - 1 && (x + y) % 2 == 0;
    return Gradient(stops, count, static_cast<float>((b + (seam ? 1 : 0)) * band));
}

// The fade colour of the title and intro is the first texel of this sky.
static const Rgba FADE_COLOR = {8, 10, 26, 255};

// Deep blue at the top, where the title's credits stand, then a glow band
// from y 190 to 310 behind the title's dark controls list, then dark hills
// from there down, behind its prompt. The glow stays a warm orange, not a
// pale yellow, where the white death text stands in play (y 256 to 286):
// light enough for the dark controls, dark enough round the white letters.
static const Stop DUSK[] = {
    {0, FADE_COLOR},
    {64, {16, 20, 54, 255}},
    {120, {46, 44, 108, 255}},
    {160, {118, 84, 146, 255}},
    {192, {214, 138, 140, 255}},
    {216, {246, 184, 130, 255}},
    {256, {240, 172, 126, 255}},
    {296, {240, 172, 126, 255}},
    {512, {240, 170, 124, 255}},
};

static float HillLine(float x, float base, float a, float b, float phase) {
    return base - a * std::sin(x * 0.011f + phase) - b * std::sin(x * 0.031f + phase * 2.3f) -
           4 * std::sin(x * 0.07f + phase * 0.7f);
}

static void PaintDusk() {
    const int X0 = HOME_BACKGROUND.x, Y0 = HOME_BACKGROUND.y;
    for (int y = 0; y < 512; y++)
        for (int x = 0; x < 768; x++) Put(X0 + x, Y0 + y, BandedRow(DUSK, 8, x, y, 8));
    // stars in the dark upper sky, sparser towards the glow
    for (int i = 0; i < 90; i++) {
        int x = 4 + static_cast<int>(Hash(i, 1, 7) * 760),
            y = 3 + static_cast<int>(Hash(i, 2, 7) * Hash(i, 3, 7) * 120);
        // the title's credits stand in the top right corner: a star by a letter
        // reads as part of it
        if (x > 500 && y < 24) continue;
        int bright = 120 + static_cast<int>(Hash(i, 4, 7) * 120);
        Rgba star = {static_cast<uint8_t>(bright), static_cast<uint8_t>(bright), 255, 255};
        Put(X0 + x, Y0 + y, star);
        if (i % 9 == 0) {
            Rgba dim = Mix(Pixel(X0 + x + 1, Y0 + y), star, 0.5f);
            Put(X0 + x + 1, Y0 + y, dim);
            Put(X0 + x - 1, Y0 + y, dim);
            Put(X0 + x, Y0 + y + 1, dim);
            Put(X0 + x, Y0 + y - 1, dim);
        }
    }
    // three ranges of hills, under the glow band: the far one dusky, the
    // two nearer ones nearly black
    const Rgba far = {92, 58, 96, 255}, mid = {24, 18, 38, 255}, near = {16, 12, 28, 255};
    for (int x = 0; x < 768; x++) {
        int f = static_cast<int>(HillLine(x, 330, 16, 6, 0.5f));
        int m = static_cast<int>(HillLine(x, 352, 12, 7, 2.0f));
        int n = static_cast<int>(HillLine(x, 408, 16, 9, 4.1f));
        for (int y = f; y < 512; y++) Put(X0 + x, Y0 + y, y == f ? Mix(far, {250, 190, 140, 255}, 0.5f) : far);
        for (int y = m; y < 512; y++) Put(X0 + x, Y0 + y, y == m ? Mix(mid, far, 0.6f) : mid);
        for (int y = n; y < 512; y++) Put(X0 + x, Y0 + y, y == n ? Mix(near, mid, 0.6f) : near);
    }
    // a few dark trees on the nearest range
    for (int i = 0; i < 14; i++) {
        int cx = 20 + static_cast<int>(Hash(i, 5, 9) * 730);
        int base = static_cast<int>(HillLine(cx, 408, 16, 9, 4.1f)) + 2;
        int h = 10 + static_cast<int>(Hash(i, 6, 9) * 10);
        for (int j = 0; j < h; j++) {
            int half = (j * 4) / h + (j % 3 == 2 ? 0 : 1);
            for (int dx = -half; dx <= half; dx++) Put(X0 + cx + dx, Y0 + base - h + j, near);
        }
    }
}

// A pale, misty sky, lightest in the mist low down; even its darkest band
// is light enough for black text.
static const Stop VEIL[] = {
    {0, {178, 180, 214, 255}},   {160, {196, 200, 226, 255}}, {320, {210, 220, 234, 255}},
    {430, {222, 234, 238, 255}}, {512, {230, 240, 240, 255}},
};

static void PaintVeil() {
    const int X0 = SHIFTED_BACKGROUND.x, Y0 = SHIFTED_BACKGROUND.y, W = SHIFTED_BACKGROUND.w;
    for (int y = 0; y < 512; y++)
        for (int x = 0; x < W; x++) Put(X0 + x, Y0 + y, BandedRow(VEIL, 5, x, y, 8));
    // pale shafts of light falling from above, fading downwards
    struct Shaft {
        float x, width, strength, length;
    };
    static const Shaft SHAFTS[] = {{18, 7, 0.50f, 420},  {52, 12, 0.40f, 480}, {84, 4, 0.55f, 300},
                                   {121, 9, 0.45f, 460}, {150, 5, 0.50f, 360}, {186, 14, 0.38f, 500},
                                   {222, 6, 0.48f, 380}};
    const Rgba light = {250, 254, 255, 255};
    for (const Shaft& s : SHAFTS)
        for (int y = 0; y < 512; y++) {
            float fall = 1 - y / s.length;
            if (fall <= 0) continue;
            for (int x = static_cast<int>(s.x - s.width); x <= static_cast<int>(s.x + s.width); x++) {
                float d = std::fabs(x + 0.5f - s.x) / s.width;
                if (d >= 1 || x < 0 || x >= W) continue;
                // in steps of 12 so the shaft keeps crisp bands
                int a = static_cast<int>(s.strength * fall * (1 - d * d) * 255) / 12 * 12;
                Blend(X0 + x, Y0 + y, WithAlpha(light, a));
            }
        }
    // veils of mist hanging down between the shafts, in soft vertical bands
    const Rgba mist = {160, 176, 214, 255};
    for (int i = 0; i < 9; i++) {
        float cx = 10 + Hash(i, 4, 3) * (W - 20), width = 3 + Hash(i, 5, 3) * 6;
        int top = static_cast<int>(Hash(i, 6, 3) * 120), bottom = 240 + static_cast<int>(Hash(i, 7, 3) * 200);
        for (int y = top; y < bottom; y++)
            for (int x = static_cast<int>(cx - width); x <= static_cast<int>(cx + width); x++) {
                float d = std::fabs(x + 0.5f - cx) / width;
                float fade = std::fmin(1.0f, std::fmin((y - top) / 60.0f, (bottom - y) / 80.0f));
                if (d >= 1 || x < 0 || x >= W) continue;
                int a = static_cast<int>(70 * fade * (1 - d * d)) / 10 * 10;
                Blend(X0 + x, Y0 + y, WithAlpha(mist, a));
            }
    }
    // glassy spires standing far off in the mist at the bottom, lit on their
    // left: pale, close to the mist, as the stretched sky softens their edges
    const Rgba spire = {184, 192, 222, 255}, rim = {222, 236, 242, 255};
    for (int i = 0; i < 18; i++) {
        int cx = static_cast<int>(Hash(i, 1, 3) * W);
        int h = 24 + static_cast<int>(Hash(i, 2, 3) * 80);
        int w = 2 + static_cast<int>(Hash(i, 3, 3) * 4);
        for (int j = 0; j < h; j++) {
            int half = (j * w + h / 2) / h;
            for (int dx = -half; dx <= half; dx++)
                if (cx + dx >= 0 && cx + dx < W) Put(X0 + cx + dx, Y0 + 470 - h + j, dx == -half ? rim : spire);
        }
    }
    for (int y = 470; y < 512; y++)
        for (int x = 0; x < W; x++)
            Put(X0 + x, Y0 + y, y == 470 ? rim : Mix(spire, {200, 214, 232, 255}, (y - 470) / 42.0f));
    // This sky is drawn stretched, so the atlas is sampled between texels:
    // repeat the edge columns one texel outwards, or the screen's left and
    // right edges would blend with transparent texels.
    for (int y = 0; y < 512; y++) {
        Put(SHIFTED_BACKGROUND_LEFT_PAD.x, Y0 + y, Pixel(X0, Y0 + y));
        Put(SHIFTED_BACKGROUND_RIGHT_PAD.x, Y0 + y, Pixel(X0 + W - 1, Y0 + y));
    }
}

// A large pale moon low over the hills, with a soft halo.
static void PaintMoon() {
    const int x0 = HOME_SKY_DECORATION.x, y0 = HOME_SKY_DECORATION.y;
    const float cx = 24, cy = 24;
    const Rgba lit = {246, 236, 206, 255}, dim = {214, 190, 170, 255}, crater = {196, 174, 160, 255};
    for (int y = 0; y < 48; y++)
        for (int x = 0; x < 48; x++) {
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            if (d < 15) {
                float shade = ((x - cx) + (y - cy)) / 21.0f;
                Put(x0 + x, y0 + y, shade > 0.45f ? dim : lit);
            } else if (d < 24) {
                float a = (24 - d) / 9;
                Put(x0 + x, y0 + y, WithAlpha({255, 220, 180, 255}, static_cast<int>(a * a * 90)));
            }
        }
    const int CRATERS[][3] = {{18, 19, 3}, {28, 28, 2}, {21, 30, 2}, {30, 18, 1}};
    for (const auto& c : CRATERS)
        for (int y = -c[2]; y <= c[2]; y++)
            for (int x = -c[2]; x <= c[2]; x++)
                if (x * x + y * y <= c[2] * c[2]) Put(x0 + c[0] + x, y0 + c[1] + y, crater);
}

// Plane 1's floating shapes: a rock with crystals, and three shards.
static void Diamond(int x0, int y0, float cx, float cy, float w, float h, Rgba body, Rgba light, Rgba edge) {
    for (int y = 0; y < 48; y++)
        for (int x = 0; x < 48; x++) {
            float u = std::fabs(x + 0.5f - cx) / w + std::fabs(y + 0.5f - cy) / h;
            if (u < 0.78f)
                Put(x0 + x, y0 + y, x + 0.5f < cx ? light : body);
            else if (u < 1)
                Put(x0 + x, y0 + y, edge);
        }
}

static void SoftGlow(int x0, int y0, float cx, float cy, float r, Rgba c, int peak) {
    for (int y = 0; y < 48; y++)
        for (int x = 0; x < 48; x++) {
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / r;
            if (d < 1) Blend(x0 + x, y0 + y, WithAlpha(c, static_cast<int>(peak * (1 - d) * (1 - d))));
        }
}

static void PaintFloatingShapes() {
    const Rgba glow = {240, 255, 255, 255}, edge = {52, 48, 92, 255};
    const Rgba rock = {146, 142, 190, 255}, rock_light = {184, 182, 222, 255};
    const Rgba crystal = {110, 200, 210, 255}, crystal_light = {220, 255, 252, 255};
    // the rock: an upside-down cone with crystals on its flat top
    int x0 = ShiftedSkyDecoration(0).x, y0 = ShiftedSkyDecoration(0).y;
    SoftGlow(x0, y0, 24, 30, 22, glow, 70);
    for (int y = 24; y < 44; y++) {
        int half = 17 - (y - 24) * 17 / 20;
        for (int x = 24 - half; x <= 24 + half; x++) {
            bool rim = x == 24 - half || x == 24 + half || y == 43;
            Put(x0 + x, y0 + y, rim ? edge : (x < 24 - half / 3 ? rock_light : rock));
        }
    }
    for (int x = 7; x <= 41; x++) Put(x0 + x, y0 + 24, edge);
    Diamond(x0, y0, 18, 17, 4, 9, crystal, crystal_light, edge);
    Diamond(x0, y0, 26, 14, 5, 12, crystal, crystal_light, edge);
    Diamond(x0, y0, 33, 19, 3, 6, crystal, crystal_light, edge);
    // the shards
    x0 = ShiftedSkyDecoration(1).x;
    SoftGlow(x0, y0, 24, 24, 24, glow, 60);
    Diamond(x0, y0, 24, 22, 6, 16, crystal, crystal_light, edge);
    Diamond(x0, y0, 11, 30, 3, 8, crystal, crystal_light, edge);
    Diamond(x0, y0, 37, 12, 3, 7, crystal, crystal_light, edge);
}

void DrawSkies() {
    PaintDusk();
    PaintVeil();
    PaintMoon();
    PaintFloatingShapes();
}
