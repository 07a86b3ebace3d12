/*
 * Stands in for SDL_mixer, so code under test makes no sound but leaves a record of what it asked
 * for. The Mix_ functions pass through Call, which writes to the logs shared with the SDL fake and
 * tells whether a test listed that name as failing. A load runs from SDL_RWFromFile, which ties a
 * path to a stream, through Mix_LoadWAV_RW or Mix_LoadMUS_RW to HandleFor, which turns the path
 * into a lasting handle. Reset leaves fake_sdl::calls and fake_sdl::failing alone, so a fresh test
 * needs fake_sdl::Reset as well.
 */
#include "null_platform/fake_mixer.h"

#include <deque>
#include <map>

#include "null_platform/fake_calls.h"
#include "null_platform/fake_sdl.h"

namespace fake_mix {

std::vector<Play> plays;
std::vector<std::string> loaded_paths;
int music_volume = MIX_MAX_VOLUME;
std::vector<int> music_volume_calls;
std::vector<std::string> music_calls;
Mix_Music* music_played = nullptr;
int music_loops = 0;
int allocate_result = 64;
int init_flags = 0;
int open_frequency = 0, open_format = 0, open_channels = 0, open_chunk_size = 0;
int channel_volume = MIX_MAX_VOLUME;
int channel_volume_channel = 0;
int free_source = -1;

// Handles stay valid across Reset, so globals loaded by an earlier test
// still name their path.
static std::deque<Mix_Chunk> chunks;
// Mix_Music is opaque to callers, so the address of one char is handle enough. A deque keeps the
// addresses of its elements when it grows at the end; a vector would move them.
static std::deque<char> musics;
static std::map<std::string, const void*> handle_of_path;
static std::map<const void*, std::string> path_of_handle;
static std::deque<SDL_RWops> streams;
static std::deque<std::string> stream_paths;
static int next_channel = 0;
// The panning set on each channel, which the next sound started there gets.
static int channel_left[64], channel_right[64];

void Reset() {
    fake_calls::log.clear();
    plays.clear();
    loaded_paths.clear();
    music_volume = MIX_MAX_VOLUME;
    music_volume_calls.clear();
    music_calls.clear();
    music_played = nullptr;
    music_loops = 0;
    allocate_result = 64;
    init_flags = 0;
    open_frequency = open_format = open_channels = open_chunk_size = 0;
    channel_volume = MIX_MAX_VOLUME;
    channel_volume_channel = 0;
    free_source = -1;
    next_channel = 0;
    // The arrays begin at 0, so -1 for "no panning set" shows up only once Reset has run.
    for (int c = 0; c < 64; ++c) channel_left[c] = channel_right[c] = -1;
}

const char* PathOf(const void* chunk_or_music) {
    auto found = path_of_handle.find(chunk_or_music);
    return found == path_of_handle.end() ? "" : found->second.c_str();
}

// The path alone is the key: loading it twice gives the same handle, and `music` counts only on
// the first load. Both maps are filled together so that PathOf can go back from handle to path.
static const void* HandleFor(const std::string& path, bool music) {
    auto found = handle_of_path.find(path);
    if (found != handle_of_path.end()) return found->second;
    const void* handle;
    if (music) {
        musics.push_back(0);
        handle = &musics.back();
    } else {
        chunks.push_back(Mix_Chunk{});
        handle = &chunks.back();
    }
    handle_of_path[path] = handle;
    path_of_handle[handle] = path;
    return handle;
}

// Mixer calls join the SDL fake's list, as the failures do.
static bool Call(const char* name, std::initializer_list<double> args = {}) {
    fake_sdl::calls.push_back(name);
    fake_calls::Record(name, args);
    return fake_sdl::failing.count(name) != 0;
}

}  // namespace fake_mix

using namespace fake_mix;

SDL_RWops* SDL_RWFromFile(const char* file, const char* mode) {
    fake_sdl::rw_mode = mode;
    // A failing call name returns before the path is recorded; a failing path is recorded first,
    // so a test can still see the attempt.
    if (Call("SDL_RWFromFile")) return nullptr;
    loaded_paths.push_back(file);
    if (fake_sdl::failing.count(file)) return nullptr;
    stream_paths.push_back(file);
    streams.push_back(SDL_RWops{});
    // The stream carries a pointer to its path, which SDL_RWsize and the two stream loaders read
    // back.
    streams.back().hidden.unknown.data1 = &stream_paths.back();
    return &streams.back();
}

Sint64 SDL_RWsize(SDL_RWops* context) {
    const auto size = fake_sdl::file_sizes.find(*static_cast<std::string*>(context->hidden.unknown.data1));
    return size == fake_sdl::file_sizes.end() ? 4096 : size->second;
}

int SDL_RWclose(SDL_RWops*) {
    ++fake_sdl::rw_closes;
    return 0;
}

Mix_Chunk* Mix_LoadWAV_RW(SDL_RWops* src, int freesrc) {
    free_source = freesrc;
    // The call and its flag are recorded even when it fails or the stream is null. The flag is
    // only noted: the stream is not closed here and rw_closes does not change.
    if (Call("Mix_LoadWAV_RW", {double(freesrc)}) || !src) return nullptr;
    const std::string& path = *static_cast<std::string*>(src->hidden.unknown.data1);
    return static_cast<Mix_Chunk*>(const_cast<void*>(HandleFor(path, false)));
}

Mix_Music* Mix_LoadMUS_RW(SDL_RWops* src, int freesrc) {
    free_source = freesrc;
    if (Call("Mix_LoadMUS_RW", {double(freesrc)}) || !src) return nullptr;
    const std::string& path = *static_cast<std::string*>(src->hidden.unknown.data1);
    return static_cast<Mix_Music*>(const_cast<void*>(HandleFor(path, true)));
}

Mix_Music* Mix_LoadMUS(const char* file) {
    if (Call("Mix_LoadMUS")) return nullptr;
    loaded_paths.push_back(file);
    if (fake_sdl::failing.count(file)) return nullptr;
    return static_cast<Mix_Music*>(const_cast<void*>(HandleFor(file, true)));
}

int Mix_Init(int flags) {
    init_flags = flags;
    return Call("Mix_Init", {double(flags)}) ? 0 : flags;
}

void Mix_Quit() { Call("Mix_Quit"); }

int Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize) {
    open_frequency = frequency;
    open_format = format;
    open_channels = channels;
    open_chunk_size = chunksize;
    return Call("Mix_OpenAudio", {double(frequency), double(format), double(channels), double(chunksize)}) ? -1 : 0;
}

void Mix_CloseAudio() { Call("Mix_CloseAudio"); }

int Mix_AllocateChannels(int numchans) {
    Call("Mix_AllocateChannels", {double(numchans)});
    return allocate_result;
}

// The channels take turns, as if each sound had ended when its channel
// comes round again.
int Mix_GroupAvailable(int tag) {
    if (Call("Mix_GroupAvailable", {double(tag)})) return -1;
    // Asking does not take the channel: the answer stays the same until a sound is played.
    return next_channel;
}

int Mix_PlayChannelTimed(int channel, Mix_Chunk* chunk, int loops, int ticks) {
    if (Call("Mix_PlayChannelTimed", {double(channel), double(loops), double(ticks)})) return -1;
    const int used = channel >= 0 ? channel : next_channel;
    // The turn moves on even when the caller names a channel. With next_channel at 63, a play on
    // -1 uses 63 and the turn wraps to 0; a play on 5 would also move it to 0.
    next_channel = (next_channel + 1) % 64;
    plays.push_back({chunk, used, channel_left[used], channel_right[used]});
    return used;
}

int Mix_SetPanning(int channel, Uint8 left, Uint8 right) {
    Call("Mix_SetPanning", {double(channel), double(left), double(right)});
    // The panning stays with the channel for later sounds too. Plays already recorded hold their
    // own copy, so panning must be set before the play it is meant for.
    channel_left[channel] = left;
    channel_right[channel] = right;
    return 1;
}

int Mix_Volume(int channel, int volume) {
    Call("Mix_Volume", {double(channel), double(volume)});
    // One volume is shared by all channels, so this is the last value set on any of them. A
    // negative volume only asks.
    const int previous = channel_volume;
    if (volume >= 0) {
        channel_volume = volume;
        channel_volume_channel = channel;
    }
    return previous;
}

int Mix_VolumeMusic(int volume) {
    Call("Mix_VolumeMusic", {double(volume)});
    music_volume_calls.push_back(volume);
    const int previous = music_volume;
    // 200 is stored as 128 and -1 changes nothing, though music_volume_calls keeps both as passed.
    if (volume >= 0) music_volume = volume > MIX_MAX_VOLUME ? MIX_MAX_VOLUME : volume;
    return previous;
}

int Mix_PlayMusic(Mix_Music* music, int loops) {
    // The result of Call is dropped, so listing this name in fake_sdl::failing does not make it
    // fail.
    Call("Mix_PlayMusic", {double(loops)});
    music_calls.push_back("play");
    music_played = music;
    music_loops = loops;
    return 0;
}

int Mix_HaltMusic() {
    Call("Mix_HaltMusic");
    music_calls.push_back("halt");
    return 0;
}

void Mix_PauseMusic() {
    Call("Mix_PauseMusic");
    music_calls.push_back("pause");
}

void Mix_ResumeMusic() {
    Call("Mix_ResumeMusic");
    music_calls.push_back("resume");
}
