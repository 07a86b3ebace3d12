#include "game/sequence.h"

#include "game/ending.h"
#include "game/game_state.h"
#include "game/intro.h"
#include "game/title.h"

Stage current_stage = STAGE_TITLE;

void StartSequence() {
    EnterTitle();
    current_stage = STAGE_TITLE;
}

void SequenceFrame() {
    switch (current_stage) {
    case STAGE_TITLE:
        if (TitleFrame()) {
            StartIntro();
            current_stage = STAGE_INTRO;
        }
        break;
    case STAGE_INTRO:
        if (!IntroFrame()) {
            FinishIntro();
            current_stage = STAGE_PLAY;
        }
        break;
    case STAGE_PLAY:
        if (!GameFrame()) current_stage = STAGE_ENDING;
        break;
    case STAGE_ENDING:
        EndingFrame();
        break;
    }
}
