#pragma once
// Link-time fake of SDL_mixer 2 for the unit tests: recorded loads, channel
// plays with their panning, music calls and volumes. Failures are named in
// fake_sdl::failing (call names, or paths that cannot be loaded).
#include <SDL_mixer.h>

#include <string>
#include <vector>

namespace fake_mix {

void Reset();

// One entry per Mix_PlayChannelTimed that got a channel, with the panning
// its channel had when the sound started (-1 while none was set).
struct Play {
    Mix_Chunk* chunk;
    int channel;
    int left;
    int right;
};
extern std::vector<Play> plays;

// Every sound and music path opened, in order.
extern std::vector<std::string> loaded_paths;
// The path a fake handle was loaded from ("" for an unknown handle).
const char* PathOf(const void* chunk_or_music);

extern int music_volume;                      // last Mix_VolumeMusic value >= 0 (128 at start)
extern std::vector<int> music_volume_calls;   // every Mix_VolumeMusic argument
extern std::vector<std::string> music_calls;  // "play", "halt", "pause", "resume"
extern Mix_Music* music_played;               // last Mix_PlayMusic track
extern int music_loops;                       // its loop count
extern int allocate_result;                   // what Mix_AllocateChannels returns (64)
extern int init_flags;                        // last Mix_Init argument
extern int open_frequency, open_format, open_channels, open_chunk_size;
extern int channel_volume;          // last Mix_Volume value (128 at start)
extern int channel_volume_channel;  // its channel argument
extern int free_source;             // last Mix_LoadWAV_RW or Mix_LoadMUS_RW free-source flag

}  // namespace fake_mix
