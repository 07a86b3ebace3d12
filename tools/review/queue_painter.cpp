/*
 * Rasterises queued quads in software onto a float RGB canvas. PaintQueue copies the queue out of
 * the fake GL, PaintQuads blends the quads in queue order, and ToPicture rounds the result to
 * bytes. Painting builds on what the canvas already holds, so one canvas can take several queues
 * before it is converted.
 */
#include "tools/review/queue_painter.h"

#include <algorithm>
#include <cmath>

#include "null_platform/fake_gl.h"
#include "render/atlas_layout.h"

static float Clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

static int ClampTexel(int t) { return t < 0 ? 0 : t > ATLAS_SIZE - 1 ? ATLAS_SIZE - 1 : t; }

// The texel colour at atlas position (u, v), in texels, as GL_LINEAR with
// clamping to the edge gives it.
static void Sample(const std::vector<uint8_t>& atlas, float u, float v, float out[4]) {
    // Texel centres lie at half coordinates: u = 3.5 gives x0 = 3 and ax = 0, texel 3 alone, while
    // u = 4 mixes texels 3 and 4 equally.
    float fu = u - 0.5f, fv = v - 0.5f;
    int x0 = static_cast<int>(std::floor(fu)), y0 = static_cast<int>(std::floor(fv));
    float ax = fu - x0, ay = fv - y0;
    for (int k = 0; k < 4; k++) out[k] = 0;
    for (int j = 0; j < 2; j++)
        for (int i = 0; i < 2; i++) {
            float w = (i ? ax : 1 - ax) * (j ? ay : 1 - ay);
            if (w == 0) continue;
            const uint8_t* t = &atlas[(size_t(ClampTexel(y0 + j)) * ATLAS_SIZE + ClampTexel(x0 + i)) * 4];
            for (int k = 0; k < 4; k++) out[k] += w * t[k] / 255.0f;
        }
}

Canvas BlankCanvas(int w, int h) { return {w, h, std::vector<float>(size_t(w) * h * 3, 0)}; }

void PaintQuads(Canvas& canvas, const std::vector<uint8_t>& atlas, const std::vector<QueueQuad>& quads, int dx,
                int dy) {
    for (const QueueQuad& q : quads) {
        // Corners 0 and 2 are taken as opposite corners of an upright rectangle; the colour terms
        // come from corner 0 alone.
        const QueueVertex &a = q.vertices[0], &c = q.vertices[2];
        float x0 = a.vpos[0], y0 = a.vpos[1], x1 = c.vpos[0], y1 = c.vpos[1];
        // only the part of the quad that lies on the canvas
        const int top = std::max(static_cast<int>(std::floor(y0)), -dy);
        const int bottom = std::min(static_cast<int>(std::ceil(y1)), canvas.h - dy);
        const int left = std::max(static_cast<int>(std::floor(x0)), -dx);
        const int right = std::min(static_cast<int>(std::ceil(x1)), canvas.w - dx);
        for (int y = top; y < bottom; y++)
            for (int x = left; x < right; x++) {
                const int px = x + dx, py = y + dy;
                // A pixel belongs to the quad when its centre does: from 0.6 to 2.6 that is pixels
                // 1 and 2. The open far edge keeps two quads that share an edge from both painting
                // a pixel centred on it.
                float u = (x + 0.5f - x0) / (x1 - x0), v = (y + 0.5f - y0) / (y1 - y0);
                if (u < 0 || v < 0 || u >= 1 || v >= 1) continue;
                float texel[4], src[4];
                Sample(atlas, a.tpos[0] + u * (c.tpos[0] - a.tpos[0]), a.tpos[1] + v * (c.tpos[1] - a.tpos[1]), texel);
                // Clamping here keeps the canvas within 0 to 1 through the blending, which the
                // conversion to bytes in ToPicture relies on.
                for (int k = 0; k < 4; k++) src[k] = Clamp01(texel[k] * a.c_mult[k] + a.c_off[k]);
                float* d = &canvas.rgb[(size_t(py) * canvas.w + px) * 3];
                for (int k = 0; k < 3; k++) d[k] = src[k] * src[3] + d[k] * (1 - src[3]);
            }
    }
}

std::vector<QueueQuad> QueuedQuads() {
    std::vector<QueueQuad> quads;
    for (int n = 0; n < queued_quads; n++) quads.push_back(fake_gl::Quad(n));
    return quads;
}

void PaintQueue(Canvas& canvas, const std::vector<uint8_t>& atlas, int dx, int dy) {
    PaintQuads(canvas, atlas, QueuedQuads(), dx, dy);
    queued_quads = 0;
}

Picture ToPicture(const Canvas& canvas) {
    Picture pic = Blank(canvas.w, canvas.h);
    for (size_t i = 0; i < canvas.rgb.size(); i++) pic.rgb[i] = static_cast<unsigned char>(canvas.rgb[i] * 255 + 0.5f);
    return pic;
}
