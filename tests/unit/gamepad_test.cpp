/*
 * Checks how controller events turn into the same key states that a keyboard produces. The tests
 * push fake SDL events and call UpdateInput, which handles them as one poll; the result is read
 * from the fixture's key array or through queries such as LastPressedKey and KeyDown. A key's
 * state ages at each poll, so the number of UpdateInput calls between pushes is part of what is
 * tested. The later tests cover a key held by several sources, and controllers that are reported
 * twice, unplugged or refused.
 */
#include "platform/gamepad.h"

#include <gtest/gtest.h>

#include "app/event_pump.h"
#include "null_platform/fake_sdl.h"
#include "platform/input.h"
#include "tests/unit/platform_fixture.h"

namespace {

constexpr int PAD = fake_sdl::GAMEPAD_ID_BASE;  // the controller at device index 0
constexpr int SECOND_PAD = fake_sdl::GAMEPAD_ID_BASE + 1;

// Input with one controller plugged in at device index 0.
class GamepadTest : public testing::Test {
protected:
    void SetUp() override {
        platform_fixture::ResetPlatform(keys_);
        integer_scale = 1;  // the mouse mapping divides by it
        fake_sdl::PushControllerAdded(0);
        // This poll opens the controller, so the events a test pushes first already come from an
        // open pad.
        UpdateInput();
    }
    void Button(int button, bool down, int pad = PAD) { fake_sdl::PushControllerButton(pad, button, down); }
    // Only the low four bits are compared, so whatever is kept in the upper bits of a key's byte
    // does not disturb these checks.
    uint8_t Key(int scancode) const { return keys_[scancode] & 0x0F; }
    uint8_t keys_[512];
};

struct ButtonCase {
    int button;
    int scancode;
};

class GamepadButtonTest : public GamepadTest, public testing::WithParamInterface<ButtonCase> {};

// The key reads pressed in the poll that brings the event, held while nothing changes, released
// for one poll and then up. LastPressedKey names it in the first poll only and is back to 0 while
// the button is still down.
TEST_P(GamepadButtonTest, ButtonDrivesItsKeyThroughPressedHeldReleasedUp) {
    const ButtonCase& c = GetParam();
    Button(c.button, true);
    UpdateInput();
    EXPECT_EQ(Key(c.scancode), KEY_PRESSED);
    EXPECT_EQ(LastPressedKey(), c.scancode);
    UpdateInput();
    EXPECT_EQ(Key(c.scancode), KEY_HELD);
    EXPECT_EQ(LastPressedKey(), 0);
    Button(c.button, false);
    UpdateInput();
    EXPECT_EQ(Key(c.scancode), KEY_RELEASED);
    UpdateInput();
    EXPECT_EQ(Key(c.scancode), KEY_UP);
}

// Some keys have several buttons: A and the d-pad both give Up, B and the d-pad both give Down, X
// and Y both give Z. A release on one of them therefore must not release the key while another
// still holds it.
INSTANTIATE_TEST_SUITE_P(Table, GamepadButtonTest,
                         testing::Values(ButtonCase{SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_SCANCODE_LEFT},
                                         ButtonCase{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_SCANCODE_RIGHT},
                                         ButtonCase{SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_SCANCODE_UP},
                                         ButtonCase{SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_SCANCODE_DOWN},
                                         ButtonCase{SDL_CONTROLLER_BUTTON_A, SDL_SCANCODE_UP},
                                         ButtonCase{SDL_CONTROLLER_BUTTON_B, SDL_SCANCODE_DOWN},
                                         ButtonCase{SDL_CONTROLLER_BUTTON_X, SDL_SCANCODE_Z},
                                         ButtonCase{SDL_CONTROLLER_BUTTON_Y, SDL_SCANCODE_Z},
                                         ButtonCase{SDL_CONTROLLER_BUTTON_BACK, SDL_SCANCODE_TAB},
                                         ButtonCase{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_SCANCODE_Q}));

TEST_F(GamepadTest, ButtonsWithoutAKeyPressNothing) {
    for (int button : {SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_GUIDE, SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
                       SDL_CONTROLLER_BUTTON_LEFTSTICK})
        Button(button, true);
    UpdateInput();
    EXPECT_EQ(LastPressedKey(), 0);
    // The whole byte is compared here, without the mask used by Key, so a stray flag on one of the
    // 512 keys fails too.
    for (uint8_t state : keys_) EXPECT_EQ(state, KEY_UP);
}

TEST_F(GamepadTest, LeftStickPastTheDeadZoneHoldsADirection) {
    struct StickCase {
        int axis, value;
        int held;  // the one direction key held afterwards, 0 for none
    };
    // A value equal to the dead zone still counts as rest, and one step further counts as a
    // direction. -32768 is worth its row because it has no positive counterpart in 16 bits. The
    // right stick and the trigger must leave the four direction keys up.
    const StickCase cases[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, -STICK_DEAD_ZONE, 0},
        {SDL_CONTROLLER_AXIS_LEFTX, -STICK_DEAD_ZONE - 1, SDL_SCANCODE_LEFT},
        {SDL_CONTROLLER_AXIS_LEFTX, -32768, SDL_SCANCODE_LEFT},
        {SDL_CONTROLLER_AXIS_LEFTX, STICK_DEAD_ZONE, 0},
        {SDL_CONTROLLER_AXIS_LEFTX, STICK_DEAD_ZONE + 1, SDL_SCANCODE_RIGHT},
        {SDL_CONTROLLER_AXIS_LEFTX, 0, 0},
        {SDL_CONTROLLER_AXIS_LEFTY, -20000, SDL_SCANCODE_UP},
        {SDL_CONTROLLER_AXIS_LEFTY, 32767, SDL_SCANCODE_DOWN},
        {SDL_CONTROLLER_AXIS_LEFTY, 100, 0},
        {SDL_CONTROLLER_AXIS_RIGHTX, -32768, 0},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, 0},
    };
    const int directions[] = {SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP, SDL_SCANCODE_DOWN};
    for (const StickCase& c : cases) {
        fake_sdl::PushControllerAxis(PAD, c.axis, c.value);
        UpdateInput();
        // This poll brings no event, so the key has to stay down because the stick's position is
        // remembered.
        UpdateInput();
        for (int key : directions) EXPECT_EQ(KeyDown(key), key == c.held) << "axis " << c.axis << " at " << c.value;
        fake_sdl::PushControllerAxis(PAD, c.axis, 0);
        // One poll is enough here, since KeyDown is already false for a key that was just
        // released.
        UpdateInput();
    }
}

TEST_F(GamepadTest, StickMovesWithinTheSameSideDoNotPressAgain) {
    fake_sdl::PushControllerAxis(PAD, SDL_CONTROLLER_AXIS_LEFTX, 20000);
    UpdateInput();
    EXPECT_TRUE(KeyPressed(SDL_SCANCODE_RIGHT));
    // Both values are still on the right side past the dead zone, so the key ages to held instead
    // of being pressed again.
    fake_sdl::PushControllerAxis(PAD, SDL_CONTROLLER_AXIS_LEFTX, 30000);
    fake_sdl::PushControllerAxis(PAD, SDL_CONTROLLER_AXIS_LEFTX, 12000);
    UpdateInput();
    EXPECT_EQ(Key(SDL_SCANCODE_RIGHT), KEY_HELD);
    // The stick jumps across the centre in one event, which has to release Right and press Left in
    // the same poll.
    fake_sdl::PushControllerAxis(PAD, SDL_CONTROLLER_AXIS_LEFTX, -20000);
    UpdateInput();
    EXPECT_TRUE(KeyReleased(SDL_SCANCODE_RIGHT));
    EXPECT_TRUE(KeyPressed(SDL_SCANCODE_LEFT));
}

// Each row is one poll: what goes down or up on which source, and the Up
// key's state after it.
TEST_F(GamepadTest, AKeyHeldOnTwoSourcesStaysDownUntilBothLetGo) {
    enum Source { KEYBOARD, BUTTON_A, DPAD_UP, STICK };
    struct Step {
        Source source;
        bool down;
        uint8_t state;
    };
    // The rows form one sequence, so none can be moved or dropped alone. Going down on a second
    // source counts as a new press, while letting go on one source leaves the key down as long as
    // the other holds it. In the first four rows the keyboard presses, A presses again, the
    // keyboard lets go and the key reads held through A, and A letting go releases it.
    const Step steps[] = {
        {KEYBOARD, true, KEY_PRESSED},   {BUTTON_A, true, KEY_PRESSED},   {KEYBOARD, false, KEY_HELD},
        {BUTTON_A, false, KEY_RELEASED}, {BUTTON_A, true, KEY_PRESSED},   {KEYBOARD, true, KEY_PRESSED},
        {BUTTON_A, false, KEY_HELD},     {KEYBOARD, false, KEY_RELEASED}, {DPAD_UP, true, KEY_PRESSED},
        {STICK, true, KEY_PRESSED},      {DPAD_UP, false, KEY_HELD},      {STICK, false, KEY_RELEASED},
    };
    int index = 0;
    for (const Step& step : steps) {
        if (step.source == KEYBOARD && step.down) fake_sdl::PushKeyDown(SDL_SCANCODE_UP);
        if (step.source == KEYBOARD && !step.down) fake_sdl::PushKeyUp(SDL_SCANCODE_UP);
        if (step.source == BUTTON_A) Button(SDL_CONTROLLER_BUTTON_A, step.down);
        if (step.source == DPAD_UP) Button(SDL_CONTROLLER_BUTTON_DPAD_UP, step.down);
        if (step.source == STICK) fake_sdl::PushControllerAxis(PAD, SDL_CONTROLLER_AXIS_LEFTY, step.down ? -30000 : 0);
        UpdateInput();
        EXPECT_EQ(Key(SDL_SCANCODE_UP), step.state) << "step " << index;
        EXPECT_EQ(LastPressedKey(), step.state == KEY_PRESSED ? SDL_SCANCODE_UP : 0) << "step " << index;
        ++index;
    }
}

TEST_F(GamepadTest, AQuickPressOnThePadWithinOnePollIsPressedThenReleased) {
    Button(SDL_CONTROLLER_BUTTON_B, true);
    Button(SDL_CONTROLLER_BUTTON_B, false);
    UpdateInput();
    EXPECT_EQ(Key(SDL_SCANCODE_DOWN), KEY_PRESSED);
    EXPECT_EQ(LastPressedKey(), SDL_SCANCODE_DOWN);
    // No event is pushed for this poll: the release was held back from the one before, so that the
    // press could be seen.
    UpdateInput();
    EXPECT_EQ(Key(SDL_SCANCODE_DOWN), KEY_RELEASED);
}

TEST_F(GamepadTest, EveryControllerIsOpenedAndDrivesTheKeys) {
    fake_sdl::PushControllerAdded(1);
    UpdateInput();
    EXPECT_EQ(fake_sdl::open_controllers, (std::multiset<int>{0, 1}));
    Button(SDL_CONTROLLER_BUTTON_X, true, SECOND_PAD);
    Button(SDL_CONTROLLER_BUTTON_X, true, PAD);
    UpdateInput();
    // Holds are kept apart per controller: the same button comes up on the second pad, but Z stays
    // down through the first.
    Button(SDL_CONTROLLER_BUTTON_X, false, SECOND_PAD);
    UpdateInput();
    EXPECT_EQ(Key(SDL_SCANCODE_Z), KEY_HELD);
    Button(SDL_CONTROLLER_BUTTON_X, false, PAD);
    UpdateInput();
    EXPECT_EQ(Key(SDL_SCANCODE_Z), KEY_RELEASED);
}

TEST_F(GamepadTest, AControllerReportedTwiceIsOpenedOnce) {
    fake_sdl::PushControllerAdded(0);
    UpdateInput();
    // A multiset is compared because a second opening of device 0 would show up as {0, 0}, which a
    // plain set would hide.
    EXPECT_EQ(fake_sdl::open_controllers, (std::multiset<int>{0}));
    Button(SDL_CONTROLLER_BUTTON_A, true);
    UpdateInput();
    Button(SDL_CONTROLLER_BUTTON_A, false);
    UpdateInput();
    EXPECT_EQ(Key(SDL_SCANCODE_UP), KEY_RELEASED);
}

TEST_F(GamepadTest, UnpluggingAControllerReleasesWhatItHeld) {
    Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    fake_sdl::PushKeyDown(SDL_SCANCODE_Z);
    Button(SDL_CONTROLLER_BUTTON_Y, true);
    UpdateInput();
    // Unplugging acts like letting go of what the pad held. Right had no other source and is
    // released, while Z passes from pressed to held.
    fake_sdl::PushControllerRemoved(PAD);
    UpdateInput();
    EXPECT_TRUE(fake_sdl::open_controllers.empty());
    EXPECT_EQ(Key(SDL_SCANCODE_RIGHT), KEY_RELEASED);
    EXPECT_EQ(Key(SDL_SCANCODE_Z), KEY_HELD);  // still on the keyboard
    Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    UpdateInput();
    EXPECT_EQ(Key(SDL_SCANCODE_RIGHT), KEY_UP);  // from a controller no longer open
}

TEST_F(GamepadTest, AControllerThatDoesNotOpenIsAWarningAndPlayGoesOn) {
    // The failure is switched on after SetUp has opened the first pad, so it hits the second one
    // and the first stays open.
    fake_sdl::failing = {"SDL_GameControllerOpen"};
    fake_sdl::PushControllerAdded(1);
    fake_sdl::PushKeyDown(SDL_SCANCODE_LEFT);
    UpdateInput();
    ASSERT_EQ(fake_sdl::message_boxes.size(), 2u);
    EXPECT_EQ(fake_sdl::message_boxes[0].title, "Obrisk - Warning");
    EXPECT_EQ(fake_sdl::message_boxes[0].text, "Warning: can't open a game controller.");
    EXPECT_EQ(fake_sdl::open_controllers, (std::multiset<int>{0}));
    // The key event was pushed behind the controller that failed, so this shows that the poll goes
    // on after the warning.
    EXPECT_TRUE(KeyPressed(SDL_SCANCODE_LEFT));
    Button(SDL_CONTROLLER_BUTTON_A, true, SECOND_PAD);
    UpdateInput();
    EXPECT_EQ(LastPressedKey(), 0);
}

TEST_F(GamepadTest, ControllersBeyondTheTableAreAWarning) {
    // Device 0 is already open, so these additions make MAX_GAMEPADS + 1 controllers, exactly one
    // more than the table takes.
    for (int index = 1; index <= MAX_GAMEPADS; ++index) fake_sdl::PushControllerAdded(index);
    UpdateInput();
    EXPECT_EQ(int(fake_sdl::open_controllers.size()), MAX_GAMEPADS);
    ASSERT_EQ(fake_sdl::message_boxes.size(), 2u);
    EXPECT_EQ(fake_sdl::message_boxes[0].text, "Warning: can't open a game controller.");
}

}  // namespace
