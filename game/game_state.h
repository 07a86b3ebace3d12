#pragma once
// The values the restart and the frame work on.
#include "game/play_state.h"

// Tab: play from its start in the level as it stands (Tab draws nothing).
void RestartGame();
// Every value of play back at program start, the level aside, with the
// animation counters of the world drawing and the ending's frame counter.
void ResetPlay();

// One iteration of play; false once the exit started the ending.
bool GameFrame();
