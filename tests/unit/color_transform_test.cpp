/*
 * Checks how a ColorTransform turns a from and to value per channel into an offset, from / 255,
 * and a multiplier, (to - from) / 255. The first test gives all four channels the same pair to
 * check the arithmetic, the second a different pair each to check their order.
 */
#include "render/color_transform.h"

#include <gtest/gtest.h>

TEST(ColorTransformTest, EachChannelMapsItsPairOntoOffsetAndMultiplier) {
    struct Case {
        int16_t from, to;
        float c_off, c_mult;
    } cases[] = {
        {0, 255, 0.0f, 1.0f},                                          // identity, exactly
        {0, 127, 0.0f, float(127 / 255.0)},                            // darkened to about half
        {100, 100, float(100 / 255.0), 0.0f},                          // constant channel
        {255, 0, 1.0f, -1.0f},                                         // inverted
        {-255, 510, -1.0f, 3.0f},                                      // outside 0..255 is accepted
        {-32768, 32767, float(-32768 / 255.0), float(65535 / 255.0)},  // no 16-bit wrap
    };
    // The expected values are divided as doubles and narrowed once, and EXPECT_EQ wants that exact
    // float. In the last case the difference is 65535, more than an int16_t holds.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << c.from << ", " << c.to << ")");
        const ColorTransform ct(c.from, c.to, c.from, c.to, c.from, c.to, c.from, c.to);
        for (int channel = 0; channel < 4; ++channel) {
            EXPECT_EQ(ct.c_off[channel], c.c_off);
            EXPECT_EQ(ct.c_mult[channel], c.c_mult);
        }
    }
}

TEST(ColorTransformTest, ChannelsKeepTheirOrderRedGreenBlueAlpha) {
    // Read as pairs: red 0 to 255, green 255 to 0, blue constant at 51 (51 / 255 = 0.2), alpha
    // constant at 0.
    const ColorTransform ct(0, 255, 255, 0, 51, 51, 0, 0);
    const float c_off[4] = {0.0f, 1.0f, 0.2f, 0.0f};
    const float c_mult[4] = {1.0f, -1.0f, 0.0f, 0.0f};
    for (int channel = 0; channel < 4; ++channel) {
        EXPECT_FLOAT_EQ(ct.c_off[channel], c_off[channel]) << channel;
        EXPECT_FLOAT_EQ(ct.c_mult[channel], c_mult[channel]) << channel;
    }
}
