#pragma once
#include <cstdint>
#include <vector>

#include "render/render_queue.h"
#include "tools/review/png_writer.h"

// Paints quads as the main shader and the blend state draw them into the
// offscreen picture: each texel, sampled bilinearly like the atlas's
// GL_LINEAR filter, times c_mult plus c_off, blended over what lies below.
// `atlas` holds 1024 x 1024 RGBA texels, row 0 first.
void PaintQuads(Picture& pic, const std::vector<uint8_t>& atlas, const std::vector<QueueQuad>& quads);
// The quads queued in the fake GL since the last flush.
std::vector<QueueQuad> QueuedQuads();
