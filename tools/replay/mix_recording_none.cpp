/*
 * Starting always refuses with a reason, so recording stays off and the other calls have nothing
 * to do.
 */
#include "tools/replay/mix_recording.h"

bool StartMixRecording(const char*, const char** error) {
    *error = "recording the mix needs a pipe, which this system's build does not have";
    return false;
}
void CheckMixFormat() {}
void StopMixRecording() {}
void RecordMixFrame() {}
bool MixRecording() { return false; }
unsigned MixTicks() { return 0; }
