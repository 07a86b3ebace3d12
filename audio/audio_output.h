#pragma once

// Opens the audio device in the game's output format: 44.1 kHz, signed
// 16-bit little-endian, stereo, chunks of 2048 samples. Start-up and the
// sound probe both open it through here, so the probe asks for exactly what
// the game will. Returns Mix_OpenAudio's result, 0 when the device is open.
int OpenAudioOutput();
