#pragma once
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
};

// Reads a run file; on failure returns false and says why in `error`.
bool ReadRecordedRun(const std::string& path, RecordedRun& run, std::string& error);
// The scancode of a key name, or -1.
int RunKeyScancode(const std::string& name);
