#include "render/sprites.h"

#include <cmath>

#include "render/render_queue.h"

static const ColorTransform identity(0, 255, 0, 255, 0, 255, 0, 255);

// The float nearest to pi/2; the second axis comes from its own sine and
// cosine, not from turning the first axis.
static const float HALF_PI = 1.5707963705f;

static void SetColor(QueueVertex& vertex, const ColorTransform& ct) {
    for (int channel = 0; channel < 4; ++channel) {
        vertex.c_off[channel] = ct.c_off[channel];
        vertex.c_mult[channel] = ct.c_mult[channel];
    }
}

// Vertices in the order top-left, top-right, bottom-right, bottom-left; the
// corner transforms come in the order top-left, top-right, bottom-left,
// bottom-right.
static QueueQuad BuildQuad(float x, float y, float w, float h, float tx, float ty, float tw, float th, bool rotated,
                           float angle, float px, float py, const ColorTransform& ct_top_left,
                           const ColorTransform& ct_top_right, const ColorTransform& ct_bottom_left,
                           const ColorTransform& ct_bottom_right) {
    QueueQuad quad{};
    const float local_x[4] = {0, w, w, 0};
    const float local_y[4] = {0, 0, h, h};
    if (rotated) {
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
    } else {
        for (int i = 0; i < 4; ++i) {
            quad.vertices[i].vpos[0] = x + local_x[i];
            quad.vertices[i].vpos[1] = y + local_y[i];
        }
    }
    const float atlas_x[4] = {tx, tx + tw, tx + tw, tx};
    const float atlas_y[4] = {ty, ty, ty + th, ty + th};
    for (int i = 0; i < 4; ++i) {
        quad.vertices[i].tpos[0] = atlas_x[i];
        quad.vertices[i].tpos[1] = atlas_y[i];
    }
    SetColor(quad.vertices[0], ct_top_left);
    SetColor(quad.vertices[1], ct_top_right);
    SetColor(quad.vertices[2], ct_bottom_right);
    SetColor(quad.vertices[3], ct_bottom_left);
    return quad;
}

void DrawSprite(float x, float y, float w, float h, float tx, float ty, float tw, float th) {
    CheckRenderQueueSpace();
    QueueQuadRecord(BuildQuad(x, y, w, h, tx, ty, tw, th, false, 0, 0, 0, identity, identity, identity, identity));
}

void DrawSpriteRotated(float x, float y, float w, float h, float tx, float ty, float tw, float th, float angle,
                       float px, float py) {
    CheckRenderQueueSpace();
    QueueQuadRecord(BuildQuad(x, y, w, h, tx, ty, tw, th, true, angle, px, py, identity, identity, identity, identity));
}

void DrawSpriteTinted(float x, float y, float w, float h, float tx, float ty, float tw, float th, ColorTransform ct) {
    CheckRenderQueueSpace();
    QueueQuadRecord(BuildQuad(x, y, w, h, tx, ty, tw, th, false, 0, 0, 0, ct, ct, ct, ct));
}

void DrawAtlasSprite(float x, float y, float w, float h, AtlasRect r) {
    DrawSprite(x, y, w, h, float(r.x), float(r.y), float(r.w), float(r.h));
}

void DrawAtlasSpriteTinted(float x, float y, float w, float h, AtlasRect r, ColorTransform ct) {
    DrawSpriteTinted(x, y, w, h, float(r.x), float(r.y), float(r.w), float(r.h), ct);
}

void DrawSpriteCornerTinted(float x, float y, float w, float h, float tx, float ty, float tw, float th,
                            ColorTransform ct_top_left, ColorTransform ct_top_right, ColorTransform ct_bottom_left,
                            ColorTransform ct_bottom_right) {
    CheckRenderQueueSpace();
    QueueQuadRecord(BuildQuad(x, y, w, h, tx, ty, tw, th, false, 0, 0, 0, ct_top_left, ct_top_right, ct_bottom_left,
                              ct_bottom_right));
}

void DrawSpriteRotatedTinted(float x, float y, float w, float h, float tx, float ty, float tw, float th, float angle,
                             float px, float py, ColorTransform ct) {
    CheckRenderQueueSpace();
    QueueQuadRecord(BuildQuad(x, y, w, h, tx, ty, tw, th, true, angle, px, py, ct, ct, ct, ct));
}

void DrawSpriteRotatedCornerTinted(float x, float y, float w, float h, float tx, float ty, float tw, float th,
                                   float angle, float px, float py, ColorTransform ct_top_left,
                                   ColorTransform ct_top_right, ColorTransform ct_bottom_left,
                                   ColorTransform ct_bottom_right) {
    CheckRenderQueueSpace();
    QueueQuadRecord(BuildQuad(x, y, w, h, tx, ty, tw, th, true, angle, px, py, ct_top_left, ct_top_right,
                              ct_bottom_left, ct_bottom_right));
}

void WriteSpriteSlot(int slot, float x, float y, float w, float h, float tx, float ty, float tw, float th) {
    WriteSlotRecord(slot,
                    BuildQuad(x, y, w, h, tx, ty, tw, th, false, 0, 0, 0, identity, identity, identity, identity));
}

void WriteSpriteSlotRotated(int slot, float x, float y, float w, float h, float tx, float ty, float tw, float th,
                            float angle, float px, float py) {
    WriteSlotRecord(slot,
                    BuildQuad(x, y, w, h, tx, ty, tw, th, true, angle, px, py, identity, identity, identity, identity));
}

void WriteSpriteSlotTinted(int slot, float x, float y, float w, float h, float tx, float ty, float tw, float th,
                           ColorTransform ct) {
    WriteSlotRecord(slot, BuildQuad(x, y, w, h, tx, ty, tw, th, false, 0, 0, 0, ct, ct, ct, ct));
}

void WriteSpriteSlotCornerTinted(int slot, float x, float y, float w, float h, float tx, float ty, float tw, float th,
                                 ColorTransform ct_top_left, ColorTransform ct_top_right, ColorTransform ct_bottom_left,
                                 ColorTransform ct_bottom_right) {
    WriteSlotRecord(slot, BuildQuad(x, y, w, h, tx, ty, tw, th, false, 0, 0, 0, ct_top_left, ct_top_right,
                                    ct_bottom_left, ct_bottom_right));
}

void WriteSpriteSlotRotatedTinted(int slot, float x, float y, float w, float h, float tx, float ty, float tw, float th,
                                  float angle, float px, float py, ColorTransform ct) {
    WriteSlotRecord(slot, BuildQuad(x, y, w, h, tx, ty, tw, th, true, angle, px, py, ct, ct, ct, ct));
}

void WriteSpriteSlotRotatedCornerTinted(int slot, float x, float y, float w, float h, float tx, float ty, float tw,
                                        float th, float angle, float px, float py, ColorTransform ct_top_left,
                                        ColorTransform ct_top_right, ColorTransform ct_bottom_left,
                                        ColorTransform ct_bottom_right) {
    WriteSlotRecord(slot, BuildQuad(x, y, w, h, tx, ty, tw, th, true, angle, px, py, ct_top_left, ct_top_right,
                                    ct_bottom_left, ct_bottom_right));
}

int ScreenWidth() { return 768; }

int ScreenHeight() { return 512; }
