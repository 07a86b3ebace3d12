#include "platform/messages.h"

#include <SDL.h>

#include <cstring>

#include "platform/os.h"
#include "platform/window.h"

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

// Each in one call, so that lines written by two threads at once do not mix.
static void KeepMessage(const char* title, const char* text) {
    const char* const pieces[] = {title, ": ", WithoutRepeatedKind(title, text), "\n"};
    OsKeepMessage(pieces, 4);
}

static void WriteErrorOutput(const char* title, const char* text) {
    const char* const pieces[] = {title, ": ", WithoutRepeatedKind(title, text), "\n"};
    OsWriteError(pieces, 4);
}

void WriteMessageLine(const char* title, const char* text) {
    KeepMessage(title, text);
    WriteErrorOutput(title, text);
}

// Owned by the game's window, the box stays in front of it, also in full
// screen. Only the main thread's: a box owned by a window of another thread
// would wait on that thread's messages.
static bool ShowBox(Uint32 flags, const char* title, const char* text) {
    return SDL_ShowSimpleMessageBox(flags, title, text, OsOnMainThread() ? window : nullptr) == 0;
}

// Kept before the box shows: a box the player never closes (one behind the
// full-screen game, say, and the process then ended) loses nothing. When no
// box can be shown (no display), the text goes to stderr as well.
static void ShowBoxOrWrite(Uint32 flags, const char* title, const char* text) {
    KeepMessage(title, text);
    if (!ShowBox(flags, title, text)) WriteErrorOutput(title, text);
}

void ClearMessageLog() {
    message_log.str("");
    message_log.clear();
}

bool ShowErrorBox(const char* text) {
    fatal_error_raised = 1;
    return ShowBox(SDL_MESSAGEBOX_ERROR, ERROR_TITLE, text);
}

// The line comes first and always, kept and on stderr: a terminal or a log
// keeps the reason while the box waits for a click, and after it has gone.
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
