#include "tools/replay/recorded_run.h"

#include <algorithm>
#include <fstream>

int RunKeyScancode(const std::string& name) { return RunKeyScancode(name.c_str()); }

bool ReadRecordedRun(const std::string& path, RecordedRun& run, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    run = RecordedRun();
    int last_frame = -1;
    std::string line;
    int line_number = 0;
    while (std::getline(file, line)) {
        ++line_number;
        const RunLine parsed = ParseRunLine(line.c_str());
        if (parsed.kind == RUN_LINE_BLANK) continue;
        if (parsed.kind == RUN_LINE_BAD) {
            error = path + ":" + std::to_string(line_number) +
                    ": expected '<frame> down|up <key>', '<frame> played' or '<frame> end'";
            return false;
        }
        last_frame = std::max(last_frame, parsed.frame);
        if (parsed.kind == RUN_LINE_END) run.end_frame = parsed.frame;
        if (parsed.kind == RUN_LINE_DOWN || parsed.kind == RUN_LINE_UP)
            run.events.push_back({parsed.frame, parsed.kind == RUN_LINE_DOWN, parsed.scancode});
    }
    // Cut off before its end line: the run ends at its last written frame.
    if (run.end_frame < 0) run.end_frame = last_frame;
    std::stable_sort(run.events.begin(), run.events.end(),
                     [](const RunEvent& a, const RunEvent& b) { return a.frame < b.frame; });
    return true;
}
