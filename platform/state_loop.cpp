/*
 * Runs the game as an endless series of calls through current_state, beginning with TitleState.
 */
#include "platform/state_loop.h"

#include "game/title.h"
#include "platform/errors.h"

StateFunction current_state = nullptr;

static int state_loop_entries = 0;

void StartStateLoop() {
    if (state_loop_entries++ != 0) RaiseError("Entry point func called twice!");
    current_state = TitleState;
    for (;;) current_state();
}
