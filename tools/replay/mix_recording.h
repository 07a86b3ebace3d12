#pragma once

// Records what the mixer puts out during a replay, in the game's own time:
// SDL's disk audio driver writes the mixed sound into a pipe, and every frame
// of the replay takes exactly one frame's worth (10 ms) out of it into the
// file, so the mixer can never run ahead of the game nor fall behind it,
// however fast or slow the machine replays. The file holds the raw samples
// of the game's output format (44.1 kHz, 16-bit little-endian, stereo).
//
// Only where the pipe exists (POSIX); elsewhere starting fails.

// Before start-up: makes the pipe and points SDL's disk driver at it. False,
// with the reason in `error`, when that cannot be done.
bool StartMixRecording(const char* path, const char** error);
// After start-up: the mixer's output format must be the file's; otherwise
// the replay ends with a message and status 1.
void CheckMixFormat();
// Before the mixer closes: a mixer blocked on a full pipe could never end.
void StopMixRecording();
// At the start of each frame's poll: the next 10 ms of the mix into the file.
void RecordMixFrame();
// The game's clock while recording: 10 ms for every frame recorded.
bool MixRecording();
unsigned MixTicks();
