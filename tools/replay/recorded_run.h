#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/run_file.h"

// A recorded run: key events by frame number, counted from 0 at the first
// frame of the title screen. The events of frame F arrive in the event poll
// of the F-th frame, so that frame's simulation sees them. The file format
// is platform/run_file.h.
struct RunEvent {
    int frame;
    bool down;
    int scancode;
};

struct RecordedRun {
    std::vector<RunEvent> events;  // sorted by frame, file order within a frame
    int end_frame = -1;
    bool cut_off = false;  // no end line: the run ends at the last frame named
};

// The largest run file read: more than a hundred hours of play.
constexpr size_t RUN_FILE_MAX = size_t(64) << 20;

// Reads a run file; on failure returns false and says in `error` what is
// wrong, after the file's name and, where one is at fault, the line's number
// ("runs/a.run:12: ..."). A file that names no frame is no run. A last line
// without its line feed was cut off in the middle and is left out.
bool ReadRecordedRun(const std::string& path, RecordedRun& run, std::string& error);
// The same on the file's text, `size` bytes, under the name `name`.
bool ParseRecordedRun(const char* text, size_t size, const std::string& name, RecordedRun& run, std::string& error);
// The scancode of a key name, or -1.
int RunKeyScancode(const std::string& name);
