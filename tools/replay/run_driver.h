#pragma once
#include <vector>

#include "tools/replay/recorded_run.h"

// Drives the real program sequence through the link-time fakes, one frame
// per call, from the first frame of the title screen on. Frame numbers count
// NextFrame calls from 0, as the recorded runs do; current_stage says where
// the sequence stands.
extern int run_frame;  // the frame the next DriveFrame call runs

// Resets the fakes and the key buffer, parses the maps, puts play at its
// program-start values and starts the sequence.
void StartRunDriver();
// Delivers the events in the poll of this frame and runs one frame of the
// sequence.
void DriveFrame(const std::vector<RunEvent>& events);
// Delivers the run's events of the frame run_frame, from `next` on (which
// moves past them), and runs the frame.
void DriveRunFrame(const RecordedRun& run, size_t& next);
// Forgets the calls the fakes logged, so that long runs keep a steady size:
// a whole run's worth would only grow. The fakes' state (handles, buffers,
// textures) stays.
void ForgetFakeCalls();
