#pragma once
// Start-up against the fakes, in a fresh folder that holds a blank atlas.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "null_platform/fake_gl.h"
#include "null_platform/fake_mixer.h"
#include "null_platform/fake_sdl.h"
#include "tools/tga/tga.h"

namespace startup_fixture {

// The SDL and mixer calls of a start-up that succeeds, in order.
inline const std::vector<std::string> kStartupCalls = {
    "SDL_Init",
    "SDL_CreateWindow",
    "SDL_SetWindowMinimumSize",
    "SDL_GL_SetAttribute",
    "SDL_GL_SetAttribute",
    "SDL_GL_SetAttribute",
    "SDL_GL_CreateContext",
    "Mix_Init",
    "Mix_OpenAudio",
    "Mix_AllocateChannels",
    "SDL_GetKeyboardState",
    "SDL_GL_SetSwapInterval",
    "SDL_ShowWindow",
    "SDL_MaximizeWindow",
    "SDL_ShowCursor",
};

inline std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : " ") + name;
    return text;
}

// Registered with atexit in a dying child: what it called, for the parent.
inline void PrintCalls() { std::fprintf(stderr, "%s", Joined(fake_sdl::calls).c_str()); }

inline void WriteBlankAtlas() {
    const std::vector<uint8_t> pixels(1024 * 1024 * 4, 0);
    ASSERT_TRUE(WriteTga("texture", 1024, 1024, pixels.data()));
}

inline char program_name[] = "obrisk";
inline char nowarn[] = "-nowarn";
inline char* plain_argv[] = {program_name, nullptr};
inline char* nowarn_argv[] = {program_name, nowarn, nullptr};

class StartupTest : public testing::Test {
protected:
    void SetUp() override {
        fake_sdl::Reset();
        fake_mix::Reset();
        fake_gl::Reset();
        char folder[] = "/tmp/obrisk-startup-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        folder_ = folder;
        ASSERT_EQ(chdir(folder), 0);
        WriteBlankAtlas();
    }
    void TearDown() override {
        std::remove((folder_ + "/texture").c_str());
        rmdir(folder_.c_str());
    }
    std::string folder_;
};

}  // namespace startup_fixture
