#include "platform/messages.h"

#include <SDL.h>

#include <cstring>

#include "platform/os.h"

std::stringstream message_log;
volatile std::sig_atomic_t fatal_error_raised = 0;
bool warnings_silenced = false;

static const char ERROR_TITLE[] = "Obrisk - Error";

static const char WARNING_TITLE[] = "Obrisk - Warning";

// A warning's text starts with "Warning: " for its box, which has a title
// that says so too: the line says it once.
static const char* WithoutRepeatedKind(const char* title, const char* text) {
    static const char KIND[] = "Warning: ";
    const bool repeated = std::strcmp(title, WARNING_TITLE) == 0 && std::strncmp(text, KIND, sizeof KIND - 1) == 0;
    return repeated ? text + sizeof KIND - 1 : text;
}

// One call, so that lines written by two threads at once do not mix.
void WriteMessageLine(const char* title, const char* text) {
    const char* const pieces[] = {title, ": ", WithoutRepeatedKind(title, text), "\n"};
    OsWriteError(pieces, 4);
}

static bool ShowBox(Uint32 flags, const char* title, const char* text) {
    return SDL_ShowSimpleMessageBox(flags, title, text, nullptr) == 0;
}

// When no box can be shown (no display), the text goes to stderr so the
// reason is not lost.
static void ShowBoxOrWrite(Uint32 flags, const char* title, const char* text) {
    if (!ShowBox(flags, title, text)) WriteMessageLine(title, text);
}

void ClearMessageLog() {
    message_log.str("");
    message_log.clear();
}

bool ShowErrorBox(const char* text) {
    fatal_error_raised = 1;
    return ShowBox(SDL_MESSAGEBOX_ERROR, ERROR_TITLE, text);
}

// The line comes first and always: a terminal or a log keeps the reason
// while the box waits for a click, and after it has gone.
void ShowFatalMessage(const char* text) {
    WriteMessageLine(ERROR_TITLE, text);
    ShowErrorBox(text);
}

void ShowWarning(const char* text) {
    if (warnings_silenced) return;
    ShowBoxOrWrite(SDL_MESSAGEBOX_WARNING, WARNING_TITLE, text);
    ShowBoxOrWrite(SDL_MESSAGEBOX_INFORMATION, "Obrisk - Info",
                   "To disable these warnings use -nowarn command-line argument.");
}

void ShowInfo(const char* text) { ShowBoxOrWrite(SDL_MESSAGEBOX_INFORMATION, "Obrisk - Info", text); }
