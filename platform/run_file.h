#pragma once

// The recorded-run text, written by the recorder and read by the replay
// tools. One line per entry, by frame number counted from 0 at the title's
// first frame; the events of frame F arrive in that frame's event poll.
// '#' starts a comment.
//     <frame> down <key>
//     <frame> up <key>
//     <frame> played     the file is complete up to this frame
//     <frame> end        the run is over after this frame
// Keys: Left Right Up Down Z Q Tab Return Space; any other key by its SDL
// scancode number. A file without an `end` line (cut off by a crash or a
// kill) ends at the last frame it names.
enum RunLineKind { RUN_LINE_BLANK, RUN_LINE_DOWN, RUN_LINE_UP, RUN_LINE_PLAYED, RUN_LINE_END, RUN_LINE_BAD };

struct RunLine {
    RunLineKind kind;
    int frame;
    int scancode;  // down and up only
};

// Room for the longest line FormatRunLine writes.
constexpr int RUN_LINE_MAX = 40;

RunLine ParseRunLine(const char* text);
// Writes the line and its line feed to `out` (RUN_LINE_MAX bytes); returns
// the length. Allocates nothing.
int FormatRunLine(const RunLine& line, char* out);
// The scancode of a key name, or -1.
int RunKeyScancode(const char* name);
// The name of a key with a name (not a number), or null.
const char* RunKeyName(int scancode);
