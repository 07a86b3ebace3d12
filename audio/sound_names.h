#pragma once
// The sound effects by file name, in load order: each is the file
// "audio/" + name + ".wav". The generator writes them under these names, and
// the build lists the same names in audio/sounds.txt (a unit test keeps the
// two equal).
constexpr int SOUND_COUNT = 16;
inline constexpr const char* sound_names[SOUND_COUNT] = {
    "door",     "dirtstep", "grassstep", "solidstep", "podlanding", "shift", "shiftback", "checkpoint",
    "pickring", "blip",     "burn",      "break",     "roar",       "roar2", "tp1",       "tp2",
};
