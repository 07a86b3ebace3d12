#pragma once
// Shared set-up of the platform tests: every fake and every piece of display
// and input state back to its start (no key held, no controller open),
// with a zeroed key buffer.
#include <cstring>

#include "app/event_pump.h"
#include "null_platform/fake_gl.h"
#include "null_platform/fake_mixer.h"
#include "null_platform/fake_sdl.h"
#include "platform/display.h"
#include "platform/gamepad.h"
#include "platform/input.h"

namespace platform_fixture {

inline void ResetPlatform(uint8_t (&keys)[512]) {
    fake_sdl::Reset();
    fake_mix::Reset();
    fake_gl::Reset();
    std::memset(keys, 0, sizeof keys);
    key_states = keys;
    key_state_count = int(sizeof keys);
    ResetKeyHolders();
    ResetGamepads();
    scale_mode = layout_mode = fullscreen = 0;
    window_width = window_height = viewport_width = viewport_height = 0;
    picture_rect = {0, 0, 768, 512};
    integer_scale = 0;
    free_scale = 0;
}

}  // namespace platform_fixture
