#include "tests/fuzz/fatal_return.h"

#include <SDL.h>

#include "platform/exit_stack.h"

namespace {

struct FatalError {};

bool entry_pushed = false;

// ExitProgram pops the entry before it runs it.
void ThrowFatalError() {
    entry_pushed = false;
    throw FatalError{};
}

}  // namespace

// The one SDL function the loaders reach: the box is dismissed at once. Its
// text would only flood the fuzzer's output.
int SDL_ShowSimpleMessageBox(Uint32, const char*, const char*, SDL_Window*) { return 0; }

bool RunToFatalError(void (*body)(const void* context), const void* context) {
    if (!entry_pushed) {
        AtExit(ThrowFatalError);
        entry_pushed = true;
    }
    try {
        body(context);
    } catch (const FatalError&) {
        return false;
    }
    return true;
}
