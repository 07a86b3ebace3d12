#pragma once
#include <cstdint>
#include <vector>

#include "render/render_queue.h"
#include "tools/review/png_writer.h"

// Pictures of what the game queued into the fake GL, painted here as the
// main shader and the blend state draw them: each texel, sampled bilinearly
// like the atlas's GL_LINEAR filter, times c_mult plus c_off, alpha blended
// over what lies below. So the tools and tests see the game's own drawing.
struct Canvas {
    int w, h;
    std::vector<float> rgb;  // 0 to 1
};

Canvas BlankCanvas(int w, int h);
// Paints the quads from the atlas (1024 x 1024 RGBA bytes, rows top first)
// with screen (0, 0) at canvas (dx, dy).
void PaintQuads(Canvas& canvas, const std::vector<uint8_t>& atlas, const std::vector<QueueQuad>& quads, int dx = 0,
                int dy = 0);
// The quads queued in the fake GL since the last flush.
std::vector<QueueQuad> QueuedQuads();
// Paints the queued quads, then empties the queue.
void PaintQueue(Canvas& canvas, const std::vector<uint8_t>& atlas, int dx = 0, int dy = 0);
Picture ToPicture(const Canvas& canvas);
