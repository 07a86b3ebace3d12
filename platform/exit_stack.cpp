#include "platform/exit_stack.h"

#include <cstdlib>

#include "platform/messages.h"

static ExitFunction exit_stack[EXIT_STACK_CAPACITY];
static int exit_count = 0;

void AtExit(ExitFunction function) {
    // Below RaiseError, which ends through this stack: the message, then
    // the entries stored so far.
    if (exit_count == EXIT_STACK_CAPACITY) {
        ShowFatalMessage("AtExit() stack overflow.");
        ExitProgram(1);
    }
    exit_stack[exit_count++] = function;
}

void ExitProgram(int status) {
    // The entry is removed before it runs, so a fatal error inside it
    // re-enters here and carries on with the entries below.
    while (exit_count != 0) {
        --exit_count;
        exit_stack[exit_count]();
    }
    std::exit(status);
}
