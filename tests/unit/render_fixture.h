#pragma once
// Shared set-up of the renderer tests: fresh fakes, an empty queue, and the
// error text the fake message box writes to stderr as a death-test pattern.
#include <gtest/gtest.h>

#include <string>

#include "null_platform/fake_gl.h"
#include "null_platform/fake_sdl.h"
#include "render/render_queue.h"

namespace render_fixture {

// Pattern matching the fatal error box for exactly this text.
inline std::string ErrorBox(const std::string& text) {
    std::string pattern = "Obrisk - Error: ";
    for (char c : text) {
        if (std::string(".[]{}()\\*+?|^$").find(c) != std::string::npos) pattern += '\\';
        pattern += c;
    }
    return pattern;
}

inline void ResetRender() {
    fake_gl::Reset();
    fake_sdl::Reset();
    queued_quads = 0;
}

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override { ResetRender(); }
};

}  // namespace render_fixture
