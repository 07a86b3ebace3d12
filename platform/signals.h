#pragma once

#include <csignal>

// Set by a quit signal (SIGINT, SIGTERM, SIGHUP). The main thread then ends
// the process cleanly where it can: at its next event poll, like a quit
// event, or when a call of start-up that the signal interrupted fails.
extern volatile std::sig_atomic_t quit_requested;

// The handlers that the operating system's back-end (platform/os.h) calls.
// A quit signal asks the main thread to exit; a crash signal writes its
// reason to stderr at once. Either way a watchdog ends the process if the
// main thread cannot finish in time.
void OnQuitSignal();
void OnCrashSignal(int signal_number, bool from_outside);

// Installs the handlers for the quit and crash signals, the watchdog and the
// fork hook; true when all of them took.
bool InstallSignalHandlers();

// Main thread only, where running the exit stack is safe: ends the process
// after a caught quit signal (status 0) or crash signal (its error box, then
// status 1). Returns when no signal was caught.
void ActOnCaughtSignal();
