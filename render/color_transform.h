#pragma once
#include <cstdint>

// Per-vertex colour transform: result = texel * c_mult + c_off.
// Built from one (from, to) pair per channel on the 0..255 scale.
struct ColorTransform {
    float c_off[4];
    float c_mult[4];

    ColorTransform(int16_t r_from, int16_t r_to, int16_t g_from, int16_t g_to, int16_t b_from, int16_t b_to,
                   int16_t a_from, int16_t a_to);
};
