#pragma once
#include <cstdint>
#include <vector>

#include "tools/review/png_writer.h"

// Pictures of what the game queued into the fake GL, painted here as the
// shader would (texel * c_mult + c_off, alpha blended) at 1:1, so the tools
// show the game's own drawing.
struct Canvas {
  int w, h;
  std::vector<float> rgb;  // 0 to 1
};

Canvas BlankCanvas(int w, int h);
// Paints the queued quads from the atlas (1024 x 1024 RGBA bytes, rows top
// first) with screen (0, 0) at canvas (dx, dy), then empties the queue.
void PaintQueue(Canvas& canvas, const std::vector<uint8_t>& atlas, int dx = 0, int dy = 0);
Picture ToPicture(const Canvas& canvas);
