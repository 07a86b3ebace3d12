#pragma once
#include <SDL_mixer.h>

extern Mix_Music* wanted_music;
extern Mix_Music* playing_music;
extern int music_fade;
extern float music_volume;
constexpr int MUSIC_FADE_TICKS = 500;

// Loaded once by the title screen, never freed.
extern Mix_Music* music_wind;
extern Mix_Chunk* sound_door;
extern Mix_Chunk* step_sounds[3];  // indexed by footstep kind - 1
extern Mix_Chunk* sound_podlanding;
extern Mix_Chunk* shift_sounds[2];  // indexed by the plane being entered
extern Mix_Chunk* sound_checkpoint;
extern Mix_Chunk* sound_pickring;
extern Mix_Chunk* sound_blip;
extern Mix_Chunk* sound_burn;
extern Mix_Chunk* sound_break;
extern Mix_Chunk* sound_roar;
extern Mix_Chunk* sound_roar2;
extern Mix_Chunk* sound_tp1;
extern Mix_Chunk* sound_tp2;

// The largest sound or music file loaded (over a minute and a half of
// CD-quality sound); a larger one, or one without a size, fails to load.
constexpr long long AUDIO_FILE_MAX = 16 << 20;

Mix_Chunk* LoadSound(const char* path);
Mix_Music* LoadMusic(const char* path);
// Every file of sound_names into its handle, in that order; the first missing
// file ends the program.
void LoadSounds();
// The file name a loaded sound came from ("door"), or nullptr for another chunk.
const char* SoundName(const Mix_Chunk* sound);
void PlaySound(Mix_Chunk* sound);
void PlaySoundAt(Mix_Chunk* sound, float dx, float dy);
void SetMusic(Mix_Music* music);
void UpdateMusicFade();
void PauseMusic(bool pause);
void SetMusicVolume(float v);
void SetSoundVolume(float v);
