#include "tools/review/queue_painter.h"

#include <cmath>

#include "render/atlas_layout.h"
#include "render/render_queue.h"
#include "tests/fakes/fake_gl.h"

static float Clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

Canvas BlankCanvas(int w, int h) { return {w, h, std::vector<float>(size_t(w) * h * 3, 0)}; }

void PaintQueue(Canvas& canvas, const std::vector<uint8_t>& atlas, int dx, int dy) {
  for (int n = 0; n < queued_quads; n++) {
    const QueueQuad& q = fake_gl::Quad(n);
    const QueueVertex &a = q.vertices[0], &c = q.vertices[2];
    float x0 = a.vpos[0], y0 = a.vpos[1], x1 = c.vpos[0], y1 = c.vpos[1];
    for (int y = static_cast<int>(std::floor(y0)); y < static_cast<int>(std::ceil(y1)); y++)
      for (int x = static_cast<int>(std::floor(x0)); x < static_cast<int>(std::ceil(x1)); x++) {
        const int px = x + dx, py = y + dy;
        if (px < 0 || py < 0 || px >= canvas.w || py >= canvas.h) continue;
        float u = (x + 0.5f - x0) / (x1 - x0), v = (y + 0.5f - y0) / (y1 - y0);
        int tx = static_cast<int>(a.tpos[0] + u * (c.tpos[0] - a.tpos[0]));
        int ty = static_cast<int>(a.tpos[1] + v * (c.tpos[1] - a.tpos[1]));
        tx = tx < 0 ? 0 : tx > ATLAS_SIZE - 1 ? ATLAS_SIZE - 1 : tx;
        ty = ty < 0 ? 0 : ty > ATLAS_SIZE - 1 ? ATLAS_SIZE - 1 : ty;
        const uint8_t* t = &atlas[(size_t(ty) * ATLAS_SIZE + tx) * 4];
        float src[4];
        for (int k = 0; k < 4; k++) src[k] = Clamp01(t[k] / 255.0f * a.c_mult[k] + a.c_off[k]);
        float* d = &canvas.rgb[(size_t(py) * canvas.w + px) * 3];
        for (int k = 0; k < 3; k++) d[k] = src[k] * src[3] + d[k] * (1 - src[3]);
      }
  }
  queued_quads = 0;
}

Picture ToPicture(const Canvas& canvas) {
  Picture pic = Blank(canvas.w, canvas.h);
  for (size_t i = 0; i < canvas.rgb.size(); i++) pic.rgb[i] = static_cast<unsigned char>(canvas.rgb[i] * 255 + 0.5f);
  return pic;
}
