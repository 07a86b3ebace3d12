// The wind ambience: a stereo loop whose samples are themselves periodic, so
// the end runs into the start without a seam, encoded to MP3 with LAME. The
// LAME tag frame is written so that gapless decoders trim the encoder's delay
// and padding, and the loop stays seamless when the mixer repeats it.
#include <lame/lame.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "tools/audio/synth.h"

static const float PI = 3.14159265358979f;
static const int LOOP_SECONDS = 48;
static const int FRAMES = RATE * LOOP_SECONDS;

// A slow wave with a whole number of cycles per loop, so it repeats with it.
static float Cycle(int i, int cycles, float phase) {
    return std::sin(2 * PI * (static_cast<float>(cycles) * i / FRAMES + phase));
}

// One channel. The filters run over the noise twice and only the second pass
// is kept: it starts in the state the first pass ended in, so the output is
// exactly what an endless repetition of the noise would give.
static void Channel(std::vector<float>& out, uint32_t seed, float phase) {
    Noise n{seed};
    std::vector<float> noise(FRAMES);
    for (float& v : noise) v = White(n);
    Biquad low{}, low2{}, whistle{}, whoosh{};
    SetFilter(low, LOWPASS, 380, 0.7f);
    SetFilter(low2, LOWPASS, 380, 0.7f);
    out.assign(FRAMES, 0);
    for (int pass = 0; pass < 2; pass++)
        for (int i = 0; i < FRAMES; i++) {
            float hz = 520 + 260 * Cycle(i, 3, phase) + 120 * Cycle(i, 11, phase * 2);
            if (i % 64 == 0) {
                SetFilter(whistle, BANDPASS, hz, 5);
                SetFilter(whoosh, BANDPASS, 2.4f * hz, 0.7f);
            }
            float rumble = Run(low2, Run(low, noise[i]));
            float tone = Run(whistle, noise[i]);
            float gust =
                0.55f + 0.25f * Cycle(i, 5, phase) + 0.12f * Cycle(i, 13, 0.3f + phase) + 0.08f * Cycle(i, 29, phase);
            float air = Run(whoosh, noise[i]);
            out[i] = gust * (3.0f * rumble + 0.9f * gust * tone + 0.22f * gust * gust * air);
        }
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.mp3\n", argv[0]);
        return 2;
    }
    std::vector<float> left, right;
    Channel(left, 0x5eed1, 0.0f);
    Channel(right, 0x5eed2, 0.37f);
    double energy = 0;
    for (int i = 0; i < FRAMES; i++) energy += double(left[i]) * left[i] + double(right[i]) * right[i];
    // The wind bed sits at -40 dBFS RMS as the game plays it (music volume
    // 127 of 128), under footsteps that the game plays at 14/255.
    const double BED = 0.01 * 128 / 127;
    float gain = static_cast<float>(BED / std::sqrt(energy / (2.0 * FRAMES)));
    std::vector<short> pcm(2 * FRAMES);
    for (int i = 0; i < FRAMES; i++) {
        pcm[2 * i] = static_cast<short>(std::lround(left[i] * gain * 32767));
        pcm[2 * i + 1] = static_cast<short>(std::lround(right[i] * gain * 32767));
    }

    lame_global_flags* lame = lame_init();
    lame_set_num_channels(lame, 2);
    lame_set_in_samplerate(lame, RATE);
    lame_set_out_samplerate(lame, RATE);
    lame_set_brate(lame, 128);
    lame_set_mode(lame, JOINT_STEREO);
    lame_set_quality(lame, 2);
    lame_set_bWriteVbrTag(lame, 1);
    lame_set_write_id3tag_automatic(lame, 0);
    if (lame_init_params(lame) < 0) {
        std::fprintf(stderr, "LAME refused its parameters\n");
        return 1;
    }
    std::FILE* f = std::fopen(argv[1], "wb");
    if (!f) {
        std::perror(argv[1]);
        return 1;
    }
    const int CHUNK = 8192;
    std::vector<unsigned char> mp3(CHUNK * 5 / 4 + 7200);
    for (int at = 0; at < FRAMES; at += CHUNK) {
        int n = FRAMES - at < CHUNK ? FRAMES - at : CHUNK;
        int bytes = lame_encode_buffer_interleaved(lame, &pcm[2 * at], n, mp3.data(), static_cast<int>(mp3.size()));
        if (bytes < 0) {
            std::fprintf(stderr, "LAME failed to encode\n");
            return 1;
        }
        std::fwrite(mp3.data(), 1, bytes, f);
    }
    int bytes = lame_encode_flush(lame, mp3.data(), static_cast<int>(mp3.size()));
    if (bytes > 0) std::fwrite(mp3.data(), 1, bytes, f);
    // the first frame of the file was reserved for the tag: fill it in now
    unsigned char tag[2880];
    size_t tag_size = lame_get_lametag_frame(lame, tag, sizeof tag);
    if (tag_size == 0 || tag_size > sizeof tag || std::fseek(f, 0, SEEK_SET) != 0 ||
        std::fwrite(tag, 1, tag_size, f) != tag_size) {
        std::fprintf(stderr, "cannot write the LAME tag frame\n");
        return 1;
    }
    lame_close(lame);
    return std::fclose(f) == 0 ? 0 : 1;
}
