// obrisk-verify: plays a recorded run with no window, no sound device and no
// waiting, and says what it proves: whether it reaches the ending, at which
// frame, in what game time, with how many deaths, retries, Tab restarts and
// plane shifts. A shipped program (installed beside obrisk-replay, whose
// --verify and the launcher's hand over to it) that links the null
// platform: the stand-ins for SDL, the mixer and GL that draw and play
// nothing, which is all a verdict needs of them.
//
// Status 0 when the run reaches the ending, 1 when it does not or the file
// is no run (then the run reader's message goes to the error output).
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/ghost.h"
#include "platform/os.h"
#include "tools/replay/frame_record.h"
#include "tools/replay/recorded_run.h"
#include "tools/replay/run_verdict.h"

static const char USAGE[] =
    "usage: obrisk-verify RUN_FILE [--json] [--track TRACK_FILE]\n"
    "Plays a recorded run without a window or sound, as fast as it goes, and prints one line:\n"
    "whether it reached the ending, the frame, the game time (m:ss.cc), deaths, retries\n"
    "from a save, Tab restarts and plane shifts. Status 0 when it reached the ending.\n"
    "  --json               print the same as one JSON object\n"
    "  --track TRACK_FILE   also write the run's track, which obrisk -ghost draws as a ghost\n"
    "  --help               show this help and exit\n";

static int UsageError(const char* what, const char* argument) {
    std::fprintf(stderr, "obrisk-verify: %s%s\n%s", what, argument, USAGE);
    return 2;
}

int main(int argc, char** argv) {
    const char* run_path = nullptr;
    const char* track_path = nullptr;
    bool json = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(USAGE, stdout);
            return 0;
        } else if (std::strcmp(argv[i], "--json") == 0) {
            json = true;
        } else if (std::strcmp(argv[i], "--track") == 0) {
            if (i + 1 >= argc) return UsageError("--track needs a file name", "");
            track_path = argv[++i];
        } else if (argv[i][0] == '-' || run_path) {
            return UsageError(argv[i][0] == '-' ? "unknown option: " : "one run file only: ", argv[i]);
        } else {
            run_path = argv[i];
        }
    }
    if (!run_path) return UsageError("which run file?", "");
    RecordedRun run;
    std::string error;
    if (!ReadRecordedRun(run_path, run, error)) {
        std::fprintf(stderr, "obrisk-verify: %s\n", error.c_str());
        return 1;
    }
    if (run.cut_off)
        std::fprintf(stderr, "obrisk-verify: %s: the run was cut off at frame %d; it plays up to there\n", run_path,
                     run.end_frame);
    std::vector<GhostStep> track;
    const RunVerdict verdict = VerifyRun(run, track_path ? &track : nullptr);
    if (track_path) {
        std::FILE* file = OsOpenToWrite(track_path);
        const std::string text = FormatGhostTrack(track);
        const bool written = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
        const bool closed = file && std::fclose(file) == 0;
        if (!written || !closed) {
            std::fprintf(stderr, "obrisk-verify: %s: cannot write the track\n", track_path);
            return 1;
        }
    }
    const std::string name = RunNameOf(run_path);
    std::puts((json ? VerdictJson(name, verdict) : VerdictLine(name, verdict)).c_str());
    return verdict.reached_ending ? 0 : 1;
}
