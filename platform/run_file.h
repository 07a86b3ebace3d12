#pragma once
#include <cstddef>

// The recorded-run text, written by the recorder and read by the replay
// tools. One line per entry, each ended by a line feed (a carriage return
// before it, or one alone, ends it too), by frame number
// counted from 0 at the title's first frame; the events of frame F arrive
// in that frame's event poll. '#' starts a comment.
//     <frame> down <key>
//     <frame> up <key>
//     <frame> played     the file is complete up to this frame
//     <frame> end        the run is over after this frame; nothing follows
// Keys: Left Right Up Down Z Q Tab Return Space; any other key by its SDL
// scancode number. A file without an `end` line (cut off by a crash, a kill
// or a full disk) ends at the last frame its whole lines name. A recording's
// first line starts with RUN_HEADER_START: the recorder empties no file
// that does not.
constexpr char RUN_HEADER_START[] = "# Recorded run: key events by frame number";

enum RunLineKind { RUN_LINE_BLANK, RUN_LINE_DOWN, RUN_LINE_UP, RUN_LINE_PLAYED, RUN_LINE_END, RUN_LINE_BAD };

struct RunLine {
    RunLineKind kind;
    int frame;
    int scancode;                   // down and up only
    const char* problem = nullptr;  // what is wrong with a bad line
};

// Room for the longest line FormatRunLine writes.
constexpr int RUN_LINE_MAX = 40;
// The longest line the reader takes, without its line feed.
constexpr int RUN_LINE_LONGEST = 127;
// The highest frame number.
constexpr int RUN_FRAME_LAST = 99999999;

// One line of `length` bytes without its line end (a carriage return at its
// end is allowed). Any NUL, any control character or byte above 126 outside a
// comment, and anything longer than RUN_LINE_LONGEST make the line bad.
RunLine ParseRunLine(const char* text, size_t length);
// Writes the line and its line feed to `out` (RUN_LINE_MAX bytes); returns
// the length. Allocates nothing.
int FormatRunLine(const RunLine& line, char* out);
// A frame number written whole in decimal digits, 0 to RUN_FRAME_LAST, or -1.
int ParseRunFrame(const char* text);
// The scancode of a key name, or -1.
int RunKeyScancode(const char* name);
// The name of a key with a name (not a number), or null.
const char* RunKeyName(int scancode);
