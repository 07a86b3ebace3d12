#include "platform/exit_stack.h"

#include <cstdlib>

#include "platform/errors.h"

static ExitFunction exit_stack[EXIT_STACK_CAPACITY];
static int exit_count = 0;

void AtExit(ExitFunction function) {
    if (exit_count == EXIT_STACK_CAPACITY) RaiseError("AtExit() stack overflow.");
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
