// The run-file reader on any text: it either gives a run whose events lie
// in order within its frames, or says what is wrong, and never reads out of
// bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tools/replay/recorded_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RecordedRun run;
    std::string error;
    if (!ParseRecordedRun(reinterpret_cast<const char*>(data), size, "fuzz.run", run, error)) {
        if (error.compare(0, 9, "fuzz.run:") != 0) std::abort();
        return 0;
    }
    if (run.end_frame < 0 || run.end_frame > RUN_FRAME_LAST) std::abort();
    for (size_t i = 0; i < run.events.size(); ++i) {
        const RunEvent& event = run.events[i];
        if (event.frame > run.end_frame || event.scancode <= 0 || event.scancode >= 512) std::abort();
        if (i > 0 && run.events[i - 1].frame > event.frame) std::abort();
    }
    return 0;
}
