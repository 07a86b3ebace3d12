#pragma once
#include <cstddef>
#include <cstdint>

// A loudness meter for 16-bit stereo as the mixer puts it out: integrated
// loudness with the K-weighting and the two gates of ITU-R BS.1770, the true
// peak from four-times oversampling, the sample peak and the clipped samples.
struct LoudnessFigures {
    double integrated_lufs;  // -HUGE_VAL when no block passes the gates
    double true_peak_dbfs;
    double sample_peak_dbfs;
    long clipped_samples;  // samples at either end of the 16-bit range
};

LoudnessFigures MeasureLoudness(const int16_t* interleaved, size_t frames, int rate);

// A second-order section: b0 b1 b2 over 1 a1 a2.
struct Section {
    double b0, b1, b2, a1, a2;
};
// The two stages of the K-weighting at a sampling rate: the high shelf of the
// head's effect, then the high-pass that leaves out the lowest bass.
void KWeighting(int rate, Section& shelf, Section& highpass);
// The loudness of one block given its channels' K-weighted mean squares.
double BlockLoudness(double left_mean_square, double right_mean_square);
// The true peak of one channel (every `stride`-th value from `samples`), in
// full-scale units, found between the samples by four-times oversampling.
double TruePeak(const float* samples, size_t count, size_t stride);
