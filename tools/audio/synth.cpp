/*
 * Sounds are built sample by sample from noise, sines, filters and envelopes, then shaped as whole
 * buffers and written as WAV. The generators and filters keep their state in the caller's objects,
 * and each call moves them on by one sample, so every layer needs its own. Begin comes before any
 * layer is added; Finish centres and fades the result, and Master then sets its loudness.
 */
#include "tools/audio/synth.h"

#include <cmath>
#include <cstdio>

static const float PI = 3.14159265358979f;

// The same seed gives the same noise. The seed must not be zero: shifts and XORs leave zero as it
// is, and every value would be -1.
float White(Noise& n) {
    n.state ^= n.state << 13;
    n.state ^= n.state >> 17;
    n.state ^= n.state << 5;
    return (n.state & 0xffffff) / 8388607.5f - 1.0f;
}

// Only the coefficients change, not the history, so a running filter can be retuned at every
// sample without a restart.
void SetFilter(Biquad& f, FilterKind kind, float hz, float q) {
    if (hz > RATE * 0.45f) hz = RATE * 0.45f;
    if (hz < 10) hz = 10;
    float w = 2 * PI * hz / RATE, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    float a0 = 1 + alpha;
    switch (kind) {
    case LOWPASS:
        f.b0 = (1 - c) / 2, f.b1 = 1 - c, f.b2 = (1 - c) / 2;
        break;
    case HIGHPASS:
        f.b0 = (1 + c) / 2, f.b1 = -(1 + c), f.b2 = (1 + c) / 2;
        break;
    case BANDPASS:
        // With this numerator the gain at the centre is 1 whatever q is.
        f.b0 = alpha, f.b1 = 0, f.b2 = -alpha;
        break;
    }
    f.b0 /= a0, f.b1 /= a0, f.b2 /= a0;
    f.a1 = -2 * c / a0;
    f.a2 = (1 - alpha) / a0;
}

float Run(Biquad& f, float x) {
    float y = f.b0 * x + f.b1 * f.x1 + f.b2 * f.x2 - f.a1 * f.y1 - f.a2 * f.y2;
    f.x2 = f.x1, f.x1 = x, f.y2 = f.y1, f.y1 = y;
    return y;
}

float Strike(float t, float attack, float decay) {
    // Callers start at a truncated index, which may lie just before the strike.
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

float Window(float t, float start, float end, float edge) {
    if (t <= start || t >= end) return 0;
    float in = (t - start) / edge, out = (end - t) / edge;
    // The nearer edge decides, so a window shorter than two edges never reaches 1.
    float e = in < out ? in : out;
    return e >= 1 ? 1 : 0.5f - 0.5f * std::cos(PI * e);
}

void Begin(Sound& out, float seconds) {
    out.length = static_cast<int>(seconds * RATE);
    if (out.length > MAX_SAMPLES) out.length = MAX_SAMPLES;
    // Layers add to the buffer, so what an earlier sound left there must go.
    for (int i = 0; i < out.length; i++) out.s[i] = 0;
}

float Phase(float& phase, float hz) {
    phase += hz / RATE;
    // The phase counts turns and is wrapped to 0..1, which keeps float precision and lets hz
    // change without a jump.
    phase -= std::floor(phase);
    return std::sin(2 * PI * phase);
}

void Saturate(Sound& out, float drive) {
    float top = 0;
    for (int i = 0; i < out.length; i++) top = std::fmax(top, std::fabs(out.s[i]));
    if (top == 0) return;
    // Scaled to its own peak first, so `drive` means the same at any level: with 4, a sample at
    // half the peak becomes tanh(2), about 0.96.
    for (int i = 0; i < out.length; i++) out.s[i] = std::tanh(drive * out.s[i] / top);
}

void Finish(Sound& out, float peak) {
    // no offset, so the sound starts and ends at the centre line
    double mean = 0;
    for (int i = 0; i < out.length; i++) mean += out.s[i];
    mean /= out.length;
    float top = 0;
    for (int i = 0; i < out.length; i++) {
        out.s[i] -= static_cast<float>(mean);
        top = std::fmax(top, std::fabs(out.s[i]));
    }
    int fade_in = RATE * 3 / 1000, fade_out = RATE * 15 / 1000;
    for (int i = 0; i < out.length; i++) {
        float g = top > 0 ? peak / top : 0;
        if (i < fade_in) g *= static_cast<float>(i) / fade_in;
        if (out.length - 1 - i < fade_out) g *= static_cast<float>(out.length - 1 - i) / fade_out;
        out.s[i] *= g;
    }
}

void HighPass(Sound& out, float hz) {
    for (int pass = 0; pass < 2; pass++) {
        // A fresh filter for each pass; the two together halve the level at `hz`.
        Biquad f{};
        SetFilter(f, HIGHPASS, hz, 0.7071f);
        for (int i = 0; i < out.length; i++) out.s[i] = Run(f, out.s[i]);
    }
}

// The level of the loudest 50 ms, as RMS.
static double Loudest50ms(const Sound& out) {
    const int SPAN = RATE / 20, STEP = RATE / 200;
    double loudest = 0;
    for (int at = 0; at + SPAN <= out.length; at += STEP) {
        double sum = 0;
        for (int i = at; i < at + SPAN; i++) sum += double(out.s[i]) * out.s[i];
        loudest = std::fmax(loudest, sum / SPAN);
    }
    return std::sqrt(loudest);
}

// Peaks over half the ceiling are rounded off towards it, smoothly.
static void Limit(Sound& out, float ceiling) {
    const float knee = ceiling / 2;
    for (int i = 0; i < out.length; i++) {
        float a = std::fabs(out.s[i]);
        if (a <= knee) continue;
        // The curve leaves the knee at slope 1 and never passes the ceiling: with a ceiling of
        // 0.8, an input of 0.8 comes out near 0.70.
        float v = knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee));
        out.s[i] = out.s[i] < 0 ? -v : v;
    }
}

void Master(Sound& out, float dbfs, int level, float peak_dbfs) {
    // Dividing by level/255 makes up for quieter playback: -18.6 dBFS at 113 asks for about 0.265
    // in the file instead of 0.117.
    const float want = std::pow(10.0f, dbfs / 20.0f) * 255 / level;
    const float ceiling = std::pow(10.0f, peak_dbfs / 20.0f) * 255 / level;
    // limiting takes a little off the loudest stretch: scale again
    for (int pass = 0; pass < 3; pass++) {
        double loudest = Loudest50ms(out);
        // Silence, or a sound under 50 ms, is left unscaled.
        if (loudest == 0) return;
        const float g = static_cast<float>(want / loudest);
        for (int i = 0; i < out.length; i++) out.s[i] *= g;
        Limit(out, ceiling);
    }
}

static void Put16(std::FILE* f, int v) {
    std::fputc(v & 255, f);
    std::fputc((v >> 8) & 255, f);
}
static void Put32(std::FILE* f, uint32_t v) {
    Put16(f, v & 0xffff);
    Put16(f, v >> 16);
}

bool WriteWav(const char* path, const Sound& sound) {
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    uint32_t data = sound.length * 2;
    std::fputs("RIFF", f);
    // The 36 bytes are the header after this field: 4 for WAVE, 24 for the format chunk, 8 for the
    // data chunk's head.
    Put32(f, 36 + data);
    std::fputs("WAVEfmt ", f);
    Put32(f, 16);
    Put16(f, 1);  // PCM
    Put16(f, 1);  // mono
    Put32(f, RATE);
    Put32(f, RATE * 2);  // bytes per second
    Put16(f, 2);         // block align
    Put16(f, 16);        // bits per sample
    std::fputs("data", f);
    Put32(f, data);
    for (int i = 0; i < sound.length; i++) {
        float v = sound.s[i] * 32767.0f;
        int q = static_cast<int>(std::lround(v < -32767 ? -32767 : v > 32767 ? 32767 : v));
        Put16(f, q);
    }
    // Closing flushes the buffer, so a full disk may show only here.
    return std::fclose(f) == 0;
}
