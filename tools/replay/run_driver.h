#pragma once
#include <vector>

#include "tools/replay/recorded_run.h"

// Drives the real game code through the link-time fakes, one frame per
// call, from the first frame of the title screen on. Frame numbers count
// NextFrame calls from 0, as the recorded runs do.
enum class RunStage { TITLE, INTRO, PLAY, ENDING };

extern RunStage run_stage;
extern int run_frame;  // the frame the next DriveFrame call runs

// Resets the fakes and the key buffer, parses the maps and enters the title.
void StartRunDriver();
// Delivers the events in the poll of this frame, runs the frame of the
// current stage and moves to the next stage where the game does.
void DriveFrame(const std::vector<RunEvent>& events);
