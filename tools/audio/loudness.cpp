/*
 * Integer stereo samples are turned into floats once, and each figure is then drawn from that
 * copy. Clipping and the sample peak are counted during the conversion, and each channel is
 * interpolated for its true peak. Both channels then run through the two K-weighting filters into
 * an array of squares. Overlapping blocks average those squares, and the gates pick which blocks
 * count towards the integrated loudness.
 */
#include "tools/audio/loudness.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

static const double PI = 3.141592653589793;

void KWeighting(int rate, Section& shelf, Section& highpass) {
    // The analogue stages behind the 48 kHz coefficients of the standard,
    // made digital again at `rate` with the bilinear transform.
    const double shelf_hz = 1681.974450955533, shelf_db = 3.999843853973347, shelf_q = 0.7071752369554196;
    // The tangent bends the corner frequency to cancel the warping of the bilinear transform, so
    // the corner stays put at any `rate`.
    double k = std::tan(PI * shelf_hz / rate);
    const double vh = std::pow(10.0, shelf_db / 20), vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1 + k / shelf_q + k * k;
    shelf = {(vh + vb * k / shelf_q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / shelf_q + k * k) / a0,
             2 * (k * k - 1) / a0, (1 - k / shelf_q + k * k) / a0};
    const double high_hz = 38.13547087602444, high_q = 0.5003270373238773;
    k = std::tan(PI * high_hz / rate);
    a0 = 1 + k / high_q + k * k;
    // The numerator is not divided by a0, so the gain at the top of the band is a0 itself, about
    // 1.005 at 48 kHz.
    highpass = {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / high_q + k * k) / a0};
}

double BlockLoudness(double left_mean_square, double right_mean_square) {
    return -0.691 + 10 * std::log10(left_mean_square + right_mean_square);
}

// Four-times oversampling by a windowed sinc of 12 taps per phase.
static const int PHASES = 4, TAPS = 12;

static std::vector<double> Interpolator() {
    std::vector<double> h(PHASES * TAPS);
    const int n = PHASES * TAPS;
    for (int i = 0; i < n; i++) {
        // Distance from the centre in input samples. The centre is 23.5, so the phases fall at odd
        // eighths and none lands on an input sample.
        double x = (i - (n - 1) / 2.0) / PHASES;
        double sinc = x == 0 ? 1 : std::sin(PI * x) / (PI * x);
        double window = 0.5 - 0.5 * std::cos(2 * PI * (i + 0.5) / n);
        h[i] = sinc * window;
    }
    return h;
}

double TruePeak(const float* samples, size_t count, size_t stride) {
    static const std::vector<double> h = Interpolator();
    double peak = 0;
    // The raw samples are scanned too, since no phase reproduces them and a channel under 12
    // samples skips the filter loop.
    for (size_t i = 0; i < count; i++) peak = std::fmax(peak, std::fabs(samples[i * stride]));
    for (size_t i = 0; i + TAPS <= count; i++)
        for (int p = 0; p < PHASES; p++) {
            double v = 0;
            for (int t = 0; t < TAPS; t++) v += h[t * PHASES + p] * samples[(i + TAPS - 1 - t) * stride];
            peak = std::fmax(peak, std::fabs(v));
        }
    return peak;
}

static double Db(double v) { return 20 * std::log10(v); }

LoudnessFigures MeasureLoudness(const int16_t* interleaved, size_t frames, int rate) {
    LoudnessFigures figures{-HUGE_VAL, -HUGE_VAL, -HUGE_VAL, 0};
    std::vector<float> values(2 * frames);
    int sample_peak = 0;
    for (size_t i = 0; i < 2 * frames; i++) {
        values[i] = interleaved[i] / 32768.0f;
        if (interleaved[i] >= 32767 || interleaved[i] <= -32767) figures.clipped_samples++;
        // Widened to int first, because 32768, the magnitude of -32768, does not fit 16 bits.
        sample_peak = std::max(sample_peak, std::abs(int(interleaved[i])));
    }
    if (frames == 0) return figures;
    figures.sample_peak_dbfs = Db(sample_peak / 32768.0);
    figures.true_peak_dbfs = Db(std::fmax(TruePeak(values.data(), frames, 2), TruePeak(values.data() + 1, frames, 2)));

    // The K-weighted square of every sample, per channel.
    Section shelf, highpass;
    KWeighting(rate, shelf, highpass);
    std::vector<double> squares(2 * frames);
    for (int c = 0; c < 2; c++) {
        double s1 = 0, s2 = 0, s_in1 = 0, s_in2 = 0, h1 = 0, h2 = 0, h_in1 = 0, h_in2 = 0;
        for (size_t i = 0; i < frames; i++) {
            double x = values[2 * i + c];
            double s = shelf.b0 * x + shelf.b1 * s_in1 + shelf.b2 * s_in2 - shelf.a1 * s1 - shelf.a2 * s2;
            // Older values move first; otherwise the newest would overwrite both.
            s_in2 = s_in1, s_in1 = x, s2 = s1, s1 = s;
            double y =
                highpass.b0 * s + highpass.b1 * h_in1 + highpass.b2 * h_in2 - highpass.a1 * h1 - highpass.a2 * h2;
            h_in2 = h_in1, h_in1 = s, h2 = h1, h1 = y;
            squares[2 * i + c] = y * y;
        }
    }
    // Blocks of 400 ms overlapping by three quarters.
    const size_t block = size_t(rate) * 4 / 10, step = block / 4;
    std::vector<double> left, right, loudness;
    // At 44.1 kHz a block is 17640 frames and the step 4410. Under 400 ms there is no block, and
    // the loudness stays -HUGE_VAL.
    for (size_t at = 0; at + block <= frames; at += step) {
        double l = 0, r = 0;
        for (size_t i = at; i < at + block; i++) l += squares[2 * i], r += squares[2 * i + 1];
        left.push_back(l / block), right.push_back(r / block);
        loudness.push_back(BlockLoudness(left.back(), right.back()));
    }
    // The absolute gate at -70 LUFS, then the relative one 10 LU under the
    // loudness of the blocks that passed it.
    double gate = -70;
    // Mean squares are averaged, not decibels. Blocks at -20 and -40 first give about -23, so the
    // gate becomes -33, the quieter block drops out and the result is -20.
    for (int pass = 0; pass < 2; pass++) {
        double l = 0, r = 0;
        size_t n = 0;
        for (size_t j = 0; j < loudness.size(); j++)
            if (loudness[j] > gate) l += left[j], r += right[j], n++;
        if (n == 0) return figures;
        figures.integrated_lufs = BlockLoudness(l / n, r / n);
        gate = figures.integrated_lufs - 10;
    }
    return figures;
}
