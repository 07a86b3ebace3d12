/*
 * Drives the program frame by frame through its stages, keeping the state loop's function in line
 * with the stage. TitleState returns once SequenceFrame has moved on to the intro; GameState never
 * returns.
 */
#include "game/sequence.h"

#include "game/ending.h"
#include "game/game_state.h"
#include "game/ghost.h"
#include "game/intro.h"
#include "game/run_clock.h"
#include "game/title.h"
#include "platform/state_loop.h"

Stage current_stage = STAGE_TITLE;

// The state loop's function follows from the stage: the title screen runs in
// its own, every later stage in the game's.
static void Enter(Stage stage) {
    current_stage = stage;
    current_state = stage == STAGE_TITLE ? TitleState : GameState;
}

void StartSequence() {
    play_steps = 0;
    EnterTitle();
    Enter(STAGE_TITLE);
}

void SequenceFrame() {
    switch (current_stage) {
    case STAGE_TITLE:
        if (TitleFrame()) {
            StartIntro();
            Enter(STAGE_INTRO);
        }
        break;
    case STAGE_INTRO:
        if (!IntroFrame()) {
            FinishIntro();
            Enter(STAGE_PLAY);
        }
        break;
    case STAGE_PLAY:
        // Counted before GameFrame runs, so the step that ends play is included.
        ++play_steps;
        if (GameFrame())
            DrawGhost();
        else
            Enter(STAGE_ENDING);
        break;
    case STAGE_ENDING:
        EndingFrame();
        break;
    }
    // Comes after the stage's own drawing; in the title and intro the count is still 0, so no
    // timer shows.
    DrawRunTimer();
}

void TitleState() {
    StartSequence();
    while (current_stage == STAGE_TITLE) SequenceFrame();
}

void GameState() {
    for (;;) SequenceFrame();
}
