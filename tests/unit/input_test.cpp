/*
 * Checks how SDL events and mouse samples become key, wheel and button states that last for one
 * frame or longer. The tests push events into the fake queue or set the fake mouse, call
 * UpdateInput once per frame, and read the result through the query functions or straight from the
 * key array. A poll first ages the states left by the one before and then applies the new events,
 * so the number and order of UpdateInput calls decide what a query returns.
 */
#include "platform/input.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "app/event_pump.h"
#include "null_platform/fake_sdl.h"
#include "platform/display.h"
#include "platform/exit_stack.h"
#include "tests/unit/platform_fixture.h"

namespace {

constexpr int KEY = SDL_SCANCODE_Z;
constexpr int OTHER = SDL_SCANCODE_Q;

// Input driven by the fake event queue, with a 1:1 layout for the mouse.
class InputTest : public testing::Test {
protected:
    void SetUp() override {
        platform_fixture::ResetPlatform(keys_);
        integer_scale = 1;
        UpdateInput();
    }
    uint8_t keys_[512];
};

enum Event { NONE, DOWN, UP };

struct TransitionCase {
    uint8_t before;
    Event event;
    uint8_t after;
};

// GoogleTest finds this function by its name and signature and uses it to describe the parameter
// in its output, in place of the raw bytes of the struct.
void PrintTo(const TransitionCase& c, std::ostream* os) {
    *os << "state " << int(c.before) << (c.event == DOWN ? ", key down" : c.event == UP ? ", key up" : ", no event");
}

class KeyTransitionTest : public InputTest, public testing::WithParamInterface<TransitionCase> {};

TEST_P(KeyTransitionTest, AgeingThenTheEventGivesTheNextState) {
    const TransitionCase& c = GetParam();
    // The repeat flag is set along with the old state, and none of the expected values contains
    // it, so each row also checks that a poll clears the flag.
    keys_[KEY] = c.before | KEY_REPEAT_FLAG;
    if (c.event == DOWN) fake_sdl::PushKeyDown(KEY);
    if (c.event == UP) fake_sdl::PushKeyUp(KEY);
    UpdateInput();
    EXPECT_EQ(keys_[KEY], c.after);
}

// With an event the old state does not matter: down gives pressed and up gives released from each
// of the four states. Without one, pressed ages to held and released to up, while up and held stay
// as they are.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyTransitionTest,
    testing::Values(TransitionCase{KEY_UP, NONE, KEY_UP}, TransitionCase{KEY_UP, DOWN, KEY_PRESSED},
                    TransitionCase{KEY_UP, UP, KEY_RELEASED}, TransitionCase{KEY_PRESSED, NONE, KEY_HELD},
                    TransitionCase{KEY_PRESSED, DOWN, KEY_PRESSED}, TransitionCase{KEY_PRESSED, UP, KEY_RELEASED},
                    TransitionCase{KEY_HELD, NONE, KEY_HELD}, TransitionCase{KEY_HELD, DOWN, KEY_PRESSED},
                    TransitionCase{KEY_HELD, UP, KEY_RELEASED}, TransitionCase{KEY_RELEASED, NONE, KEY_UP},
                    TransitionCase{KEY_RELEASED, DOWN, KEY_PRESSED}, TransitionCase{KEY_RELEASED, UP, KEY_RELEASED}));

// A quick tap, down and up within one poll, counts as a press for that
// frame and its release for the next. Each row is one poll's events for the
// key (D down, U up) and the state it reads after the poll.
TEST_F(InputTest, ATapWithinOnePollIsPressedThenReleased) {
    struct Poll {
        const char* events;
        uint8_t state;
        bool last_pressed;
    };
    struct TapCase {
        const char* name;
        std::vector<Poll> polls;
    };
    // A release in the same poll as its press is held back until the next poll, and a new press
    // there replaces it. In the second case the first tap's release therefore never shows and the
    // key reads pressed twice. "DUD" ends with the key down, so nothing is held back and it ages
    // to held.
    const TapCase cases[] = {
        {"a tap", {{"DU", KEY_PRESSED, true}, {"", KEY_RELEASED, false}, {"", KEY_UP, false}}},
        {"two taps in a row",
         {{"DU", KEY_PRESSED, true}, {"DU", KEY_PRESSED, true}, {"", KEY_RELEASED, false}, {"", KEY_UP, false}}},
        {"tapped, then down again", {{"DUD", KEY_PRESSED, true}, {"", KEY_HELD, false}}},
        {"a tap, then held", {{"DU", KEY_PRESSED, true}, {"D", KEY_PRESSED, true}, {"", KEY_HELD, false}}},
        {"let go and tapped while held",
         {{"D", KEY_PRESSED, true}, {"", KEY_HELD, false}, {"UDU", KEY_PRESSED, true}, {"", KEY_RELEASED, false}}},
        {"let go and pressed again while held",
         {{"D", KEY_PRESSED, true}, {"", KEY_HELD, false}, {"UD", KEY_PRESSED, true}, {"", KEY_HELD, false}}},
        {"a release alone", {{"D", KEY_PRESSED, true}, {"U", KEY_RELEASED, false}, {"", KEY_UP, false}}},
    };
    for (const TapCase& c : cases) {
        // The cases share one test body, so the fixture is set up again by hand; otherwise a key
        // state or held-back release could carry over into the next case.
        SetUp();
        int index = 0;
        for (const Poll& poll : c.polls) {
            for (const char* e = poll.events; *e; ++e)
                *e == 'D' ? fake_sdl::PushKeyDown(KEY) : fake_sdl::PushKeyUp(KEY);
            UpdateInput();
            EXPECT_EQ(keys_[KEY], poll.state) << c.name << ", poll " << index;
            EXPECT_EQ(KeyPressed(KEY), poll.state == KEY_PRESSED) << c.name << ", poll " << index;
            EXPECT_EQ(LastPressedKey(), poll.last_pressed ? KEY : 0) << c.name << ", poll " << index;
            ++index;
        }
    }
}

TEST_F(InputTest, HoldingAKeyWithAutoRepeat) {
    struct Frame {
        bool push_down, push_repeat, push_up;
        bool pressed, down, held, repeated, typed, released;
    };
    // KeyDown covers pressed and held, KeyTyped covers pressed and repeated. The repeat flag lasts
    // one poll and is separate from the state. In the fifth row a repeat and the release arrive
    // together, so the key reads repeated, typed and released, but no longer down or held.
    const Frame frames[] = {
        {true, false, false, true, true, false, false, true, false},
        {false, false, false, false, true, true, false, false, false},
        {false, true, false, false, true, true, true, true, false},
        {false, false, false, false, true, true, false, false, false},
        {false, true, true, false, false, false, true, true, true},
        {false, false, false, false, false, false, false, false, false},
    };
    int index = 0;
    for (const Frame& f : frames) {
        if (f.push_down) fake_sdl::PushKeyDown(KEY);
        if (f.push_repeat) fake_sdl::PushKeyDown(KEY, true);
        if (f.push_up) fake_sdl::PushKeyUp(KEY);
        UpdateInput();
        EXPECT_EQ(KeyPressed(KEY), f.pressed) << index;
        EXPECT_EQ(KeyDown(KEY), f.down) << index;
        EXPECT_EQ(KeyHeld(KEY), f.held) << index;
        EXPECT_EQ(KeyRepeated(KEY), f.repeated) << index;
        EXPECT_EQ(KeyTyped(KEY), f.typed) << index;
        EXPECT_EQ(KeyReleased(KEY), f.released) << index;
        ++index;
    }
}

TEST_F(InputTest, PressWithRepeatInOnePollIsPressedRepeatedAndTyped) {
    fake_sdl::PushKeyDown(KEY);
    fake_sdl::PushKeyDown(KEY, true);
    UpdateInput();
    // The repeat adds its flag and leaves the state at pressed, so one byte answers both queries.
    EXPECT_EQ(keys_[KEY], KEY_PRESSED | KEY_REPEAT_FLAG);
    EXPECT_TRUE(KeyPressed(KEY));
    EXPECT_TRUE(KeyRepeated(KEY));
    EXPECT_TRUE(KeyTyped(KEY));
}

TEST_F(InputTest, RepeatedKeyUpIsIgnoredAndTheLastPressWins) {
    fake_sdl::PushKeyDown(KEY);
    fake_sdl::PushKeyDown(OTHER);
    fake_sdl::PushKeyUp(KEY, true);
    UpdateInput();
    EXPECT_TRUE(KeyPressed(KEY));
    EXPECT_TRUE(KeyPressed(OTHER));
    // Both keys read pressed after this poll, but LastPressedKey has room for one and names the
    // later.
    EXPECT_EQ(LastPressedKey(), OTHER);
}

TEST_F(InputTest, OneWheelNotchSetsItsFlagForOneFrame) {
    struct WheelCase {
        int x, y;
        bool up, down, left, right;
    };
    // Only the sign of an axis counts, so -2 sets the same flag as -1. The axes are independent:
    // {3, -1} sets right and down together.
    const WheelCase cases[] = {
        {0, 1, true, false, false, false},
        {0, -2, false, true, false, false},
        {-1, 0, false, false, true, false},
        {3, -1, false, true, false, true},
    };
    for (const WheelCase& c : cases) {
        fake_sdl::PushWheel(c.x, c.y);
        UpdateInput();
        EXPECT_EQ(WheelUp(), c.up) << c.x << "," << c.y;
        EXPECT_EQ(WheelDown(), c.down) << c.x << "," << c.y;
        EXPECT_EQ(WheelLeft(), c.left) << c.x << "," << c.y;
        EXPECT_EQ(WheelRight(), c.right) << c.x << "," << c.y;
        // A poll without a wheel event clears the flags, so a notch is not seen twice.
        UpdateInput();
        EXPECT_FALSE(WheelUp() || WheelDown() || WheelLeft() || WheelRight());
    }
}

TEST_F(InputTest, ButtonsAreSampledOncePerFrame) {
    const uint32_t left = SDL_BUTTON(1);
    const uint32_t right = SDL_BUTTON(3);
    struct Frame {
        uint32_t buttons;
        bool left_up, left_down, left_held, left_pressed, left_released;
        int last_pressed;
    };
    // When several buttons go down in one frame, the lowest number is reported: 1 for left and
    // right together, 3 for buttons 5 and 3. In the third row left has just been let go and reads
    // released; it reads up only one frame later.
    const Frame frames[] = {
        {left | right, false, true, false, true, false, 1},
        {left | right, false, true, true, false, false, 0},
        {right, false, false, false, false, true, 0},
        {0, true, false, false, false, false, 0},
        {SDL_BUTTON(5) | right, true, false, false, false, false, 3},
    };
    int index = 0;
    for (const Frame& f : frames) {
        fake_sdl::SetMouse(true, 10, 20, f.buttons);
        UpdateInput();
        EXPECT_EQ(ButtonUp(1), f.left_up) << index;
        EXPECT_EQ(ButtonDown(1), f.left_down) << index;
        EXPECT_EQ(ButtonHeld(1), f.left_held) << index;
        EXPECT_EQ(ButtonPressed(1), f.left_pressed) << index;
        EXPECT_EQ(ButtonReleased(1), f.left_released) << index;
        EXPECT_EQ(LastPressedButton(), f.last_pressed) << index;
        ++index;
    }
}

TEST_F(InputTest, MouseFocusAndPositions) {
    fake_sdl::SetMouse(true, 300, 200, 0);
    UpdateInput();
    EXPECT_TRUE(MouseInWindow());
    EXPECT_EQ(MouseWindowX(), 300);
    EXPECT_EQ(MouseWindowY(), 200);
    // The picture starts at (100, 50) in the window and is shown at twice its size, so window
    // position (300, 200) becomes (300 - 100) / 2 = 100 and (200 - 50) / 2 = 75. The position is
    // still converted while the mouse is outside.
    picture_rect = {100, 50, 1536, 1024};
    integer_scale = 2;
    fake_sdl::SetMouse(false, 300, 200, 0);
    UpdateInput();
    EXPECT_FALSE(MouseInWindow());
    EXPECT_EQ(MouseX(), 100);
    EXPECT_EQ(MouseY(), 75);
}

TEST_F(InputTest, RectanglesIncludeTheirLeftAndTopEdgesOnly) {
    fake_sdl::SetMouse(true, 10, 20, SDL_BUTTON(1));
    UpdateInput();
    struct RectCase {
        int x, y, w, h;
        bool inside;
    };
    // A point is inside when x <= mouse < x + w, and likewise for y. With the mouse at (10, 20), a
    // width of 11 from 0 just includes it and a width of 10 does not. A zero or negative size
    // contains nothing.
    const RectCase cases[] = {
        {10, 20, 1, 1, true},  {0, 0, 11, 21, true},  {0, 0, 10, 21, false}, {0, 0, 11, 20, false},
        {11, 20, 5, 5, false}, {10, 21, 5, 5, false}, {10, 20, 0, 5, false}, {10, 20, 5, -1, false},
    };
    for (const RectCase& c : cases) {
        EXPECT_EQ(MouseInRect(c.x, c.y, c.w, c.h), c.inside) << c.x << "," << c.y << " " << c.w << "x" << c.h;
        EXPECT_EQ(LeftClickInRect(c.x, c.y, c.w, c.h), c.inside);
        EXPECT_EQ(LeftDownInRect(c.x, c.y, c.w, c.h), c.inside);
    }
    // The button stays down for a second poll: the click was true for the frame of the press
    // alone, while the down query stays true.
    UpdateInput();
    EXPECT_FALSE(LeftClickInRect(10, 20, 1, 1));
    EXPECT_TRUE(LeftDownInRect(10, 20, 1, 1));
}

TEST_F(InputTest, CursorAndGrabControls) {
    SetCursorVisible(true);
    EXPECT_EQ(fake_sdl::cursor_toggle, 1);
    SetCursorVisible(false);
    EXPECT_EQ(fake_sdl::cursor_toggle, 0);
    SetMouseGrab(true);
    EXPECT_TRUE(fake_sdl::window_grab);
    SetMouseGrab(false);
    EXPECT_FALSE(fake_sdl::window_grab);
}

// GoogleTest runs suites whose names end in DeathTest before the others. There is no fixture here,
// so the body connects the key array itself.
TEST(InputDeathTest, QuitEventEndsThePollWithStatusZero) {
    auto quit = [] {
        // The array is static because the exit handler reads it through key_states while the
        // process is ending.
        static uint8_t keys[512] = {};
        key_states = keys;
        key_state_count = 512;
        // The handler reports on stderr, since that is the stream EXPECT_EXIT compares, whether
        // the key press had been applied before the exit.
        AtExit([] { std::fputs(KeyPressed(SDL_SCANCODE_A) ? "A seen" : "A not seen", stderr); });
        fake_sdl::PushQuit();
        // This event stands behind the quit event, which ends the process inside the poll, so the
        // key is not applied any more.
        fake_sdl::PushKeyDown(SDL_SCANCODE_A);
        UpdateInput();
    };
    // StrEq compares the whole of stderr, so further output during the exit would fail the test as
    // well.
    EXPECT_EXIT(quit(), testing::ExitedWithCode(0), testing::StrEq("A not seen"));
}

}  // namespace
