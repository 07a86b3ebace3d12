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
const char* const kind_words[] = {"", "down", "up", "played", "end"};
}  // namespace

int RunKeyScancode(const char* name) {
    for (const KeyName& key : key_names)
        if (std::strcmp(name, key.name) == 0) return key.scancode;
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

RunLine ParseRunLine(const char* text) {
    const RunLine bad = {RUN_LINE_BAD, 0, 0};
    char words[3][16] = {};
    char extra[2] = {};
    char copy[128];
    std::snprintf(copy, sizeof copy, "%s", text);
    copy[std::strcspn(copy, "#")] = '\0';
    const int count = std::sscanf(copy, "%15s %15s %15s %1s", words[0], words[1], words[2], extra);
    if (count <= 0) return {RUN_LINE_BLANK, 0, 0};
    char* frame_end = nullptr;
    const long frame = std::strtol(words[0], &frame_end, 10);
    if (*frame_end != '\0' || frame < 0 || frame > 99999999 || count > 3) return bad;
    for (int kind = RUN_LINE_DOWN; kind <= RUN_LINE_END; ++kind) {
        if (count < 2 || std::strcmp(words[1], kind_words[kind]) != 0) continue;
        const bool keyed = kind == RUN_LINE_DOWN || kind == RUN_LINE_UP;
        if (keyed != (count == 3)) return bad;
        const int scancode = keyed ? RunKeyScancode(words[2]) : 0;
        if (scancode < 0) return bad;
        return {RunLineKind(kind), int(frame), scancode};
    }
    return bad;
}

int FormatRunLine(const RunLine& line, char* out) {
    if (line.kind != RUN_LINE_DOWN && line.kind != RUN_LINE_UP)
        return std::snprintf(out, RUN_LINE_MAX, "%d %s\n", line.frame, kind_words[line.kind]);
    const char* name = RunKeyName(line.scancode);
    if (name) return std::snprintf(out, RUN_LINE_MAX, "%d %s %s\n", line.frame, kind_words[line.kind], name);
    return std::snprintf(out, RUN_LINE_MAX, "%d %s %d\n", line.frame, kind_words[line.kind], line.scancode);
}
