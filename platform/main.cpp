// Shell (may include every module): the program's entry.
#include "game/sequence.h"
#include "platform/exit_stack.h"
#include "platform/startup.h"
#include "platform/state_loop.h"

int main(int argc, char** argv) {
    StartUp(argc, argv);
    StartStateLoop(TitleState);
    ExitProgram();
}
