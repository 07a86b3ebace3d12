/*
 * Runs start-up, then the state loop, whose endless loop never returns here.
 */
#include "app/startup.h"
#include "game/sequence.h"
#include "platform/exit_stack.h"
#include "platform/state_loop.h"

int main(int argc, char** argv) {
    StartUp(argc, argv);
    StartStateLoop(TitleState);
    ExitProgram();
}
