// The hooded traveller: every frame is built from one upper body, two legs,
// a hand and a scarf tail placed by a pose, then outlined. Left-facing
// frames are painted; each right-facing frame mirrors its left one.
#include <cmath>
#include <cstring>

#include "tools/atlas/art.h"

static const PaletteKey KEYS[] = {
    {'H', {104, 146, 176, 255}}, {'h', {62, 96, 134, 255}}, {'c', {38, 58, 92, 255}},   {'s', {238, 198, 160, 255}},
    {'e', {24, 18, 30, 255}},    {'r', {208, 58, 52, 255}}, {'R', {246, 124, 92, 255}}, {'q', {136, 34, 44, 255}},
    {'p', {92, 72, 76, 255}},    {'P', {60, 48, 58, 255}},  {'b', {112, 74, 48, 255}},  {'k', {22, 16, 28, 255}},
    {'y', {232, 190, 70, 255}},
};
static const Rgba OUTLINE = {22, 16, 28, 255};

// Hood, face, scarf and cloak, facing left; column 0 is x 10 of the cell,
// row 0 is y 4.
static const char* const UPPER[] = {
    "....HHHh....", "...HHhhhhc..", "..HHhhhhhcc.", "..Hsssshhc..", "..sesshhhc..", "..Hssshhhc..", "..RRrrrrrq..",
    "...rrrrrrq..", "...Hhhchhc..", "...Hhhchhc..", "..Hhhhchhc..", "..Hhhhchhc..", "..bbbbybbb..", "..Hhhhhhhcc.",
    ".Hhhhhhhhcc.", ".Hhhhhhhhcc.", ".Hhhhhhhhcc.", ".Hhhhhhhhcc.", ".cccccccccc.",
};
constexpr int UPPER_ROWS = sizeof UPPER / sizeof UPPER[0];
constexpr int HIP_Y = 4 + UPPER_ROWS;  // first row under the hem

struct Cell {
    Rgba px[32][32];
};

struct Pose {
    int bob;                  // upper body moved down by this much
    float front_dx, back_dx;  // feet relative to their hips (negative: forward)
    int front_lift, back_lift;
    int hand_dx, hand_dy;  // the front hand; hand_dy < -90 hides it
    float tail_tilt, tail_phase;
};

static const Palette& Keys() {
    static const Palette p = MakePalette(KEYS, sizeof KEYS / sizeof KEYS[0]);
    return p;
}

static void Set(Cell& c, int x, int y, char key) {
    if (x >= 0 && y >= 0 && x < 32 && y < 32) c.px[y][x] = Keys().colors[static_cast<int>(key)];
}

static void Leg(Cell& c, int hip_x, int top, float foot_dx, int lift, char cloth) {
    int foot_y = 31 - lift;
    for (int y = top; y <= foot_y; y++) {
        float t = foot_y == top ? 1 : static_cast<float>(y - top) / (foot_y - top);
        int x = hip_x + static_cast<int>(std::lround(foot_dx * t));
        bool boot = y >= foot_y - 2;
        char key = y == foot_y ? 'k' : boot ? 'b' : cloth;
        Set(c, x, y, key);
        Set(c, x + 1, y, key);
        if (y == foot_y || y == foot_y - 1) Set(c, x - 1, y, y == foot_y ? 'k' : 'b');  // the toe points forward
    }
}

static void Tail(Cell& c, int x0, int y0, float tilt, float phase, int length) {
    for (int t = 0; t < length; t++) {
        float wave = std::sin(phase + t * 0.9f) * (t / 3.0f) * 0.6f;
        int y = y0 + static_cast<int>(std::lround(tilt * t + wave));
        Set(c, x0 + t, y, t % 3 == 2 ? 'R' : 'r');
        if (t < length - 1) Set(c, x0 + t, y + 1, 'q');
    }
}

static void OutlineCell(Cell& c) {
    bool solid[32][32];
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) solid[y][x] = c.px[y][x].a > 0;
    auto at = [&](int x, int y) { return x >= 0 && y >= 0 && x < 32 && y < 32 && solid[y][x]; };
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++)
            if (!solid[y][x] && (at(x - 1, y) || at(x + 1, y) || at(x, y - 1) || at(x, y + 1))) c.px[y][x] = OUTLINE;
}

// The fill of one pose, without its outline.
static Cell Body(const Pose& p, bool with_tail) {
    Cell c{};
    Leg(c, 16, HIP_Y + p.bob - 1, p.back_dx, p.back_lift, 'P');
    Leg(c, 13, HIP_Y + p.bob - 1, p.front_dx, p.front_lift, 'p');
    for (int j = 0; j < UPPER_ROWS; j++)
        for (int i = 0; UPPER[j][i]; i++)
            if (UPPER[j][i] != '.') Set(c, 10 + i, 4 + p.bob + j, UPPER[j][i]);
    if (with_tail) Tail(c, 20, 10 + p.bob, p.tail_tilt, p.tail_phase, 6);
    if (p.hand_dy > -90) {
        int hx = 11 + p.hand_dx, hy = 20 + p.bob + p.hand_dy;
        Set(c, hx, hy, 's');
        Set(c, hx + 1, hy, 's');
        Set(c, hx, hy + 1, 's');
        Set(c, hx + 1, hy - 1, 'c');
    }
    return c;
}

static void Blit(const Cell& c, AtlasRect cell) {
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) Put(cell.x + x, cell.y + y, c.px[y][x]);
}

static void PaintPose(const Pose& p, int frame, int row) {
    Cell c = Body(p, true);
    OutlineCell(c);
    Blit(c, PlayerFrame(frame, row));
}

// Lying on the back, head to the right, resting on the bottom row, with the
// scarf tail lifting in the wind.
static Cell Lying(float tail_phase, int lift) {
    Pose flat = {0, 0, 0, 0, 0, 0, -99, 0, 0};
    Cell upright = Body(flat, false);
    Cell c{};
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
            int lx = 31 - y, ly = x + 10 - lift;
            if (upright.px[y][x].a && lx >= 0 && ly >= 0 && ly < 32) c.px[ly][lx] = upright.px[y][x];
        }
    Tail(c, 19, 19 - lift, -0.45f, tail_phase, 7);
    OutlineCell(c);
    return c;
}

static void PaintEmbers(int row) {
    Cell c = Lying(row * 0.8f, 0);
    const Rgba hot = {255, 214, 130, 255}, ember = {246, 110, 70, 255}, ash = {120, 60, 110, 255};
    float burnt = row / 7.0f;
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
            if (!c.px[y][x].a) continue;
            float h = Hash(x / 2, y / 2, 21);
            if (h < burnt * 1.05f)
                c.px[y][x] = CLEAR;
            else if (row > 0 && h < burnt * 1.05f + 0.25f)
                c.px[y][x] = (x + y + row) % 3 ? ember : hot;
            else if (row > 0)
                c.px[y][x] = Mix(c.px[y][x], ash, burnt);
        }
    // sparks rise from the body and go out
    for (int i = 0; i < 10; i++) {
        int x = 4 + static_cast<int>(Hash(i, 1, 33) * 24);
        int y = 27 - static_cast<int>((row + Hash(i, 2, 33) * 8) * 2.5f) % 24;
        if (y >= 0) c.px[y][x] = i % 3 ? ember : hot;
    }
    Blit(c, PlayerFrame(FRAME_DEAD_GROUND_SHIFTED, row));
}

static void PaintDeadInAir() {
    // tumbling: the body on its side, limbs loose, in the middle of the cell
    Cell c = Lying(1.5f, 10);
    Blit(c, PlayerFrame(FRAME_DEAD_AIR, 0));
}

static Pose Stand(int row) {
    static const int BOB[8] = {0, 0, 0, 1, 1, 1, 1, 0};
    return {BOB[row], 0, 0, 0, 0, 0, -99, 0.55f, row * 0.785f};
}

static Pose Walk(int row) {
    float phase = row * 0.785398f;
    Pose p{};
    p.bob = (row % 4 == 0) ? 0 : 1;
    p.front_dx = -3 * std::sin(phase);
    p.back_dx = 3 * std::sin(phase);
    p.front_lift = std::cos(phase) > 0.3f ? 2 : 0;
    p.back_lift = std::cos(phase) < -0.3f ? 2 : 0;
    p.hand_dx = static_cast<int>(std::lround(2 * std::sin(phase))) - 1;
    p.hand_dy = 0;
    p.tail_tilt = 0.15f;
    p.tail_phase = phase * 2;
    return p;
}

void DrawPlayerFrames() {
    for (int row = 0; row < 8; row++) {
        PaintPose(Stand(row), FRAME_STAND, row);
        PaintPose(Walk(row), FRAME_WALK, row);
        float flutter = row * 0.785f;
        // rising: knees drawn up, scarf streaming down behind
        PaintPose({0, -2, 2, 3, 1, -3, -6, 0.8f, flutter}, FRAME_RISE, row);
        // falling: legs reaching down, hand up, scarf streaming up
        PaintPose({0, -1, 2, 0, 0, -2, -9, -0.7f, flutter}, FRAME_FALL, row);
        PaintEmbers(row);
        Cell lying = Lying(flutter, 0);
        Blit(lying, PlayerFrame(FRAME_DEAD_GROUND, row));
    }
    PaintPose({0, -1, 1, 1, 0, -2, -4, 0.3f, 0}, FRAME_RISE_SLOW, 0);
    PaintPose({0, 0, 1, 0, 0, -1, -6, -0.2f, 0}, FRAME_FALL_SLOW, 0);
    PaintDeadInAir();
    for (int frame = 0; frame < PLAYER_FRAMES; frame += 2) {
        bool still = frame == FRAME_RISE_SLOW || frame == FRAME_FALL_SLOW || frame == FRAME_DEAD_AIR;
        for (int row = 0; row < (still ? 1 : PLAYER_ROWS); row++) {
            const AtlasRect left = PlayerFrame(frame, row), right = PlayerFrame(frame + 1, row);
            CopyRect(left.x, left.y, left.w, left.h, right.x, right.y, true);
        }
    }
    // The ending pose, in the unused rows of the still frames 8 and 9: facing
    // right mid-stride, an arm thrown forward after the ring.
    Pose reach = Walk(2);
    reach.hand_dx = -3;
    reach.hand_dy = -8;
    Cell c = Body(reach, true);
    OutlineCell(c);
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) Put(ENDING_POSE.x + 31 - x, ENDING_POSE.y + y, c.px[y][x]);
}
