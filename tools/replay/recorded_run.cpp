/*
 * Turns the text of a run file into key events sorted by frame and the frame the run ends at.
 * ReadRecordedRun loads the file and hands its text to ParseRecordedRun, which cuts it into lines,
 * gives them to ParseRunLine and stops at the first bad one. After a failure the run may be partly
 * filled, so the result must be looked at first.
 */
#include "tools/replay/recorded_run.h"

#include <algorithm>
#include <cstring>

#include "platform/os.h"

int RunKeyScancode(const std::string& name) { return RunKeyScancode(name.c_str()); }

static bool Fail(std::string& error, const std::string& name, int line_number, const std::string& what) {
    error = name + ":" + std::to_string(line_number) + ": " + what;
    return false;
}

// The line feed, the carriage return before one or a carriage return alone
// that ends the line at `text`, or null.
static const char* LineEnd(const char* text, size_t size) {
    for (size_t i = 0; i < size; ++i)
        if (text[i] == '\n' || text[i] == '\r') return text + i;
    return nullptr;
}

bool ParseRecordedRun(const char* text, size_t size, const std::string& name, RecordedRun& run, std::string& error) {
    run = RecordedRun();
    int last_frame = -1;
    int line_number = 0;
    bool ended = false;
    for (size_t start = 0; start < size;) {
        ++line_number;
        const char* feed = LineEnd(text + start, size - start);
        const size_t length = feed ? size_t(feed - (text + start)) : size - start;
        // A last line the writer did not finish: the file was cut off there.
        // (One longer than any line cannot be that.)
        if (!feed && length <= size_t(RUN_LINE_LONGEST) + 1) {
            --line_number;
            break;
        }
        // As much as the parser needs to tell what is wrong with a long line.
        const RunLine parsed = ParseRunLine(text + start, std::min(length, size_t(RUN_LINE_LONGEST) + 2));
        if (parsed.kind == RUN_LINE_BAD) return Fail(error, name, line_number, parsed.problem);
        // A "\r\n" pair is stepped over as one line end (length + 2), a lone "\r" or "\n" as
        // length + 1. `feed` is read here, so an overlong last line without a line end must have
        // been refused as bad above.
        start += length + (feed[0] == '\r' && start + length + 1 < size && feed[1] == '\n' ? 2 : 1);
        if (parsed.kind == RUN_LINE_BLANK) continue;
        if (ended) return Fail(error, name, line_number, "a line after the end line, which would never be replayed");
        if (parsed.kind == RUN_LINE_END && parsed.frame < last_frame)
            return Fail(error, name, line_number,
                        "the run ends before frame " + std::to_string(last_frame) + ", which a line above names");
        // Lines may name frames out of order, so the highest counts: 5 and then 3 leaves 5.
        last_frame = std::max(last_frame, parsed.frame);
        if (parsed.kind == RUN_LINE_END) {
            run.end_frame = parsed.frame;
            ended = true;
        }
        if (parsed.kind == RUN_LINE_DOWN || parsed.kind == RUN_LINE_UP)
            run.events.push_back({parsed.frame, parsed.kind == RUN_LINE_DOWN, parsed.scancode});
    }
    if (last_frame < 0)
        return Fail(error, name, line_number + 1, "the file ends before its first frame: there is no run to replay");
    if (!ended) {
        run.end_frame = last_frame;
        run.cut_off = true;
    }
    // The replay takes events from the front while their frame matches, so one for frame 3 behind
    // one for frame 7 would never be delivered. A stable sort keeps a press and release within one
    // frame in file order.
    std::stable_sort(run.events.begin(), run.events.end(),
                     [](const RunEvent& a, const RunEvent& b) { return a.frame < b.frame; });
    return true;
}

bool ReadRecordedRun(const std::string& path, RecordedRun& run, std::string& error) {
    std::string text;
    if (const char* problem = OsReadWholeFile(path.c_str(), RUN_FILE_MAX, text)) {
        error = path + ": " + problem;
        return false;
    }
    // A fault in a line of the first 64 MiB is reported before the size is.
    const bool too_large = text.size() > RUN_FILE_MAX;
    if (too_large) text.resize(RUN_FILE_MAX);
    if (!ParseRecordedRun(text.data(), text.size(), path, run, error)) return false;
    if (too_large) {
        error = path + ": larger than " + std::to_string(RUN_FILE_MAX >> 20) + " MiB: not a recorded run";
        return false;
    }
    return true;
}
