/*
 * Checks how the 768 x 512 picture is placed in a window, how mouse positions map back onto it and
 * how the display hotkeys switch modes. UpdateLayout sets picture_rect, layout_mode and the scale
 * in use when the window size has changed, and MapToLogical works from that result, so a layout
 * has to come first. HandleDisplayHotkeys reads the key table the fixture owns and switches
 * fullscreen and scale_mode.
 */
#include "platform/display.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/display_hotkeys.h"
#include "app/event_pump.h"
#include "null_platform/fake_sdl.h"
#include "platform/input.h"
#include "tests/unit/platform_fixture.h"

namespace {

class DisplayTest : public testing::Test {
protected:
    void SetUp() override { platform_fixture::ResetPlatform(keys_); }
    // Returns what UpdateLayout answers: true if the layout was computed, false if the size was
    // the same as before.
    bool Layout(int w, int h) {
        fake_sdl::SetWindowSize(w, h);
        return UpdateLayout();
    }
    // One state for each SDL scancode, which also serves as the index.
    uint8_t keys_[512];
};

struct LayoutCase {
    int w, h;
    bool mode;
    PictureRect rect;
    int integer_scale;  // 9 where the layout leaves it
    float free_scale;   // 7 where the layout leaves it
    bool layout_mode;   // 1: laid out (and filtered) as free mode
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.w << "x" << c.h << (c.mode ? " free" : " integer"); }

class LayoutTest : public DisplayTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, PictureIsCentredWithBars) {
    const LayoutCase& c = GetParam();
    scale_mode = c.mode;
    // No case computes a scale of 9 or 7, so finding them afterwards proves that the layout left
    // the scale of the other mode alone.
    integer_scale = 9;
    free_scale = 7;
    EXPECT_TRUE(Layout(c.w, c.h));
    // May differ from scale_mode: a window too small for scale 1 is laid out as free mode although
    // integer mode is set.
    EXPECT_EQ(layout_mode, c.layout_mode);
    EXPECT_EQ(picture_rect.x, c.rect.x);
    EXPECT_EQ(picture_rect.y, c.rect.y);
    EXPECT_EQ(picture_rect.w, c.rect.w);
    EXPECT_EQ(picture_rect.h, c.rect.h);
    EXPECT_EQ(integer_scale, c.integer_scale);
    EXPECT_FLOAT_EQ(free_scale, c.free_scale);
    EXPECT_EQ(viewport_width, c.w);
    EXPECT_EQ(viewport_height, c.h);
}

// At 1920 x 1080 the integer scale is 2, giving 1536 x 1024 with bars of 192 and 28. The free
// scale is 1080 / 512 = 2.109375, giving a width of 1620 and bars of 150. Bars come from the
// unrounded size: at 1000 x 1000 the height is 666.67, and (1000 - 666.67) / 2 = 166.67 becomes
// 166, where the truncated 666 would give 167.
INSTANTIATE_TEST_SUITE_P(Windows, LayoutTest,
                         testing::Values(LayoutCase{1920, 1080, 0, {192, 28, 1536, 1024}, 2, 7, false},
                                         LayoutCase{1920, 1080, 1, {150, 0, 1620, 1080}, 9, 2.109375f, true},
                                         LayoutCase{1366, 768, 0, {299, 128, 768, 512}, 1, 7, false},
                                         LayoutCase{768, 512, 0, {0, 0, 768, 512}, 1, 7, false},
                                         LayoutCase{768, 512, 1, {0, 0, 768, 512}, 9, 1, true},
                                         LayoutCase{1000, 1000, 1, {0, 166, 1000, 666}, 9, 1000.0f / 768, true},
                                         LayoutCase{1000, 1000, 0, {116, 244, 768, 512}, 1, 7, false},
                                         // Full screen on a display below 768 x 512: laid out as free mode.
                                         LayoutCase{640, 480, 0, {0, 26, 640, 426}, 0, 640.0f / 768, true},
                                         LayoutCase{1024, 500, 0, {137, 0, 750, 500}, 0, 500.0f / 512, true}));

TEST_F(DisplayTest, LayoutIsRecomputedOnlyWhenTheSizeChanges) {
    EXPECT_TRUE(Layout(1920, 1080));
    // A false rectangle as a marker: it survives the second call, which shows that nothing was
    // recomputed.
    picture_rect = {1, 2, 3, 4};
    EXPECT_FALSE(Layout(1920, 1080));
    EXPECT_EQ(picture_rect.x, 1);
    EXPECT_TRUE(Layout(1920, 1200));
    // The scale is still 2 at this height, so the bar is (1200 - 1024) / 2 = 88.
    EXPECT_EQ(picture_rect.y, 88);
}

struct MouseCase {
    int window_w, window_h;
    int window_x, window_y;
    int x, y;
};

void PrintTo(const MouseCase& c, std::ostream* os) {
    *os << "(" << c.x << ", " << c.y << ") in " << c.window_w << "x" << c.window_h << " at (" << c.window_x << ", "
        << c.window_y << ")";
}

class MouseMappingTest : public DisplayTest, public testing::WithParamInterface<MouseCase> {};

TEST_P(MouseMappingTest, MapsWindowPixelsToLogicalOnes) {
    const MouseCase& c = GetParam();
    // Has to come before the mapping, which uses the picture's place and scale.
    Layout(c.window_w, c.window_h);
    int x = 0;
    int y = 0;
    // Points in the bars are not clamped, so the result can be negative or beyond the picture. At
    // scale 2, window y 0 gives (0 - 28) / 2 = -14, while x 191 gives -1 / 2, truncated to 0, the
    // same column as the first pixel inside.
    MapToLogical(c.window_x, c.window_y, &x, &y);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
}

// Scale 2 with the picture at 192, 28: divisions truncate toward zero.
INSTANTIATE_TEST_SUITE_P(Scale2, MouseMappingTest,
                         testing::Values(MouseCase{1920, 1080, 189, 28, -1, 0}, MouseCase{1920, 1080, 190, 27, -1, 0},
                                         MouseCase{1920, 1080, 191, 26, 0, -1}, MouseCase{1920, 1080, 192, 30, 0, 1},
                                         MouseCase{1920, 1080, 193, 1051, 0, 511},
                                         MouseCase{1920, 1080, 194, 1052, 1, 512},
                                         MouseCase{1920, 1080, 1727, 0, 767, -14}));

// A full screen smaller than the picture maps as free mode does.
INSTANTIATE_TEST_SUITE_P(SmallFullScreen, MouseMappingTest,
                         testing::Values(MouseCase{640, 480, 0, 26, 0, 0}, MouseCase{640, 480, 320, 239, 384, 255},
                                         MouseCase{640, 480, 639, 451, 766, 510}, MouseCase{640, 480, 0, 25, 0, -1},
                                         MouseCase{640, 480, 0, 0, 0, -31}));

// Modifiers are split into held and pressed because either state has to count as down, while
// Return must have been pressed in this very frame.
struct HotkeyCase {
    const char* name;
    std::vector<int> held;  // down before the frame (KEY_HELD)
    std::vector<int> pressed;
    uint8_t return_state;
    bool toggles_fullscreen;
    bool toggles_scale;
};

void PrintTo(const HotkeyCase& c, std::ostream* os) { *os << c.name; }

class HotkeyTest : public DisplayTest, public testing::WithParamInterface<HotkeyCase> {};

TEST_P(HotkeyTest, ReturnPressWithModifiers) {
    const HotkeyCase& c = GetParam();
    for (int key : c.held) keys_[key] = KEY_HELD;
    for (int key : c.pressed) keys_[key] = KEY_PRESSED;
    keys_[SDL_SCANCODE_RETURN] = c.return_state;
    // A known width, to see whether the hotkey touches it.
    window_width = 1920;
    HandleDisplayHotkeys();
    EXPECT_EQ(fullscreen, c.toggles_fullscreen);
    EXPECT_EQ(fake_sdl::CallIndex("SDL_SetWindowFullscreen") != -1, c.toggles_fullscreen);
    EXPECT_EQ(fake_sdl::fullscreen_flags, c.toggles_fullscreen ? uint32_t(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u);
    EXPECT_EQ(scale_mode, c.toggles_scale);
    // A change of scale mode clears the stored width, so the window size no longer matches it and
    // the layout is computed anew. Full screen alone leaves it.
    EXPECT_EQ(window_width, c.toggles_scale ? 0 : 1920);
}

// What counts is KEY_PRESSED, with or without the repeat flag; KEY_HELD with that flag does
// nothing. With Ctrl and Alt both down, one press switches both modes. The keypad's Enter is
// another key and doesn't count.
INSTANTIATE_TEST_SUITE_P(
    Keys, HotkeyTest,
    testing::Values(HotkeyCase{"LeftAlt", {SDL_SCANCODE_LALT}, {}, KEY_PRESSED, true, false},
                    HotkeyCase{"RightAltJustPressed", {}, {SDL_SCANCODE_RALT}, KEY_PRESSED, true, false},
                    HotkeyCase{"LeftCtrl", {SDL_SCANCODE_LCTRL}, {}, KEY_PRESSED, false, true},
                    HotkeyCase{"RightCtrl", {SDL_SCANCODE_RCTRL}, {}, KEY_PRESSED | KEY_REPEAT_FLAG, false, true},
                    HotkeyCase{"Both", {SDL_SCANCODE_LCTRL, SDL_SCANCODE_RALT}, {}, KEY_PRESSED, true, true},
                    HotkeyCase{"ReturnAlone", {}, {}, KEY_PRESSED, false, false},
                    HotkeyCase{
                        "ReturnHeldThenAlt", {}, {SDL_SCANCODE_LALT, SDL_SCANCODE_LCTRL}, KEY_HELD, false, false},
                    HotkeyCase{"ReturnRepeat", {SDL_SCANCODE_LALT}, {}, KEY_HELD | KEY_REPEAT_FLAG, false, false},
                    HotkeyCase{"KeypadEnter", {SDL_SCANCODE_LALT, SDL_SCANCODE_KP_ENTER}, {}, KEY_UP, false, false}),
    [](const testing::TestParamInfo<HotkeyCase>& info) { return std::string(info.param.name); });

TEST_F(DisplayTest, SecondAltReturnLeavesFullScreen) {
    keys_[SDL_SCANCODE_LALT] = KEY_HELD;
    keys_[SDL_SCANCODE_RETURN] = KEY_PRESSED;
    HandleDisplayHotkeys();
    // The key table is unchanged, so this acts as a second press of Return and undoes the first.
    // Flags of 0 ask SDL for a window again.
    HandleDisplayHotkeys();
    EXPECT_FALSE(fullscreen);
    EXPECT_EQ(fake_sdl::fullscreen_flags, 0u);
}

}  // namespace
