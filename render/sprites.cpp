#include "render/sprites.h"

#include <cmath>
#include <cstring>

#include "platform/display.h"
#include "render/render_queue.h"

// The float nearest to pi/2; the second axis comes from its own sine and
// cosine, not from turning the first axis.
static const float HALF_PI = 1.5707963705f;

// The pieces of a quad record, each writing its fields of all four vertices
// in the order top-left, top-right, bottom-right, bottom-left. Together they
// set every field, so the record needs no clearing first.
// Written out corner by corner: built from small local arrays, the stores
// and reloads of those arrays cost more than the rest of the record. The
// zero offsets are still added, so that -0 comes out as +0 like any sum.
static inline void SetPositions(QueueQuad& quad, float x, float y, float w, float h) {
    quad.vertices[0].vpos[0] = x + 0.0f;
    quad.vertices[0].vpos[1] = y + 0.0f;
    quad.vertices[1].vpos[0] = x + w;
    quad.vertices[1].vpos[1] = y + 0.0f;
    quad.vertices[2].vpos[0] = x + w;
    quad.vertices[2].vpos[1] = y + h;
    quad.vertices[3].vpos[0] = x + 0.0f;
    quad.vertices[3].vpos[1] = y + h;
}

static inline void SetRotatedPositions(QueueQuad& quad, float x, float y, float w, float h, float angle, float px,
                                       float py) {
    const float local_x[4] = {0, w, w, 0};
    const float local_y[4] = {0, 0, h, h};
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float angle2 = angle + HALF_PI;
    const float c2 = std::cos(angle2);
    const float s2 = std::sin(angle2);
    const float pivot_x = x + px;
    const float pivot_y = y + py;
    for (int i = 0; i < 4; ++i) {
        quad.vertices[i].vpos[0] = pivot_x + (local_x[i] - px) * c + (local_y[i] - py) * c2;
        quad.vertices[i].vpos[1] = pivot_y + (local_x[i] - px) * s + (local_y[i] - py) * s2;
    }
}

static inline void SetAtlasPositions(QueueQuad& quad, float tx, float ty, float tw, float th) {
    quad.vertices[0].tpos[0] = tx;
    quad.vertices[0].tpos[1] = ty;
    quad.vertices[1].tpos[0] = tx + tw;
    quad.vertices[1].tpos[1] = ty;
    quad.vertices[2].tpos[0] = tx + tw;
    quad.vertices[2].tpos[1] = ty + th;
    quad.vertices[3].tpos[0] = tx;
    quad.vertices[3].tpos[1] = ty + th;
}

// The identity transform (0, 255 in every channel) is offset 0, multiplier 1.
static inline void SetIdentityColor(QueueQuad& quad) {
    for (QueueVertex& vertex : quad.vertices) {
        for (int channel = 0; channel < 4; ++channel) {
            vertex.c_off[channel] = 0;
            vertex.c_mult[channel] = 1;
        }
    }
}

static inline void SetVertexColor(QueueVertex& vertex, const ColorTransform& ct) {
    for (int channel = 0; channel < 4; ++channel) {
        vertex.c_off[channel] = ct.c_off[channel];
        vertex.c_mult[channel] = ct.c_mult[channel];
    }
}

// The corner transforms come in the order top-left, top-right, bottom-left,
// bottom-right.
static inline void SetCornerColors(QueueQuad& quad, const ColorTransform& ct_top_left,
                                   const ColorTransform& ct_top_right, const ColorTransform& ct_bottom_left,
                                   const ColorTransform& ct_bottom_right) {
    SetVertexColor(quad.vertices[0], ct_top_left);
    SetVertexColor(quad.vertices[1], ct_top_right);
    SetVertexColor(quad.vertices[2], ct_bottom_right);
    SetVertexColor(quad.vertices[3], ct_bottom_left);
}

// Each queue member tests for room first, builds its record once in the
// buffer that is uploaded, and uploads it.
//
// Where the build asks for wide stores (GCC on x86-64 Linux), the untinted
// and one-transform queue members come twice, and the loader picks one at
// start: for processors with AVX the record is written in six 32-byte
// stores, which the upload's copy reads back whole, where small stores leave
// the copy to wait for them. The bytes are the same either way. (Clang wants
// the two-way declaration in the header; its builds write field by field.)
#ifdef OBRISK_WIDE_RECORD_STORES
#define WIDE_RECORD_STORES __attribute__((target_clones("avx", "default")))

typedef float Row __attribute__((vector_size(16)));
typedef float TwoRows __attribute__((vector_size(32)));

// Each vertex starts with (x, y, tx, ty) from either the near corner
// (x + 0, y + 0, tx, ty) or the far one (x + w, y + h, tx + tw, ty + th):
// the same sums as the field-by-field writes. Adding -0 leaves the atlas
// positions exactly as given, -0 included.
static inline void SetWideRecord(QueueQuad& quad, float x, float y, float w, float h, float tx, float ty, float tw,
                                 float th, Row c_off, Row c_mult) {
    const Row start = {x, y, tx, ty};
    const Row near = start + Row{0.0f, 0.0f, -0.0f, -0.0f};
    const Row far = start + Row{w, h, tw, th};
    const Row top_right = __builtin_shufflevector(near, far, 4, 1, 6, 3);
    const Row bottom_left = __builtin_shufflevector(near, far, 0, 5, 2, 7);
    const TwoRows rows[6] = {
        __builtin_shufflevector(near, c_off, 0, 1, 2, 3, 4, 5, 6, 7),
        __builtin_shufflevector(c_mult, top_right, 0, 1, 2, 3, 4, 5, 6, 7),
        __builtin_shufflevector(c_off, c_mult, 0, 1, 2, 3, 4, 5, 6, 7),
        __builtin_shufflevector(far, c_off, 0, 1, 2, 3, 4, 5, 6, 7),
        __builtin_shufflevector(c_mult, bottom_left, 0, 1, 2, 3, 4, 5, 6, 7),
        __builtin_shufflevector(c_off, c_mult, 0, 1, 2, 3, 4, 5, 6, 7),
    };
    std::memcpy(&quad, rows, sizeof quad);
}

WIDE_RECORD_STORES void DrawSprite(float x, float y, float w, float h, float tx, float ty, float tw, float th) {
    CheckRenderQueueSpace();
    QueueQuad quad;
    SetWideRecord(quad, x, y, w, h, tx, ty, tw, th, Row{0, 0, 0, 0}, Row{1, 1, 1, 1});
    UploadQueuedQuad(quad);
}

WIDE_RECORD_STORES void DrawSpriteTinted(float x, float y, float w, float h, float tx, float ty, float tw, float th,
                                         ColorTransform ct) {
    CheckRenderQueueSpace();
    QueueQuad quad;
    Row c_off, c_mult;
    std::memcpy(&c_off, ct.c_off, sizeof c_off);
    std::memcpy(&c_mult, ct.c_mult, sizeof c_mult);
    SetWideRecord(quad, x, y, w, h, tx, ty, tw, th, c_off, c_mult);
    UploadQueuedQuad(quad);
}
#endif

// Where a quad stands: upright, or turned by `angle` about (x + px, y + py).
struct Placement {
    float x, y, w, h;
    bool turned;
    float angle, px, py;
};

static inline Placement Upright(float x, float y, float w, float h) { return {x, y, w, h, false, 0, 0, 0}; }

static inline Placement Turned(float x, float y, float w, float h, float angle, float px, float py) {
    return {x, y, w, h, true, angle, px, py};
}

// Every queue and slot member but the wide ones builds its record here; the
// corner transforms come as SetCornerColors takes them, or none for the
// identity.
static inline QueueQuad BuildQuad(const Placement& at, float tx, float ty, float tw, float th,
                                  const ColorTransform* corners) {
    QueueQuad quad;
    if (at.turned)
        SetRotatedPositions(quad, at.x, at.y, at.w, at.h, at.angle, at.px, at.py);
    else
        SetPositions(quad, at.x, at.y, at.w, at.h);
    SetAtlasPositions(quad, tx, ty, tw, th);
    if (corners)
        SetCornerColors(quad, corners[0], corners[1], corners[2], corners[3]);
    else
        SetIdentityColor(quad);
    return quad;
}

// The queue members test for room before they compute anything.
static inline void QueueBuilt(const Placement& at, float tx, float ty, float tw, float th,
                              const ColorTransform* corners) {
    CheckRenderQueueSpace();
    UploadQueuedQuad(BuildQuad(at, tx, ty, tw, th, corners));
}

#ifndef OBRISK_WIDE_RECORD_STORES
void DrawSprite(float x, float y, float w, float h, float tx, float ty, float tw, float th) {
    QueueBuilt(Upright(x, y, w, h), tx, ty, tw, th, nullptr);
}

void DrawSpriteTinted(float x, float y, float w, float h, float tx, float ty, float tw, float th, ColorTransform ct) {
    const ColorTransform corners[4] = {ct, ct, ct, ct};
    QueueBuilt(Upright(x, y, w, h), tx, ty, tw, th, corners);
}
#endif

void DrawSpriteRotated(float x, float y, float w, float h, float tx, float ty, float tw, float th, float angle,
                       float px, float py) {
    QueueBuilt(Turned(x, y, w, h, angle, px, py), tx, ty, tw, th, nullptr);
}

void DrawAtlasSpriteTinted(float x, float y, float w, float h, AtlasRect r, ColorTransform ct) {
    DrawSpriteTinted(x, y, w, h, float(r.x), float(r.y), float(r.w), float(r.h), ct);
}

void DrawSpriteCornerTinted(float x, float y, float w, float h, float tx, float ty, float tw, float th,
                            ColorTransform ct_top_left, ColorTransform ct_top_right, ColorTransform ct_bottom_left,
                            ColorTransform ct_bottom_right) {
    const ColorTransform corners[4] = {ct_top_left, ct_top_right, ct_bottom_left, ct_bottom_right};
    QueueBuilt(Upright(x, y, w, h), tx, ty, tw, th, corners);
}

void DrawSpriteRotatedTinted(float x, float y, float w, float h, float tx, float ty, float tw, float th, float angle,
                             float px, float py, ColorTransform ct) {
    const ColorTransform corners[4] = {ct, ct, ct, ct};
    QueueBuilt(Turned(x, y, w, h, angle, px, py), tx, ty, tw, th, corners);
}

void DrawSpriteRotatedCornerTinted(float x, float y, float w, float h, float tx, float ty, float tw, float th,
                                   float angle, float px, float py, ColorTransform ct_top_left,
                                   ColorTransform ct_top_right, ColorTransform ct_bottom_left,
                                   ColorTransform ct_bottom_right) {
    const ColorTransform corners[4] = {ct_top_left, ct_top_right, ct_bottom_left, ct_bottom_right};
    QueueBuilt(Turned(x, y, w, h, angle, px, py), tx, ty, tw, th, corners);
}

void WriteSpriteSlot(int slot, float x, float y, float w, float h, float tx, float ty, float tw, float th) {
    WriteSlotRecord(slot, BuildQuad(Upright(x, y, w, h), tx, ty, tw, th, nullptr));
}

void WriteSpriteSlotRotated(int slot, float x, float y, float w, float h, float tx, float ty, float tw, float th,
                            float angle, float px, float py) {
    WriteSlotRecord(slot, BuildQuad(Turned(x, y, w, h, angle, px, py), tx, ty, tw, th, nullptr));
}

void WriteSpriteSlotTinted(int slot, float x, float y, float w, float h, float tx, float ty, float tw, float th,
                           ColorTransform ct) {
    const ColorTransform corners[4] = {ct, ct, ct, ct};
    WriteSlotRecord(slot, BuildQuad(Upright(x, y, w, h), tx, ty, tw, th, corners));
}

void WriteSpriteSlotCornerTinted(int slot, float x, float y, float w, float h, float tx, float ty, float tw, float th,
                                 ColorTransform ct_top_left, ColorTransform ct_top_right, ColorTransform ct_bottom_left,
                                 ColorTransform ct_bottom_right) {
    const ColorTransform corners[4] = {ct_top_left, ct_top_right, ct_bottom_left, ct_bottom_right};
    WriteSlotRecord(slot, BuildQuad(Upright(x, y, w, h), tx, ty, tw, th, corners));
}

void WriteSpriteSlotRotatedTinted(int slot, float x, float y, float w, float h, float tx, float ty, float tw, float th,
                                  float angle, float px, float py, ColorTransform ct) {
    const ColorTransform corners[4] = {ct, ct, ct, ct};
    WriteSlotRecord(slot, BuildQuad(Turned(x, y, w, h, angle, px, py), tx, ty, tw, th, corners));
}

void WriteSpriteSlotRotatedCornerTinted(int slot, float x, float y, float w, float h, float tx, float ty, float tw,
                                        float th, float angle, float px, float py, ColorTransform ct_top_left,
                                        ColorTransform ct_top_right, ColorTransform ct_bottom_left,
                                        ColorTransform ct_bottom_right) {
    const ColorTransform corners[4] = {ct_top_left, ct_top_right, ct_bottom_left, ct_bottom_right};
    WriteSlotRecord(slot, BuildQuad(Turned(x, y, w, h, angle, px, py), tx, ty, tw, th, corners));
}

int ScreenWidth() { return LOGICAL_WIDTH; }

int ScreenHeight() { return LOGICAL_HEIGHT; }
