// The loudness meter that judges the recorded mix, against figures the
// measurement standard fixes: its 48 kHz filter, the reading of a 1 kHz
// tone, both gates, and a peak that falls between two samples.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tools/audio/loudness.h"

namespace {

const double PI = 3.141592653589793;

TEST(LoudnessMeterTest, KWeightingAt48kHzIsTheStandardsFilter) {
    Section shelf, highpass;
    KWeighting(48000, shelf, highpass);
    const double got[] = {shelf.b0, shelf.b1, shelf.b2, shelf.a1, shelf.a2, highpass.a1, highpass.a2};
    const double want[] = {1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241,
                           0.73248077421585, -1.99004745483398, 0.99007225036621};
    for (int i = 0; i < 7; i++) EXPECT_NEAR(got[i], want[i], 1e-9) << i;
}

// Stretches of a 997 Hz tone, each at a level (dBFS of its amplitude, -200
// for silence) on the left and the right channel.
struct Stretch {
    double seconds, left_db, right_db;
};

std::vector<int16_t> Tone(const std::vector<Stretch>& stretches, double hz = 997, double phase = 0) {
    std::vector<int16_t> out;
    size_t i = 0;
    for (const Stretch& s : stretches)
        for (size_t n = 0; n < size_t(s.seconds * 44100); n++, i++) {
            double v = std::sin(2 * PI * hz * i / 44100 + phase);
            out.push_back(int16_t(std::lround(32767 * std::pow(10, s.left_db / 20) * v)));
            out.push_back(int16_t(std::lround(32767 * std::pow(10, s.right_db / 20) * v)));
        }
    return out;
}

TEST(LoudnessMeterTest, IntegratedLoudnessWithBothGates) {
    struct Case {
        const char* what;
        std::vector<Stretch> stretches;
        double lufs;
    };
    const Case cases[] = {
        {"a tone at -20 dBFS on both channels", {{20, -20, -20}}, -20},
        {"a tone at -1 dBFS on one channel", {{20, -1, -200}}, -4.01},
        {"silence is gated out", {{10, -20, -20}, {10, -200, -200}}, -20},
        {"what lies 10 LU under is gated out", {{10, -20, -20}, {10, -36, -36}}, -20},
        {"what lies closer counts", {{10, -20, -20}, {10, -26, -26}}, -22.04},
    };
    for (const Case& c : cases) {
        std::vector<int16_t> s = Tone(c.stretches);
        LoudnessFigures m = MeasureLoudness(s.data(), s.size() / 2, 44100);
        EXPECT_NEAR(m.integrated_lufs, c.lufs, 0.15) << c.what;
        EXPECT_EQ(m.clipped_samples, 0) << c.what;
    }
}

// A quarter of the rate, at 45 degrees: every sample lies 3 dB under the
// wave's crest.
TEST(LoudnessMeterTest, TruePeakFindsTheCrestBetweenSamples) {
    std::vector<int16_t> s = Tone({{2, -6.02, -6.02}}, 11025, PI / 4);
    LoudnessFigures m = MeasureLoudness(s.data(), s.size() / 2, 44100);
    EXPECT_NEAR(m.sample_peak_dbfs, -9.03, 0.05);
    EXPECT_NEAR(m.true_peak_dbfs, -6.02, 0.3);
}

TEST(LoudnessMeterTest, SamplesAtFullScaleCountAsClipped) {
    std::vector<int16_t> s = Tone({{1, -20, -20}});
    s[1000] = 32767, s[2001] = -32768, s[3000] = 32766;
    EXPECT_EQ(MeasureLoudness(s.data(), s.size() / 2, 44100).clipped_samples, 2);
}

}  // namespace
