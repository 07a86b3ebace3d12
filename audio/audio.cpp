#include "audio/audio.h"

#include <cstdio>

#include "audio/sound_names.h"
#include "platform/errors.h"
#include "platform/frame.h"
#include "platform/os.h"
#include "platform/signals.h"

Mix_Music* wanted_music = nullptr;
Mix_Music* playing_music = nullptr;
int music_fade = 0;
float music_volume = 1.0f;

Mix_Music* music_wind = nullptr;
Mix_Chunk* sound_door = nullptr;
Mix_Chunk* step_sounds[3] = {};
Mix_Chunk* sound_podlanding = nullptr;
Mix_Chunk* shift_sounds[2] = {};
Mix_Chunk* sound_checkpoint = nullptr;
Mix_Chunk* sound_pickring = nullptr;
Mix_Chunk* sound_blip = nullptr;
Mix_Chunk* sound_burn = nullptr;
Mix_Chunk* sound_break = nullptr;
Mix_Chunk* sound_roar = nullptr;
Mix_Chunk* sound_roar2 = nullptr;
Mix_Chunk* sound_tp1 = nullptr;
Mix_Chunk* sound_tp2 = nullptr;

// Where each entry of sound_names is kept.
static Mix_Chunk** const sound_handles[SOUND_COUNT] = {
    &sound_door,      &step_sounds[0],   &step_sounds[1], &step_sounds[2], &sound_podlanding, &shift_sounds[1],
    &shift_sounds[0], &sound_checkpoint, &sound_pickring, &sound_blip,     &sound_burn,       &sound_break,
    &sound_roar,      &sound_roar2,      &sound_tp1,      &sound_tp2,
};

[[noreturn]] static void RaiseLoadError(const char* kind, const char* path) {
    ClearMessageLog();
    message_log << "Can't load " << kind << " file `" << path << "`.";
    RaiseMessageLog();
}

// The stream of a sound or music file, or null when the file cannot be
// opened or its size is not one the game loads. A FIFO or a device is not
// opened at all: the open itself could wait for good, and neither has a
// size or has to end.
static SDL_RWops* OpenAudioFile(const char* path) {
    if (OsIsPipeOrDevice(path)) return nullptr;
    SDL_RWops* file = SDL_RWFromFile(path, "rb");
    if (!file) return nullptr;
    const Sint64 size = SDL_RWsize(file);
    if (size > 0 && size <= AUDIO_FILE_MAX) return file;
    SDL_RWclose(file);
    return nullptr;
}

Mix_Chunk* LoadSound(const char* path) {
    SDL_RWops* file = OpenAudioFile(path);
    if (!file) RaiseLoadError("sound", path);
    // The mixer closes the stream (free-source flag 1).
    Mix_Chunk* sound = Mix_LoadWAV_RW(file, 1);
    if (!sound) RaiseLoadError("sound", path);
    return sound;
}

Mix_Music* LoadMusic(const char* path) {
    SDL_RWops* file = OpenAudioFile(path);
    if (!file) RaiseLoadError("music", path);
    // The mixer streams the music from the file while it plays, and would
    // close it when the music is freed (never).
    Mix_Music* music = Mix_LoadMUS_RW(file, 1);
    if (!music) RaiseLoadError("music", path);
    return music;
}

void LoadSounds() {
    char path[64];
    for (int i = 0; i < SOUND_COUNT; ++i) {
        // A quit asked for while loading ends the program here, cleanly.
        ActOnCaughtSignal();
        std::snprintf(path, sizeof path, "audio/%s.wav", sound_names[i]);
        *sound_handles[i] = LoadSound(path);
    }
}

const char* SoundName(const Mix_Chunk* sound) {
    for (int i = 0; i < SOUND_COUNT; ++i)
        if (sound && *sound_handles[i] == sound) return sound_names[i];
    return nullptr;
}

// The panning goes on the first free channel before the sound starts there:
// set after the start, the mixer's thread could mix the sound's first chunk
// (46 ms) at full level in between, a footstep as loud as a roar. With no
// free channel the sound is dropped without a message.
static void PlayPanned(Mix_Chunk* sound, Uint8 left, Uint8 right) {
    const int channel = Mix_GroupAvailable(-1);
    if (channel == -1) return;
    Mix_SetPanning(channel, left, right);
    Mix_PlayChannelTimed(channel, sound, 0, -1);
}

void PlaySound(Mix_Chunk* sound) { PlayPanned(sound, 255, 255); }

// Two ears half a unit either side of the listener; each ear's level falls
// with the squared distance to the source.
void PlaySoundAt(Mix_Chunk* sound, float dx, float dy) {
    const float left = 255 / ((dx + 0.5f) * (dx + 0.5f) + dy * dy + 1);
    const float right = 255 / ((dx - 0.5f) * (dx - 0.5f) + dy * dy + 1);
    PlayPanned(sound, Uint8(left), Uint8(right));
}

void SetMusic(Mix_Music* music) { wanted_music = music; }

void UpdateMusicFade() {
    const int dt = FrameDelta();
    if (playing_music != wanted_music) {
        if (music_fade < 0) {
            music_fade = 0;
            playing_music = wanted_music;
            if (playing_music)
                Mix_PlayMusic(playing_music, -1);
            else
                Mix_HaltMusic();
        } else {
            music_fade -= dt;
        }
    } else if (playing_music) {
        if (music_fade > MUSIC_FADE_TICKS)
            music_fade = MUSIC_FADE_TICKS;
        else if (music_fade < MUSIC_FADE_TICKS)
            music_fade += dt;
    } else {
        music_fade = 0;
    }
    // 127 at full fade and volume; a negative value leaves the mixer's volume as it is.
    const double volume = music_fade * double(music_volume) * 0.0127 * 20;
    Mix_VolumeMusic(volume > 127 ? 127 : int(volume));
}

void PauseMusic(bool pause) {
    if (pause)
        Mix_PauseMusic();
    else
        Mix_ResumeMusic();
}

void SetMusicVolume(float v) { music_volume = v > 1 ? 1 : v < 0 ? 0 : v; }

void SetSoundVolume(float v) { Mix_Volume(-1, v > 1 ? 127 : v < 0 ? 0 : int(v * 127)); }
