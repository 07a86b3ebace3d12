#pragma once

// The program's stages in their order: the title hands over to the intro,
// the intro to play, play ends in the ending, which lasts for good. This
// file alone moves from one stage to the next, and sets the state loop's
// current_state to go with it.
enum Stage { STAGE_TITLE, STAGE_INTRO, STAGE_PLAY, STAGE_ENDING };

extern Stage current_stage;

// Enters the title, the first stage.
void StartSequence();
// One frame of the current stage; enters the next stage once it ends.
void SequenceFrame();

// The first state function: the sequence from its start until the title's
// fade-out ends; the intro is next and GameState is current.
void TitleState();
// The state function after the title: the sequence from the intro on, one
// stage frame per frame; it stays in the ending for good.
void GameState();
