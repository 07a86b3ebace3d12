/*
 * Clears the logs of the fake SDL, GL and mixer one by one, so a log added to a fake needs its own
 * line here.
 */
#include "tests/soak/fake_logs.h"

#include "null_platform/fake_calls.h"
#include "null_platform/fake_gl.h"
#include "null_platform/fake_mixer.h"
#include "null_platform/fake_sdl.h"

void ClearFakeLogs() {
    fake_calls::log.clear();
    fake_sdl::calls.clear();
    fake_sdl::delays.clear();
    fake_gl::calls.clear();
    fake_gl::draws.clear();
    fake_gl::uniforms.clear();
    fake_mix::plays.clear();
    fake_mix::music_calls.clear();
    fake_mix::music_volume_calls.clear();
}
