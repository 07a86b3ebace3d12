// obrisk-sound-probe: opens the audio device in the game's output format and
// closes it again. The launcher runs it before the game to learn whether the
// game can have sound. Status 0 when the device opened; otherwise 1, with
// SDL's reason as one line on stdout (stderr gets the audio libraries' own
// chatter, which the launcher drops).
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>

#include "audio/audio_output.h"

int main(int, char**) {
    // As in start-up: SDL without its audio part, which opening the mixer
    // brings up itself.
    if (SDL_Init(SDL_INIT_NOPARACHUTE) != 0) {
        std::printf("%s\n", SDL_GetError());
        return 1;
    }
    const bool opened = OpenAudioOutput() == 0;
    if (opened)
        Mix_CloseAudio();
    else
        std::printf("%s\n", SDL_GetError());
    SDL_Quit();
    return opened ? 0 : 1;
}
