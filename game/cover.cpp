#include "game/cover.h"

#include <cstdint>

#include "render/color_transform.h"
#include "render/sprites.h"

// A zero-size atlas rectangle samples the single texel (0, 512).
void DrawScreenCover(int opacity) {
    const int16_t a = int16_t(opacity);
    DrawSpriteTinted(0, 0, 768, 512, 0.5f, 512.5f, 0, 0, ColorTransform(0, 255, 0, 255, 0, 255, a, a));
}
