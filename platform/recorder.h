#pragma once

// Records the run as it is played, in the recorded-run text of
// platform/run_file.h: the key transitions of each event poll under the
// poll's frame number, counted from the first poll after StartRecording.
// The file is written every half second and gets its `end` line from
// the exit stack, so every way out of the program leaves a whole file.

// Creates the file and pushes its completion on the exit stack; a file that
// cannot be created is a warning, and the game plays on unrecorded.
void StartRecording(const char* path);
// A key went down or up in the current poll.
void RecordKey(bool down, int scancode);
// The current poll is over; writes the file out when a second has passed.
void RecordFrameEnd();
