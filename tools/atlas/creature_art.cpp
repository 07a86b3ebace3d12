// The pursuer: a small crouched creature while it sleeps, a large shadow
// with glowing eyes once awake, in the colours of each plane; and the
// soft glow around it.
#include <cmath>

#include "tools/atlas/art.h"

struct CreatureColors {
    Rgba body, light, dark, eye, pupil;
};

static const CreatureColors COLORS[2] = {
    {{58, 40, 70, 255}, {92, 70, 104, 255}, {26, 16, 34, 255}, {255, 196, 70, 255}, {120, 30, 20, 255}},
    {{40, 34, 72, 255}, {78, 70, 122, 255}, {12, 10, 30, 255}, {150, 255, 240, 255}, {20, 60, 90, 255}},
};

// Crouched, seen from the side; rows 16 to 31 of the 16 x 32 picture.
// '1' and '2' are the left and right eye, 'A' the lit fur.
static const char* const SLEEPER[] = {
    "................", "................", "...k.......k....", "..kak.....kak...",
    "..kaak...kaak...", "..kaaakkkaaak...", "..kaaaaaaaaak...", ".kaa12aaa12aak..",
    ".kAaaaaaaaaaak..", ".kAAaaaaaaaaaak.", "kAAaaaaaaaaaaaak", "kAaaaaaaaaaaaaak",
    "kaaaaaaaaaaaaaak", "kdaaadaaaadaaadk", ".kddkkddddkkddk.", ".kkk..kkkk..kkk.",
};

static void PaintSleeper(AtlasRect r, int plane, int look, int breath) {
    const CreatureColors& c = COLORS[plane];
    for (int j = 0; j < 16; j++)
        for (int i = 0; i < 16; i++) {
            // breathing out sinks the back by one texel; the paws stay put
            int src = j < 13 ? j - breath : j;
            if (src < 0) continue;
            char key = SLEEPER[src][i];
            Rgba px = CLEAR;
            switch (key) {
            case 'k':
                px = c.dark;
                break;
            case 'a':
                px = c.body;
                break;
            case 'A':
                px = c.light;
                break;
            case 'd':
                px = Mix(c.body, c.dark, 0.5f);
                break;
            case '1':
            case '2':
                // open eyes look the way the creature looks; closed ones are a line
                if (look < 0)
                    px = Mix(c.body, c.dark, 0.6f);
                else
                    px = (key == '1') == (look == 0) ? c.pupil : c.eye;
                break;
            default:
                break;
            }
            if (px.a) Put(r.x + i, r.y + 16 + j, px);
        }
}

// The awake shadow: head and hunched body as overlapping discs, a reaching
// arm, horns, and a ragged hem of wisps.
static float ShadowCoverage(int x, int y) {
    auto disc = [](float px, float py, float cx, float cy, float rx, float ry) {
        float dx = (px - cx) / rx, dy = (py - cy) / ry;
        return dx * dx + dy * dy < 1;
    };
    float px = x + 0.5f, py = y + 0.5f;
    bool in = disc(px, py, 17, 17, 10, 9) || disc(px, py, 26, 29, 16, 13) || disc(px, py, 10, 29, 6, 4) ||
              disc(px, py, 5, 33, 3, 4);
    // horns curving back
    for (int i = 0; i < 8; i++) {
        if (disc(px, py, 20 + i * 1.2f, 8 - i * 0.9f + i * i * 0.06f, 2.2f - i * 0.2f, 2.2f - i * 0.2f)) in = true;
        if (disc(px, py, 13 + i * 0.6f, 9 - i * 1.0f + i * i * 0.05f, 1.8f - i * 0.18f, 1.8f - i * 0.18f)) in = true;
    }
    if (in) return 1;
    // wisps trailing down from the hem
    if (py > 36 && px > 10 && px < 42) {
        int strand = static_cast<int>(px) / 3;
        float length = 38 + Hash(strand, 0, 5) * 9;
        if (py < length && static_cast<int>(px) % 3 != 2) return 0.7f;
    }
    return 0;
}

// Pale gold, bright enough to stand at 3:1 over the mid-dark bricks and
// stones of the home plane, where the dark body cannot.
static const Rgba HOME_RIM = {255, 236, 178, 255};

static void PaintShadow(int plane, bool facing_right) {
    const int x0 = AwakePursuer(plane, facing_right).x, y0 = AwakePursuer(plane, facing_right).y;
    const CreatureColors& c = COLORS[plane];
    Rgba body = Mix(c.dark, c.body, 0.35f);
    for (int y = 0; y < 48; y++)
        for (int x = 0; x < 48; x++) {
            float k = ShadowCoverage(x, y);
            if (k == 0) continue;
            // a rim all round: in the home plane a glow (the wisps glow
            // whole), so the dark shadow shows over dark and mid ground too;
            // in the veil, where every backdrop is pale, the body's own lit
            // colour on the upper left
            bool edge = false;
            for (int dy = -1; dy <= 1; dy++)
                for (int dx = -1; dx <= 1; dx++) edge |= k == 1 && ShadowCoverage(x + dx, y + dy) == 0;
            bool lit = k == 1 && (ShadowCoverage(x - 1, y) == 0 || ShadowCoverage(x, y - 1) == 0);
            Rgba px = k < 1 ? WithAlpha(c.dark, 170) : body;
            if (plane == 0 && (edge || k < 1)) px = HOME_RIM;
            if (plane == 1 && lit) px = c.body;
            Put(x0 + (facing_right ? 47 - x : x), y0 + y, px);
        }
    // a jagged mouth under the eyes
    for (int x = 8; x <= 18; x++) {
        int gx = facing_right ? 47 - x : x;
        Put(x0 + gx, y0 + 21, Mix(c.eye, c.dark, 0.55f));
        Put(x0 + gx, y0 + (x % 2 ? 22 : 20), Rgba{236, 228, 214, 255});
    }
    // eyes with a glow around them
    const int EYES[2][2] = {{11, 15}, {18, 14}};
    for (const auto& e : EYES) {
        for (int y = -4; y <= 4; y++)
            for (int x = -4; x <= 5; x++) {
                float d = std::hypot(x - 0.5f, static_cast<float>(y)) / 5;
                if (d < 1) {
                    int gx = e[0] + x;
                    Blend(x0 + (facing_right ? 47 - gx : gx), y0 + e[1] + y,
                          WithAlpha(c.eye, static_cast<int>(110 * (1 - d) * (1 - d))));
                }
            }
        for (int x = 0; x < 4; x++)
            for (int y = 0; y < 2; y++) {
                int gx = e[0] + x - 1;
                Rgba px = (x == 0 && y == 0) ? Rgba{255, 255, 255, 255} : c.eye;
                if (x == 3 && y == 1) px = Mix(c.eye, c.pupil, 0.5f);
                Put(x0 + (facing_right ? 47 - gx : gx), y0 + e[1] + y, px);
            }
    }
}

void DrawPursuer() {
    for (int plane = 0; plane < 2; plane++) {
        PaintSleeper(SleepingPursuer(plane, SLEEPING_LOOKING_LEFT), plane, 0, 0);
        PaintSleeper(SleepingPursuer(plane, SLEEPING_LOOKING_RIGHT), plane, 1, 0);
        PaintSleeper(SleepingPursuer(plane, SLEEPING_IDLE_A), plane, -1, 0);
        PaintSleeper(SleepingPursuer(plane, SLEEPING_IDLE_B), plane, -1, 1);
        PaintShadow(plane, false);
        PaintShadow(plane, true);
    }
}

// A radial alpha falloff that is 0 on and beyond the radius.
static void Radial(AtlasRect square, Rgba color, float (*profile)(float)) {
    const int x0 = square.x, y0 = square.y, size = square.w;
    float c = size / 2.0f, r = size / 2.0f - 0.5f;
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++) {
            float d = std::hypot(x + 0.5f - c, y + 0.5f - c) / r;
            if (d < 1) Put(x0 + x, y0 + y, WithAlpha(color, static_cast<int>(profile(d))));
        }
}

// The glow gathers round the creature and leaves it clear: the game draws it
// over the creature, black in the home plane and up to four times opaque. A
// soft band that rises from the creature's edge and falls to nothing at the
// rim, so that as its opacity grows the dark closes in from a haze instead
// of standing as a ring. Pixel art: alpha in steps of GLOW_STEP, the texels
// between two steps dithered in a 4 x 4 order.
constexpr int GLOW_STEP = 8;
constexpr int GLOW_PEAK = 66;

static float GlowProfile(float d) {
    const float inner = 0.44f, peak = 0.54f;
    if (d < inner || d >= 1) return 0;
    if (d < peak) {
        float t = (d - inner) / (peak - inner);
        return GLOW_PEAK * t * t * (3 - 2 * t);
    }
    return GLOW_PEAK * std::pow((1 - d) / (1 - peak), 1.6f);
}

static void PaintGlow(AtlasRect square, Rgba color) {
    static const int BAYER[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    const float c = square.w / 2.0f, r = square.w / 2.0f - 0.5f;
    for (int y = 0; y < square.h; y++)
        for (int x = 0; x < square.w; x++) {
            float a = GlowProfile(std::hypot(x + 0.5f - c, y + 0.5f - c) / r) / GLOW_STEP;
            int step = static_cast<int>(a) + ((a - static_cast<int>(a)) * 16 > BAYER[y % 4][x % 4] + 0.5f);
            if (step) Put(square.x + x, square.y + y, WithAlpha(color, step * GLOW_STEP));
        }
}

// The aura is a ring, so the player inside it stays visible.
static float AuraProfile(float d) {
    float ring = (d - 0.7f) / 0.18f;
    float a = (1 - d) * (60 + 320 * std::exp(-ring * ring));
    return a > 255 ? 255 : a;
}

void DrawGlowAndAura() {
    Radial(AURA, {150, 235, 255, 255}, AuraProfile);
    PaintGlow(PURSUER_GLOW, {214, 226, 255, 255});
}
