#pragma once
#include <cstdint>

// A small synthesizer for the game's sounds: mono float buffers at 44.1 kHz
// built from oscillators, noise and filters, written as 16-bit WAV.
constexpr int RATE = 44100;
constexpr int MAX_SAMPLES = RATE * 4;

struct Sound {
    float s[MAX_SAMPLES];
    int length;
};

// A deterministic noise source; each sound seeds its own.
struct Noise {
    uint32_t state;
};
float White(Noise& n);

// A two-pole resonant filter (RBJ biquad); its coefficients may change per
// sample, as they do for sweeps.
struct Biquad {
    float b0, b1, b2, a1, a2;
    float x1, x2, y1, y2;
};
enum FilterKind { LOWPASS, HIGHPASS, BANDPASS };
void SetFilter(Biquad& f, FilterKind kind, float hz, float q);
float Run(Biquad& f, float x);

// The envelope of a struck sound: a short linear attack, then an
// exponential decay with the given time constant.
float Strike(float t, float attack, float decay);
// Smooth 0..1..0 over [start, end], raised-cosine edges of `edge` seconds.
float Window(float t, float start, float end, float edge);

void Begin(Sound& out, float seconds);
// Advances a phase (in turns) by one sample at hz and returns its sine.
float Phase(float& phase, float hz);

// Rounds off the peaks with a tanh curve, so that a short sound carries more
// of its level through its whole length; `drive` 1 is gentle, 4 strong.
void Saturate(Sound& out, float drive);
// Scales to the given peak and fades the first and last milliseconds so the
// sound neither clips nor clicks.
void Finish(Sound& out, float peak);
// Takes out what lies under `hz` (fourth order), the part of a sound that
// small speakers do not play.
void HighPass(Sound& out, float hz);
// Scales so that the loudest 50 ms stand at `dbfs` RMS once the game plays
// the sound at `level` of 255, its peaks rounded off under `peak_dbfs`
// there, so that three sounds at once over the wind never clip.
constexpr float PEAK_DBFS = -12;
void Master(Sound& out, float dbfs, int level, float peak_dbfs = PEAK_DBFS);
bool WriteWav(const char* path, const Sound& sound);
