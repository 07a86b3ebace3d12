#include "platform/args.h"

#include <cstring>

#include "platform/errors.h"

static int argc = 0;
static char** argv = nullptr;
static int found_arg = 0;

void StoreArgs(int count, char** values) {
    argc = count;
    argv = values;
    // The one argument the platform reads itself; LastFoundArg stays as it is.
    warnings_silenced = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-nowarn") == 0) warnings_silenced = true;
}

const char* ExeName() {
    if (argc <= 0) RaiseError("Can't get executable name: argc == 0.");
    return argv[0];
}

int ArgCount() { return argc > 0 ? argc - 1 : 0; }

const char* ArgAt(unsigned index) {
    if (index >= unsigned(ArgCount())) RaiseError("Main() argument index out of range.");
    return argv[index + 1];
}

// The first argument after the program name that matches wins.
static bool FindMatch(const char* text, size_t compared) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], text, compared) == 0) {
            found_arg = i - 1;
            return true;
        }
    }
    return false;
}

// Comparing one byte past the text's length includes its terminator, so
// only an equal argument matches.
bool FindArg(const char* text) { return FindMatch(text, std::strlen(text) + 1); }

bool FindArgPrefix(const char* text) { return FindMatch(text, std::strlen(text)); }

int LastFoundArg() { return found_arg; }
