#pragma once

// The program's stages in their order: the title hands over to the intro,
// the intro to play, play ends in the ending, which lasts for good.
enum Stage { STAGE_TITLE, STAGE_INTRO, STAGE_PLAY, STAGE_ENDING };

extern Stage current_stage;

// Enters the title, the first stage.
void StartSequence();
// One frame of the current stage; enters the next stage once it ends.
void SequenceFrame();
