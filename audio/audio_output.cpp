/*
 * Opens SDL_mixer's device with chunks of 2048 / 44100 s, about 46 ms.
 */
#include "audio/audio_output.h"

#include <SDL_mixer.h>

int OpenAudioOutput() { return Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 2048); }
