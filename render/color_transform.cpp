/*
 * Turns each channel's (from, to) pair into offset and factor: texel 0 becomes from / 255 and
 * texel 1 becomes to / 255, so the pair (255, 0) inverts a channel.
 */
#include "render/color_transform.h"

ColorTransform::ColorTransform(int16_t r_from, int16_t r_to, int16_t g_from, int16_t g_to, int16_t b_from, int16_t b_to,
                               int16_t a_from, int16_t a_to) {
    const int16_t from[4] = {r_from, g_from, b_from, a_from};
    const int16_t to[4] = {r_to, g_to, b_to, a_to};
    for (int channel = 0; channel < 4; ++channel) {
        c_off[channel] = float(from[channel] / 255.0);
        // The difference is taken in integers before the division.
        c_mult[channel] = float((to[channel] - from[channel]) / 255.0);
    }
}
