#include "platform/errors.h"

#include <SDL.h>

#include <cstdio>

#include "platform/args.h"
#include "platform/exit_stack.h"

std::stringstream message_log;

// When no box can be shown (no display), the text goes to stderr so the
// reason is not lost.
static void ShowBox(Uint32 flags, const char* title, const char* text) {
    if (SDL_ShowSimpleMessageBox(flags, title, text, nullptr) != 0) std::fprintf(stderr, "%s: %s\n", title, text);
}

void ClearMessageLog() {
    message_log.str("");
    message_log.clear();
}

void RaiseMessageLog() { RaiseError(message_log.str().c_str()); }

void RaiseError(const char* text) {
    ShowBox(SDL_MESSAGEBOX_ERROR, "Obrisk - Error", text);
    ExitProgram(1);
}

void ShowWarning(const char* text) {
    static const bool nowarn = FindArg("-nowarn");
    if (nowarn) return;
    ShowBox(SDL_MESSAGEBOX_WARNING, "Obrisk - Warning", text);
    ShowBox(SDL_MESSAGEBOX_INFORMATION, "Obrisk - Info", "To disable these warnings use -nowarn command-line argument.");
}

void ShowInfo(const char* text) { ShowBox(SDL_MESSAGEBOX_INFORMATION, "Obrisk - Info", text); }

void OnTerminate() { RaiseError("Abnormal termination. (Probably out of memory.)"); }

void OnUnexpected() { RaiseError("Unexpected exception."); }
