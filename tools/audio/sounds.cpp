// The game's sixteen sound effects, each synthesized from a fixed seed and
// written as 16-bit mono WAV files into the folder given on the command line.
#include <cmath>
#include <cstdio>
#include <string>

#include "audio/sound_names.h"
#include "tools/audio/synth.h"

static Sound sound;
static const float PI = 3.14159265358979f;

static float T(int i) { return static_cast<float>(i) / RATE; }

// Filtered noise under an envelope, the body of most footsteps and impacts.
static void NoiseBurst(float start, float decay, FilterKind kind, float hz, float q, float gain, uint32_t seed) {
    Noise n{seed};
    Biquad f{};
    SetFilter(f, kind, hz, q);
    for (int i = static_cast<int>(start * RATE); i < sound.length; i++)
        sound.s[i] += gain * Strike(T(i) - start, 0.002f, decay) * Run(f, White(n));
}

// A sine whose pitch falls from hz0 towards hz1, struck at `start`.
static void Thump(float start, float hz0, float hz1, float decay, float gain) {
    float phase = 0;
    for (int i = static_cast<int>(start * RATE); i < sound.length; i++) {
        float t = T(i) - start;
        sound.s[i] += gain * Strike(t, 0.003f, decay) * Phase(phase, hz1 + (hz0 - hz1) * std::exp(-t / 0.04f));
    }
}

// A bell-like tone: a few partials, the higher ones dying sooner.
static void Chime(float start, float hz, float decay, float gain) {
    static const float RATIO[4] = {1, 2, 3.01f, 4.2f};
    static const float LEVEL[4] = {1, 0.45f, 0.22f, 0.12f};
    for (int p = 0; p < 4; p++) {
        float phase = 0;
        for (int i = static_cast<int>(start * RATE); i < sound.length; i++)
            sound.s[i] += gain * LEVEL[p] * Strike(T(i) - start, 0.004f, decay / (1 + p)) * Phase(phase, hz * RATIO[p]);
    }
}

// A tone sweeping from hz0 to hz1 with its fifth and octave, which keep it
// a smooth glide without beats.
static void Sweep(float seconds, float hz0, float hz1, float wobble, float gain) {
    static const float RATIO[3] = {1, 1.5f, 2};
    float phase[3] = {0, 0.3f, 0.6f};
    for (int i = 0; i < sound.length; i++) {
        float t = T(i), k = t / seconds;
        if (k > 1) break;
        float hz = hz0 * std::pow(hz1 / hz0, k);
        float v = 0;
        for (int c = 0; c < 3; c++)
            v += Phase(phase[c], hz * RATIO[c] * (1 + wobble * std::sin(2 * PI * 9 * t))) / (1 + c);
        sound.s[i] += gain * Window(t, 0, seconds, 0.08f) * v / 3;
    }
}

// The mix: the wind sits at -40 dBFS RMS; every event but the footsteps
// stands about 21 dB over it at its loudest 50 ms, as the game plays it
// (doors and blips at 113/255, the rest at full level), which puts a run of
// play at about -20 LUFS. Their peaks, rounded off at PEAK_DBFS, leave room
// for three at once.
static const float EVENT_DBFS = -18.6f;

// A door swings on a squeaking hinge and falls shut with a wooden clack:
// a wavering high tone, then a click and a light knock. No deep thump, so it
// is never taken for the floor breaking.
static void Door() {
    Begin(sound, 0.8f);
    Biquad body{}, wood{};
    SetFilter(body, BANDPASS, 1300, 2.5f);
    SetFilter(wood, BANDPASS, 2600, 4);
    float phase = 0;
    Noise n{11};
    for (int i = 0; i < sound.length; i++) {
        float t = T(i);
        float hz = 380 + 110 * std::sin(t * 8.0f) + 40 * std::sin(t * 29.0f);
        phase += hz / RATE;
        phase -= std::floor(phase);
        float saw = 2 * phase - 1 + 0.15f * White(n);
        sound.s[i] += Window(t, 0.02f, 0.5f, 0.08f) * (0.8f * Run(body, saw) + 0.5f * Run(wood, saw));
    }
    NoiseBurst(0.54f, 0.006f, BANDPASS, 3200, 1.5f, 0.9f, 12);
    Thump(0.55f, 320, 190, 0.04f, 0.45f);
    NoiseBurst(0.55f, 0.03f, BANDPASS, 700, 1.2f, 0.5f, 13);
    HighPass(sound, 140);
    Finish(sound, 0.85f);
    Master(sound, EVENT_DBFS, 113);
}

// The footsteps play at 14/255 and the break at 48/255, so they are mastered
// to full scale and rounded off to carry their level through their length.
static const float QUIET_PEAK = 0.93f;

static void Dirtstep() {
    Begin(sound, 0.16f);
    NoiseBurst(0, 0.04f, BANDPASS, 900, 0.9f, 1, 21);
    NoiseBurst(0.012f, 0.02f, BANDPASS, 2200, 1.5f, 0.5f, 22);
    Thump(0, 320, 190, 0.025f, 0.15f);
    Saturate(sound, 4);
    Finish(sound, QUIET_PEAK);
}

static void Grassstep() {
    Begin(sound, 0.2f);
    NoiseBurst(0, 0.03f, BANDPASS, 4200, 1.2f, 1, 31);
    NoiseBurst(0.045f, 0.04f, BANDPASS, 3000, 1.0f, 0.7f, 32);
    NoiseBurst(0, 0.025f, LOWPASS, 400, 0.8f, 0.3f, 33);
    Saturate(sound, 6);
    Finish(sound, QUIET_PEAK);
}

static void Solidstep() {
    Begin(sound, 0.14f);
    NoiseBurst(0, 0.015f, BANDPASS, 2000, 2.5f, 1, 41);
    Thump(0, 300, 180, 0.03f, 0.5f);
    Saturate(sound, 3);
    Finish(sound, QUIET_PEAK);
}

static void Podlanding() {
    Begin(sound, 2.4f);
    // the descent: a falling rush of air
    Noise n{51};
    Biquad rush{};
    for (int i = 0; i < sound.length; i++) {
        float t = T(i);
        SetFilter(rush, BANDPASS, 2500 * std::exp(-t * 1.8f) + 300, 1.2f);
        sound.s[i] += 0.6f * Window(t, 0, 0.95f, 0.3f) * Run(rush, White(n));
    }
    // the touch-down: a heavy thump and a metallic clank ringing out
    Thump(0.9f, 170, 80, 0.18f, 0.7f);
    NoiseBurst(0.9f, 0.12f, BANDPASS, 700, 0.8f, 1.0f, 52);
    static const float CLANK[4] = {523, 811, 1187, 1709};
    for (int p = 0; p < 4; p++) {
        float phase = 0;
        for (int i = static_cast<int>(0.92f * RATE); i < sound.length; i++)
            sound.s[i] += 0.3f * Strike(T(i) - 0.92f, 0.002f, 0.5f / (1 + p * 0.5f)) * Phase(phase, CLANK[p]);
    }
    // the hatch venting
    Noise h{53};
    Biquad hiss{};
    SetFilter(hiss, BANDPASS, 4500, 1.2f);
    for (int i = 0; i < sound.length; i++)
        sound.s[i] += 0.12f * Window(T(i), 1.45f, 2.35f, 0.25f) * Run(hiss, White(h));
    HighPass(sound, 120);
    Finish(sound, 0.89f);
    Master(sound, EVENT_DBFS, 255);
}

static void Shift(bool back) {
    Begin(sound, 0.8f);
    Sweep(0.75f, back ? 1400 : 220, back ? 220 : 1400, 0.02f, 1);
    Noise n{back ? 62u : 61u};
    Biquad air{};
    for (int i = 0; i < sound.length; i++) {
        float t = T(i), k = t / 0.75f;
        SetFilter(air, BANDPASS, back ? 6000 - 5000 * k : 1000 + 5000 * k, 2);
        sound.s[i] += 0.5f * Window(t, 0, 0.75f, 0.2f) * Run(air, White(n));
    }
    Finish(sound, 0.8f);
    Master(sound, EVENT_DBFS, 255);
}

static void Checkpoint() {
    Begin(sound, 1.1f);
    static const float NOTES[4] = {523.25f, 659.25f, 783.99f, 1046.5f};
    for (int k = 0; k < 4; k++) Chime(k * 0.09f, NOTES[k], 0.35f, 0.5f);
    Finish(sound, 0.8f);
    Master(sound, EVENT_DBFS, 255);
}

static void Pickring() {
    Begin(sound, 1.3f);
    static const float NOTES[6] = {880, 1108.7f, 1318.5f, 1760, 2217.5f, 2637};
    for (int k = 0; k < 6; k++) Chime(k * 0.06f, NOTES[k], 0.45f, 0.35f);
    Sweep(1.2f, 600, 1800, 0.03f, 0.2f);
    Finish(sound, 0.8f);
    // Taken at 48/255, it still stands 12 dB over the wind; heard at full
    // level in the ending, its peaks stay low enough for two more sounds.
    Master(sound, -13, 255, -7);
}

static void Blip() {
    Begin(sound, 0.12f);
    float phase = 0;
    Biquad soft{};
    SetFilter(soft, LOWPASS, 3000, 0.7f);
    for (int i = 0; i < sound.length; i++) {
        float t = T(i);
        float square = Phase(phase, 988) > 0 ? 1.0f : -1.0f;
        sound.s[i] = Window(t, 0, 0.1f, 0.008f) * Run(soft, square);
    }
    Finish(sound, 0.6f);
    Master(sound, EVENT_DBFS, 113);
}

static void Burn() {
    Begin(sound, 1.0f);
    Noise n{71};
    Biquad sizzle{};
    SetFilter(sizzle, HIGHPASS, 2500, 0.7f);
    for (int i = 0; i < sound.length; i++) {
        float t = T(i);
        // crackle: random spikes on top of a steady hiss
        float crackle = White(n) > 0.985f ? 4 * White(n) : 0;
        sound.s[i] += Window(t, 0, 0.95f, 0.02f) *
                      (0.5f * std::exp(-t * 2.5f) * Run(sizzle, White(n)) + crackle * std::exp(-t * 2));
    }
    // the flare that catches first
    NoiseBurst(0, 0.18f, LOWPASS, 350, 0.8f, 1.2f, 72);
    float phase = 0;
    for (int i = 0; i < sound.length; i++) {
        float t = T(i);
        sound.s[i] += 0.35f * Window(t, 0, 0.8f, 0.1f) * Phase(phase, 600 * std::exp(-t * 2.5f) + 90);
    }
    HighPass(sound, 100);
    Finish(sound, 0.8f);
    Master(sound, EVENT_DBFS, 255);
}

// Floor giving way: a sharp crack, then earth and pebbles crumbling and
// trickling down, a shower of short dry bursts with no tone to it.
static void Break() {
    Begin(sound, 0.75f);
    NoiseBurst(0, 0.012f, HIGHPASS, 1800, 0.8f, 1.0f, 80);
    Thump(0, 240, 130, 0.05f, 0.35f);
    Noise pick{81};
    float at = 0.03f;
    for (int k = 0; k < 16; k++) {
        float hz = 900 + 2600 * (White(pick) * 0.5f + 0.5f), fall = 1 - k / 18.0f;
        NoiseBurst(at, 0.008f + 0.01f * (k % 3), BANDPASS, hz, 1.2f, 0.9f * fall, 82 + k);
        at += 0.025f + 0.03f * (White(pick) * 0.5f + 0.5f);
    }
    HighPass(sound, 150);
    Saturate(sound, 3);
    Finish(sound, QUIET_PEAK);
}

// The first roar, while the creature only stirs: a deep, rattling growl,
// the throat chattering a dozen times a second.
static void Growl() {
    const float SECONDS = 1.6f;
    Begin(sound, SECONDS);
    Noise n{101};
    Biquad throat{}, chest{}, rasp{}, breath{};
    SetFilter(chest, BANDPASS, 320, 2);
    SetFilter(throat, BANDPASS, 780, 3);
    SetFilter(rasp, BANDPASS, 1700, 4);
    SetFilter(breath, BANDPASS, 600, 0.8f);
    float phase = 0, chatter = 0;
    for (int i = 0; i < sound.length; i++) {
        float t = T(i), k = t / SECONDS;
        float hz = 62 * (1 + 0.18f * std::sin(PI * k));
        phase += hz / RATE;
        phase -= std::floor(phase);
        float voice = (2 * phase - 1) * (1 + 0.4f * White(n));
        // the chatter: the voice all but stops between the throat's beats
        float beat = 0.5f + 0.5f * Phase(chatter, 12 + 3 * k);
        float v =
            Run(chest, voice) + 1.1f * Run(throat, voice) + 0.5f * Run(rasp, voice) + 0.3f * Run(breath, White(n));
        sound.s[i] = Window(t, 0, SECONDS, 0.12f) * (0.12f + 0.88f * beat * beat) * v;
    }
    HighPass(sound, 130);
    Finish(sound, 0.89f);
    Master(sound, EVENT_DBFS, 255);
}

// The waking roar, as the chase begins: a long high howl that climbs to a
// shriek, wavers there and falls away, two rough voices a little apart.
static void Howl() {
    const float SECONDS = 2.4f;
    Begin(sound, SECONDS);
    Noise n{102};
    Biquad low{}, mid{}, high{}, hiss{};
    SetFilter(low, BANDPASS, 900, 2.5f);
    SetFilter(mid, BANDPASS, 2100, 4);
    SetFilter(high, BANDPASS, 3300, 5);
    SetFilter(hiss, HIGHPASS, 2500, 0.7f);
    float a = 0, b = 0;
    for (int i = 0; i < sound.length; i++) {
        float t = T(i), k = t / SECONDS;
        float contour = k < 0.35f ? std::sin(PI / 2 * k / 0.35f) : 1 - 0.45f * std::pow((k - 0.35f) / 0.65f, 2.0f);
        float hz = (170 + 230 * contour) * (1 + 0.035f * std::sin(2 * PI * 7 * t));
        a += hz / RATE, b += hz * 1.012f / RATE;
        a -= std::floor(a), b -= std::floor(b);
        float voice = (2 * a - 1) + 0.7f * (2 * b - 1);
        float v = Run(low, voice) + 1.2f * Run(mid, voice) + 0.6f * Run(high, voice) + 0.15f * Run(hiss, White(n));
        sound.s[i] = Window(t, 0, SECONDS, 0.3f) * (0.5f + 0.5f * contour) * v;
    }
    HighPass(sound, 150);
    Finish(sound, 0.89f);
    Master(sound, EVENT_DBFS, 255);
}

// A teleport glitters where a plane shift glides: a shower of short high
// chimes over a fluttering hiss, and a pop. Going (tp1) the glitter climbs
// and speeds up into the pop; arriving (tp2) the pop comes first and the
// glitter falls and settles.
static void Teleport(bool arriving) {
    const float SECONDS = 1.2f, POP = arriving ? 0.02f : 1.0f;
    Begin(sound, SECONDS);
    static const float SCALE[5] = {1, 1.125f, 1.25f, 1.5f, 1.667f};
    float at = 0;
    for (int k = 0; at < 0.95f; k++) {
        float progress = at / 0.95f, rising = arriving ? 1 - progress : progress;
        float hz = 1200 * std::pow(2.0f, 1.6f * rising) * SCALE[k * 3 % 5];
        Chime(arriving ? at + 0.1f : at, hz, 0.06f, 0.25f + 0.2f * rising);
        // the notes crowd together next to the pop
        at += arriving ? 0.02f + 0.06f * progress : 0.08f - 0.06f * progress;
    }
    Noise n{arriving ? 92u : 91u};
    Biquad air{};
    SetFilter(air, HIGHPASS, 3000, 0.7f);
    for (int i = 0; i < sound.length; i++) {
        float t = T(i), flutter = 0.5f + 0.5f * std::sin(2 * PI * 28 * t);
        float swell = arriving ? std::exp(-t * 3) : t / SECONDS;
        sound.s[i] += 0.3f * flutter * swell * Window(t, 0, SECONDS - 0.05f, 0.05f) * Run(air, White(n));
    }
    Thump(POP, 220, 90, 0.05f, 0.8f);
    NoiseBurst(POP, 0.03f, BANDPASS, 1500, 1, 0.6f, arriving ? 94u : 93u);
    Finish(sound, 0.85f);
    Master(sound, EVENT_DBFS, 255);
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    // One maker per entry of sound_names, in the same order.
    static void (*const MAKERS[SOUND_COUNT])() = {
        Door,
        Dirtstep,
        Grassstep,
        Solidstep,
        Podlanding,
        [] { Shift(false); },
        [] { Shift(true); },
        Checkpoint,
        Pickring,
        Blip,
        Burn,
        Break,
        Growl,
        Howl,
        [] { Teleport(false); },
        [] { Teleport(true); },
    };
    for (int i = 0; i < SOUND_COUNT; i++) {
        MAKERS[i]();
        std::string path = std::string(argv[1]) + "/" + sound_names[i] + ".wav";
        if (!WriteWav(path.c_str(), sound)) {
            std::perror(path.c_str());
            return 1;
        }
    }
    return 0;
}
