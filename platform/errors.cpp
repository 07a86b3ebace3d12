#include "platform/errors.h"

#include <SDL.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstring>

#include "platform/args.h"
#include "platform/exit_stack.h"
#include "platform/signals.h"

std::stringstream message_log;
volatile std::sig_atomic_t fatal_error_raised = 0;

static const char ERROR_TITLE[] = "Obrisk - Error";

// One call, so that lines written by two threads at once do not mix.
void WriteMessageLine(const char* title, const char* text) {
    iovec parts[4] = {{const_cast<char*>(title), std::strlen(title)},
                      {const_cast<char*>(": "), 2},
                      {const_cast<char*>(text), std::strlen(text)},
                      {const_cast<char*>("\n"), 1}};
    writev(STDERR_FILENO, parts, 4);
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

void RaiseMessageLog() { RaiseError(message_log.str().c_str()); }

bool ShowErrorBox(const char* text) {
    fatal_error_raised = 1;
    return ShowBox(SDL_MESSAGEBOX_ERROR, ERROR_TITLE, text);
}

void RaiseError(const char* text) {
    ActOnCaughtSignal();
    if (!ShowErrorBox(text)) WriteMessageLine(ERROR_TITLE, text);
    ExitProgram(1);
}

void ShowWarning(const char* text) {
    static const bool nowarn = FindArg("-nowarn");
    if (nowarn) return;
    ShowBoxOrWrite(SDL_MESSAGEBOX_WARNING, "Obrisk - Warning", text);
    ShowBoxOrWrite(SDL_MESSAGEBOX_INFORMATION, "Obrisk - Info",
                   "To disable these warnings use -nowarn command-line argument.");
}

void ShowInfo(const char* text) { ShowBoxOrWrite(SDL_MESSAGEBOX_INFORMATION, "Obrisk - Info", text); }

void OnTerminate() { RaiseError("Abnormal termination. (Probably out of memory.)"); }

void OnUnexpected() { RaiseError("Unexpected exception."); }
