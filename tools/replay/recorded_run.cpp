#include "tools/replay/recorded_run.h"

#include <SDL_scancode.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {
struct KeyName {
    const char* name;
    int scancode;
};
// The keys a run may press.
const KeyName key_names[] = {
    {"Left", SDL_SCANCODE_LEFT}, {"Right", SDL_SCANCODE_RIGHT}, {"Up", SDL_SCANCODE_UP},
    {"Down", SDL_SCANCODE_DOWN}, {"Z", SDL_SCANCODE_Z},         {"Q", SDL_SCANCODE_Q},
    {"Tab", SDL_SCANCODE_TAB},   {"Return", SDL_SCANCODE_RETURN}, {"Space", SDL_SCANCODE_SPACE},
};
}  // namespace

int RunKeyScancode(const std::string& name) {
    for (const KeyName& key : key_names)
        if (name == key.name) return key.scancode;
    return -1;
}

const char* RunKeyName(int scancode) {
    for (const KeyName& key : key_names)
        if (scancode == key.scancode) return key.name;
    return nullptr;
}

bool ReadRecordedRun(const std::string& path, RecordedRun& run, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    run = RecordedRun();
    std::string line;
    int line_number = 0;
    while (std::getline(file, line)) {
        ++line_number;
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        int frame;
        std::string action, key;
        if (!(words >> frame)) {
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            error = path + ":" + std::to_string(line_number) + ": expected a frame number";
            return false;
        }
        words >> action >> key;
        if (action == "end" && key.empty()) {
            run.end_frame = frame;
            continue;
        }
        int scancode = RunKeyScancode(key);
        if ((action != "down" && action != "up") || scancode < 0 || frame < 0) {
            error = path + ":" + std::to_string(line_number) + ": expected '<frame> down|up <key>' or '<frame> end'";
            return false;
        }
        run.events.push_back({frame, action == "down", scancode});
    }
    std::stable_sort(run.events.begin(), run.events.end(),
                     [](const RunEvent& a, const RunEvent& b) { return a.frame < b.frame; });
    return true;
}
