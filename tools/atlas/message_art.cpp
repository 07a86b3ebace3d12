// The four message signs (48 x 40): checkpoint reached, how to start,
// ring taken (Z shifts), and the pursuer is awake (run!). Each is a small
// dark panel with pictures and as few words as possible.
#include "tools/atlas/art.h"

static const Rgba EDGE = {22, 18, 30, 255};
static const Rgba PANEL = {30, 28, 58, 235};
static const Rgba RIM = {214, 204, 168, 255};

static void Panel(int x0, int y0) {
    for (int y = 0; y < 40; y++)
        for (int x = 0; x < 48; x++) {
            int cx = x < 3 ? 3 - x : x > 44 ? x - 44 : 0, cy = y < 3 ? 3 - y : y > 36 ? y - 36 : 0;
            int corner = cx * cx + cy * cy;
            if (corner > 9) continue;
            bool edge = corner > 4 || x == 0 || y == 0 || x == 47 || y == 39;
            bool rim = !edge && (corner > 1 || x == 1 || y == 1 || x == 46 || y == 38);
            Put(x0 + x, y0 + y, edge ? EDGE : rim ? RIM : PANEL);
        }
}

static void Keycap(int x0, int y0, char label) {
    const Rgba top = {226, 222, 208, 255}, side = {150, 144, 132, 255};
    for (int y = 0; y < 11; y++)
        for (int x = 0; x < 11; x++) {
            bool border = x == 0 || y == 0 || x == 10 || y == 10;
            Put(x0 + x, y0 + y, border ? EDGE : y >= 8 ? side : top);
        }
    for (int gy = 0; gy < 7; gy++)
        for (int gx = 0; gx < GLYPH_INK_WIDTH; gx++)
            if (GlyphInk(label, gx, gy)) Put(x0 + 3 + gx, y0 + 1 + gy, EDGE);
}

static void Rows(int x0, int y0, const char* const* rows, int count, const PaletteKey* keys, int nkeys) {
    DrawRows(x0, y0, rows, count, MakePalette(keys, nkeys));
}

static const PaletteKey SIGN_KEYS[] = {
    {'k', {22, 18, 30, 255}},    {'N', {200, 206, 218, 255}}, {'G', {60, 200, 150, 255}},  {'L', {180, 255, 210, 255}},
    {'y', {255, 220, 110, 255}}, {'W', {250, 250, 250, 255}}, {'a', {160, 100, 24, 255}},  {'A', {236, 178, 52, 255}},
    {'Q', {255, 244, 170, 255}}, {'r', {255, 70, 50, 255}},   {'R', {255, 190, 120, 255}}, {'s', {50, 30, 60, 255}},
    {'c', {110, 210, 240, 255}}, {'V', {230, 255, 255, 255}},
};
constexpr int NKEYS = sizeof SIGN_KEYS / sizeof SIGN_KEYS[0];

// checkpoint: the flag, planted, with a tick
static const char* const CHECKPOINT[] = {
    "..........kyk...........................", "..........kNkkkkkk......................",
    "..........kNkLGGGGkkk...................", "..........kNkGGLLGGGGkk.............kk..",
    "..........kNkGGLGGGGGGGk...........kGGk.", "..........kNkGGGGGGGGGk...........kGGk..",
    "..........kNkGGGGGGkkk...........kGGk...", "..........kNkkkkkkk.............kGGk....",
    "..........kNk.............kk...kGGk.....", "..........kNk............kGGk.kGGk......",
    "..........kNk.............kGGkGGk.......", "..........kNk..............kGGGk........",
    "..........kNk...............kGk.........", "..........kNk................k..........",
    "........kkkNkkk.........................", ".......kNNNNNNNk........................",
};

// ring taken: the ring turns into the other plane with Z
static const char* const SWIRL[] = {
    "...kkkkk....", "..kcVVVck...", ".kc.....ck..", "kc.......c..", "kc......kck.",
    "........kVck", "......kkVVVk", ".......kVVk.", "........kk..",
};

// the pursuer: eyes in the dark
static const char* const EYES[] = {
    "....ssssssssssssssssssss....", "..ssssssssssssssssssssssss..", ".sssRrrrsssssssssssRrrrssss.",
    "sssRrrrrrsssssssssRrrrrrssss", "ssssrrrrsssssssssssrrrrsssss", ".sssssssssssssssssssssssss..",
    "..ssssssssssssssssssssss....",
};

// the way to the ring: a bold arrow pointing left
static const char* const LEFT_ARROW[] = {
    ".....kk..................", "....kAk..................", "...kAAkkkkkkkkkkkkkkkkkk.", "..kAQAAAAAAAAAAAAAAAAAAAk",
    ".kAQAAAAAAAAAAAAAAAAAAAAk", "kAQAAAAAAAAAAAAAAAAAAAAak", ".kAaaaaaaaaaaaaaaaaaaaaak", "..kaaaaaaaaaaaaaaaaaaaaak",
    "...kaakkkkkkkkkkkkkkkkkk.", "....kak..................", ".....kk..................",
};

static const char* const BOTH_WAYS[] = {
    "..k.....k..", ".kV.....Vk.", "kVVkkkkkVVk", "VVVVVVVVVVV", "kVVkkkkkVVk", ".kV.....Vk.", "..k.....k..",
};

// A little window onto one plane: its sky from top to horizon over a strip
// of its grass.
static void PlaneSwatch(int x0, int y0, Rgba sky_top, Rgba horizon, Rgba grass) {
    for (int y = 0; y < 13; y++)
        for (int x = 0; x < 14; x++) {
            bool edge = x == 0 || y == 0 || x == 13 || y == 12;
            Rgba c = y >= 9 ? grass : Mix(sky_top, horizon, (y - 1) / 7.0f);
            Put(x0 + x, y0 + y, edge ? EDGE : c);
        }
}

// The ring as the level shows it: a gold band lit from the upper left.
static void Ring(int x0, int y0) {
    const Rgba gold = {236, 178, 52, 255}, gold_light = {255, 244, 170, 255};
    for (int yy = 0; yy < 13; yy++)
        for (int xx = 0; xx < 13; xx++) {
            int dx = xx - 6, dy = yy - 6, d = dx * dx + dy * dy;
            if (d > 36) continue;
            if (d >= 25)
                Put(x0 + xx, y0 + yy, EDGE);
            else if (d >= 10)
                Put(x0 + xx, y0 + yy, dx + dy < 0 ? gold_light : gold);
            else if (d >= 5)
                Put(x0 + xx, y0 + yy, EDGE);
        }
}

void DrawMessages() {
    const int Y = MessagePicture(0).y;
    for (int i = 0; i < MESSAGE_PICTURES; i++) Panel(MessagePicture(i).x, MessagePicture(i).y);
    // 0: checkpoint reached
    int x = MessagePicture(0).x;
    Rows(x + 4, Y + 10, CHECKPOINT, 16, SIGN_KEYS, NKEYS);
    DrawSmallText(x + 5, Y + 27, "SAVED", {180, 255, 210, 255});
    // 1: start: the arrow keys move and jump; the ring waits to the left
    x = MessagePicture(1).x;
    Keycap(x + 19, Y + 2, '^');
    Keycap(x + 7, Y + 12, '<');
    Keycap(x + 19, Y + 12, 'v');
    Keycap(x + 31, Y + 12, '>');
    Ring(x + 4, Y + 25);
    Rows(x + 19, Y + 26, LEFT_ARROW, 11, SIGN_KEYS, NKEYS);
    // 2: ring taken: Z shifts between the planes
    x = MessagePicture(2).x;
    Ring(x + 5, Y + 6);
    Rows(x + 20, Y + 8, SWIRL, 9, SIGN_KEYS, NKEYS);
    Keycap(x + 33, Y + 7, 'Z');
    // ...and back and forth between the two looks of the world
    PlaneSwatch(x + 4, Y + 24, {40, 40, 104, 255}, {240, 160, 120, 255}, {70, 156, 60, 255});
    Rows(x + 19, Y + 27, BOTH_WAYS, 7, SIGN_KEYS, NKEYS);
    PlaneSwatch(x + 31, Y + 24, {186, 190, 222, 255}, {226, 236, 240, 255}, {146, 206, 202, 255});
    // 3: the pursuer is awake: run!
    x = MessagePicture(3).x;
    Rows(x + 10, Y + 6, EYES, 7, SIGN_KEYS, NKEYS);
    DrawSmallText(x + 11, Y + 19, "RUN!", {255, 90, 70, 255});
}
