#pragma once

// Every platform resource pushes its clean-up here the moment it exists;
// ExitProgram runs the entries newest first and ends the process.
constexpr int EXIT_STACK_CAPACITY = 32;

typedef void (*ExitFunction)();

void AtExit(ExitFunction function);

// Status 0 for a clean exit (quit event, SIGINT, SIGTERM), 1 after a fatal error.
[[noreturn]] void ExitProgram(int status = 0);
