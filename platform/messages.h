#pragma once
#include <csignal>
#include <sstream>

// Messages built from pieces are composed here: ClearMessageLog, append, then
// RaiseMessageLog (fatal, platform/errors.h) or ShowWarning(message_log.str()).
extern std::stringstream message_log;

void ClearMessageLog();

// Set once a fatal error's box is about to show; a quit signal then ends the
// process with status 1.
extern volatile std::sig_atomic_t fatal_error_raised;

// Set from the -nowarn argument (StoreArgs): no warning boxes.
extern bool warnings_silenced;

// Every box is owned by the game's window once there is one, and but for
// ShowErrorBox's its message is kept in the message file first
// (OsKeepMessage).

// The "Obrisk - Error" box alone, not kept; false when it could not be shown.
bool ShowErrorBox(const char* text);
// The "Obrisk - Error" line, kept and on stderr, then its box where one can
// be shown.
void ShowFatalMessage(const char* text);
// "Obrisk - Warning" box and the -nowarn hint box; silenced by -nowarn.
void ShowWarning(const char* text);
void ShowInfo(const char* text);

// "title: text" and a line break on stderr and in the message file, for a
// message no box shows and for every fatal error. Async-signal-safe.
void WriteMessageLine(const char* title, const char* text);
