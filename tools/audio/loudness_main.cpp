// veilhop-loudness: measures a mix recorded by `obrisk-replay --mix` (raw
// 44.1 kHz 16-bit little-endian stereo) and prints its integrated loudness,
// true peak, sample peak and clipped samples. With --within LOW HIGH PEAK the
// status is 1 unless the loudness lies in LOW..HIGH LUFS, the true peak at
// PEAK dBFS or below, and no sample clips.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "tools/audio/loudness.h"

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 6 && std::string_view(argv[2]) == "--within")) {
        std::fprintf(stderr, "usage: %s MIX.raw [--within LOW_LUFS HIGH_LUFS PEAK_DBFS]\n", argv[0]);
        return 2;
    }
    std::FILE* f = std::fopen(argv[1], "rb");
    if (!f) {
        std::perror(argv[1]);
        return 2;
    }
    std::vector<int16_t> samples;
    unsigned char bytes[4096];
    size_t got;
    while ((got = std::fread(bytes, 1, sizeof bytes, f)) > 0)
        for (size_t i = 0; i + 1 < got; i += 2) samples.push_back(int16_t(bytes[i] | bytes[i + 1] << 8));
    std::fclose(f);
    const size_t frames = samples.size() / 2;
    LoudnessFigures m = MeasureLoudness(samples.data(), frames, 44100);
    std::printf("%s: %.1f s, integrated %.1f LUFS, true peak %.1f dBFS, sample peak %.1f dBFS, %ld clipped samples\n",
                argv[1], frames / 44100.0, m.integrated_lufs, m.true_peak_dbfs, m.sample_peak_dbfs, m.clipped_samples);
    if (argc == 2) return 0;
    const double low = std::atof(argv[3]), high = std::atof(argv[4]), peak = std::atof(argv[5]);
    bool ok = true;
    if (m.integrated_lufs < low || m.integrated_lufs > high)
        ok = false, std::printf("the loudness lies outside %.1f to %.1f LUFS\n", low, high);
    if (m.true_peak_dbfs > peak) ok = false, std::printf("the true peak stands over %.1f dBFS\n", peak);
    if (m.clipped_samples > 0) ok = false, std::printf("samples clip\n");
    return ok ? 0 : 1;
}
