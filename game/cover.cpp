#include "game/cover.h"

#include <cstdint>

#include "platform/display.h"
#include "render/atlas_layout.h"
#include "render/color_transform.h"
#include "render/sprites.h"

// A zero-size atlas rectangle at the centre of the home background's
// top-left texel samples that single texel.
void DrawScreenCover(int opacity) {
    const int16_t a = int16_t(opacity);
    constexpr float tx = HOME_BACKGROUND.x + 0.5f;
    constexpr float ty = HOME_BACKGROUND.y + 0.5f;
    DrawSpriteTinted(0, 0, LOGICAL_WIDTH, LOGICAL_HEIGHT, tx, ty, 0, 0, ColorTransform(0, 255, 0, 255, 0, 255, a, a));
}
