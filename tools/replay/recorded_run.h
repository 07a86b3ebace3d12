#pragma once
#include <string>
#include <vector>

// A recorded run: key events by frame number, counted from 0 at the first
// frame of the title screen. The events of frame F arrive in the event poll
// of the F-th frame, so that frame's simulation sees them.
//
// File format, one event per line, '#' starts a comment:
//     <frame> down <key>
//     <frame> up <key>
//     <frame> end            the run is over after this frame
// Keys: Left Right Up Down Z Q Tab Return Space.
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
// The name of a key a run may press, or null.
const char* RunKeyName(int scancode);
