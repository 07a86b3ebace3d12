#pragma once
#include <SDL_mixer.h>

#include <cstdint>
#include <string>
#include <vector>

#include "render/render_queue.h"

// What one frame of a recorded run produced, as the committed references
// hold it: the quads the frame queued for its picture, every value play and
// drawing keep after its step, and the sounds the step started. Frame f is
// the f-th step: its quads are flushed by the next frame's NextFrame, which
// is where the programs take the record, and the picture obrisk-replay
// writes for frame f shows them.
//
// The quads are hashed in blocks of QUADS_PER_BLOCK, so that a difference
// can be narrowed to a block; the values are kept as text, so that it can be
// named with its old and new value.
constexpr int QUADS_PER_BLOCK = 512;

struct FrameValue {
    std::string name;
    std::string value;
};

struct FrameRecord {
    int frame = -1;
    int quad_count = 0;
    std::vector<uint32_t> quad_blocks;  // 24-bit hashes, one per block
    std::vector<FrameValue> values;     // in a fixed order, the same every frame
    std::string sounds;                 // "name@left,right" per sound started, space-separated
};

// The record of `frame` from its queued quads and the live values, with the
// sounds noted since the previous record (which it clears).
FrameRecord TakeFrameRecord(int frame, const QueueQuad* quads, int quad_count);

// The programs that take records route the game's channel plays and pannings
// through these (the mixer's calls are wrapped at link time). The game pans a
// channel just before it starts a sound there; the panning goes with it.
void NoteSoundStarted(const Mix_Chunk* sound, int channel);
void NoteSoundPanned(int channel, int left, int right);
// Forgets sounds noted so far, for a replay started afresh.
void ClearNotedSounds();

// The reference file of one run: a comment line naming it, then one line per
// frame in order. Each line holds the quads, only the values that changed
// since the line before (all of them on the first), and the sounds.
std::string FormatReferences(const std::string& run_name, const std::vector<FrameRecord>& records);
// Reads a reference file written by FormatReferences; false with the reason
// in `error` when it cannot.
bool ReadReferences(const std::string& path, std::vector<FrameRecord>& records, std::string& error);

// What differs between a frame's record and its reference, in words (the
// first quad block, or every value with its reference and its new value, or
// the sounds); empty when they agree.
std::string DescribeDifference(const FrameRecord& reference, const FrameRecord& now);

// "finish" for "tests/data/runs/finish.run": the name messages give a run.
std::string RunNameOf(const std::string& path);

// Checks the records of a run as a program takes them, frame by frame,
// against its reference file.
struct FrameCheck {
    std::string run_name;
    std::vector<FrameRecord> reference;
    size_t checked = 0;
};
// False, with the reason in `error`, when the reference cannot be read.
bool StartFrameCheck(FrameCheck& check, const std::string& run_name, const std::string& reference_path,
                     std::string& error);
// Empty while the record agrees with its reference, else the message that
// names the run, the frame and the difference.
std::string CheckFrameRecord(FrameCheck& check, const FrameRecord& record);
// Empty when every frame of the reference was checked, else what is missing.
std::string FinishFrameCheck(const FrameCheck& check);
