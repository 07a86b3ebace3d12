// The mixer's channel plays and pannings, noted for the frame records on the
// way to the mixer (real or fake). The programs that take frame records are
// linked with --wrap=Mix_PlayChannelTimed and --wrap=Mix_SetPanning, so the
// game's calls come here.
#include <SDL_mixer.h>

#include "tools/replay/frame_record.h"

extern "C" int __real_Mix_PlayChannelTimed(int channel, Mix_Chunk* chunk, int loops, int ticks);
extern "C" int __real_Mix_SetPanning(int channel, Uint8 left, Uint8 right);

extern "C" int __wrap_Mix_PlayChannelTimed(int channel, Mix_Chunk* chunk, int loops, int ticks) {
    const int played = __real_Mix_PlayChannelTimed(channel, chunk, loops, ticks);
    NoteSoundStarted(chunk, played);
    return played;
}

extern "C" int __wrap_Mix_SetPanning(int channel, Uint8 left, Uint8 right) {
    NoteSoundPanned(channel, left, right);
    return __real_Mix_SetPanning(channel, left, right);
}
