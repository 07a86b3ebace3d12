/*
 * Converts between one line of recorded-run text and a RunLine. Writing and reading share
 * key_names and kind_words, so a formatted line parses back to the same event while its frame and
 * scancode are in range. The parser checks the bytes, then splits the words, then matches kind and
 * key; the first problem it meets comes back as a RUN_LINE_BAD line carrying its text.
 */
#include "platform/run_file.h"

#include <SDL.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
struct KeyName {
    const char* name;
    int scancode;
};
const KeyName key_names[] = {
    {"Left", SDL_SCANCODE_LEFT}, {"Right", SDL_SCANCODE_RIGHT},   {"Up", SDL_SCANCODE_UP},
    {"Down", SDL_SCANCODE_DOWN}, {"Z", SDL_SCANCODE_Z},           {"Q", SDL_SCANCODE_Q},
    {"Tab", SDL_SCANCODE_TAB},   {"Return", SDL_SCANCODE_RETURN}, {"Space", SDL_SCANCODE_SPACE},
};
// Indexed by RunLineKind, so the order must follow the enum from RUN_LINE_BLANK to RUN_LINE_END.
const char* const kind_words[] = {"", "down", "up", "played", "end"};
}  // namespace

int RunKeyScancode(const char* name) {
    for (const KeyName& key : key_names)
        if (std::strcmp(name, key.name) == 0) return key.scancode;
    // Three digits at most keep atoi far from overflow; 600 passes here and fails the range check
    // below.
    if (!std::isdigit(static_cast<unsigned char>(name[0])) || std::strlen(name) > 3) return -1;
    for (const char* c = name; *c; ++c)
        if (!std::isdigit(static_cast<unsigned char>(*c))) return -1;
    const int scancode = std::atoi(name);
    return scancode > 0 && scancode < SDL_NUM_SCANCODES ? scancode : -1;
}

const char* RunKeyName(int scancode) {
    for (const KeyName& key : key_names)
        if (key.scancode == scancode) return key.name;
    return nullptr;
}

int ParseRunFrame(const char* text) {
    const size_t digits = std::strspn(text, "0123456789");
    // Leading zeros count towards the eight digits, so 000000001 is refused although its value is
    // small.
    if (digits == 0 || text[digits] != '\0' || digits > 8) return -1;
    return std::atoi(text);
}

static const char FRAME_PROBLEM[] = "the frame is not a whole number from 0 to 99999999";

static RunLine Bad(const char* problem) { return {RUN_LINE_BAD, 0, 0, problem}; }

static bool IsSpace(char c) { return c == ' ' || c == '\t'; }

RunLine ParseRunLine(const char* text, size_t length) {
    if (length > 0 && text[length - 1] == '\r') --length;
    if (std::memchr(text, '\0', length)) return Bad("holds a NUL byte");
    if (length > size_t(RUN_LINE_LONGEST)) return Bad("longer than 127 characters");
    const char* comment = static_cast<const char*>(std::memchr(text, '#', length));
    // Bytes from '#' on are neither checked nor split, but they do count towards the length limit
    // above.
    const size_t body = comment ? size_t(comment - text) : length;
    for (size_t i = 0; i < body; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c < ' ' && c != '\t') || c > '~') return Bad("holds a control character or a byte outside ASCII");
    }
    // The frame, the kind and the key, each at most 15 characters.
    char words[3][16] = {};
    int count = 0;
    for (size_t i = 0; i < body;) {
        if (IsSpace(text[i])) {
            ++i;
            continue;
        }
        const size_t start = i;
        while (i < body && !IsSpace(text[i])) ++i;
        if (count == 3) return Bad("more than three words");
        // Fifteen characters leave the last of the 16 zeroed bytes as the terminator that strcmp
        // and atoi rely on.
        if (i - start > 15) return count == 0 ? Bad(FRAME_PROBLEM) : Bad("a word longer than 15 characters");
        std::memcpy(words[count++], text + start, i - start);
    }
    if (count == 0) return {RUN_LINE_BLANK, 0, 0};
    const int frame = ParseRunFrame(words[0]);
    if (frame < 0) return Bad(FRAME_PROBLEM);
    for (int kind = RUN_LINE_DOWN; kind <= RUN_LINE_END; ++kind) {
        // A frame with no second word skips every kind and gets the general message at the end.
        if (count < 2 || std::strcmp(words[1], kind_words[kind]) != 0) continue;
        const bool keyed = kind == RUN_LINE_DOWN || kind == RUN_LINE_UP;
        if (keyed && count < 3) return Bad("a key press or release without its key");
        if (!keyed && count > 2) return Bad("`played` and `end` take no key");
        const int scancode = keyed ? RunKeyScancode(words[2]) : 0;
        if (scancode < 0)
            return Bad("not a key: Left, Right, Up, Down, Z, Q, Tab, Return, Space or a scancode from 1 to 511");
        return {RunLineKind(kind), frame, scancode};
    }
    return Bad("expected `<frame> down <key>`, `<frame> up <key>`, `<frame> played` or `<frame> end`");
}

// Even two ints of 11 characters with `down`, two spaces and the line feed take 29 bytes, so
// RUN_LINE_MAX cuts nothing and snprintf's result is the true length.
int FormatRunLine(const RunLine& line, char* out) {
    if (line.kind != RUN_LINE_DOWN && line.kind != RUN_LINE_UP)
        return std::snprintf(out, RUN_LINE_MAX, "%d %s\n", line.frame, kind_words[line.kind]);
    const char* name = RunKeyName(line.scancode);
    if (name) return std::snprintf(out, RUN_LINE_MAX, "%d %s %s\n", line.frame, kind_words[line.kind], name);
    return std::snprintf(out, RUN_LINE_MAX, "%d %s %d\n", line.frame, kind_words[line.kind], line.scancode);
}
