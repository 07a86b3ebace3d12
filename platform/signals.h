#pragma once

#include <csignal>

// Set by SIGINT, SIGTERM and SIGHUP. The main thread then ends the process
// cleanly where it can: at its next event poll, like a quit event, or when a
// call of start-up that the signal interrupted fails.
extern volatile std::sig_atomic_t quit_requested;

// The one handler of every handled signal. A quit signal asks the main
// thread to exit; a crash signal writes its reason to stderr at once. Either
// way a watchdog ends the process if the main thread cannot finish in time.
void SignalHandler(int signal_number, siginfo_t* info, void* context);

// Installs SignalHandler for SIGINT, SIGTERM, SIGHUP, SIGILL, SIGFPE, SIGSEGV
// and SIGABRT, and the watchdog; true when all of them took.
bool InstallSignalHandlers();

// Main thread only, where running the exit stack is safe: ends the process
// after a caught quit signal (status 0) or crash signal (its error box, then
// status 1). Returns when no signal was caught.
void ActOnCaughtSignal();
