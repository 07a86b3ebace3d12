/*
 * Replaces SDL with functions that read scripted state and record their arguments, so a test can
 * drive the platform code without a window or real time. A test first calls Reset, then queues
 * events with the Push functions and sets the clock, mouse, window size or failures. The code
 * under test then calls the SDL functions, most of which log themselves through Call, and the test
 * reads the recorded variables afterwards. Handles are addresses of static bytes, used only for
 * their identity. The state is global, so whatever one test leaves behind reaches the next unless
 * Reset runs.
 */
#include "null_platform/fake_sdl.h"

#include <cstring>
#include <deque>

#include "null_platform/fake_calls.h"

namespace fake_sdl {

uint32_t ticks = 0;
std::vector<uint32_t> delays;
std::vector<std::string> calls;
std::vector<MessageBox> message_boxes;
std::set<std::string> failing;
int keyboard_scancodes = 512;
uint32_t init_flags = 0;
std::string window_title;
int window_x = 0, window_y = 0, window_w = 0, window_h = 0;
uint32_t window_flags = 0;
int min_w = 0, min_h = 0;
std::vector<std::pair<int, int>> gl_attributes;
int swap_interval = -1;
uint32_t fullscreen_flags = 0;
int cursor_toggle = -2;
bool window_grab = false;
int swaps = 0;
std::string rw_mode;
std::string video_driver = "fake";
std::map<std::string, std::string> environment;
std::map<std::string, long long> file_sizes;
int rw_closes = 0;
std::multiset<int> open_controllers;

static std::deque<SDL_Event> events;
static int reported_w = 768;
static int reported_h = 512;
static bool mouse_focus = false;
static int mouse_x = 0;
static int mouse_y = 0;
static uint32_t mouse_buttons = 0;
// Nothing here writes to it, so keys read as released even after PushKeyDown, which only queues an
// event.
static Uint8 keyboard[SDL_NUM_SCANCODES];
static char controller_objects[16];
static char window_object;
static char context_object;

// Clears the call log shared with the mixer fake too, so reset both fakes before the first call a
// test wants to check.
void Reset() {
    fake_calls::log.clear();
    ticks = 0;
    delays.clear();
    calls.clear();
    message_boxes.clear();
    failing.clear();
    keyboard_scancodes = 512;
    init_flags = 0;
    window_title.clear();
    window_x = window_y = window_w = window_h = 0;
    window_flags = 0;
    min_w = min_h = 0;
    gl_attributes.clear();
    swap_interval = -1;
    fullscreen_flags = 0;
    cursor_toggle = -2;
    window_grab = false;
    swaps = 0;
    rw_mode.clear();
    video_driver = "fake";
    environment.clear();
    file_sizes.clear();
    rw_closes = 0;
    events.clear();
    reported_w = 768;
    reported_h = 512;
    mouse_focus = false;
    mouse_x = mouse_y = 0;
    mouse_buttons = 0;
    open_controllers.clear();
}

static void PushKey(Uint32 type, int scancode, bool repeat) {
    SDL_Event event;
    // SDL_Event is a union; zeroing it first gives the fields not set below, such as the timestamp
    // and window id, a known value.
    std::memset(&event, 0, sizeof event);
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
    events.push_back(event);
}

void PushKeyDown(int scancode, bool repeat) { PushKey(SDL_KEYDOWN, scancode, repeat); }
void PushKeyUp(int scancode, bool repeat) { PushKey(SDL_KEYUP, scancode, repeat); }

void PushQuit() {
    SDL_Event event;
    std::memset(&event, 0, sizeof event);
    event.type = SDL_QUIT;
    events.push_back(event);
}

void PushWheel(int x, int y) {
    SDL_Event event;
    std::memset(&event, 0, sizeof event);
    event.type = SDL_MOUSEWHEEL;
    event.wheel.x = x;
    event.wheel.y = y;
    events.push_back(event);
}

void PushControllerAdded(int device_index) {
    SDL_Event event;
    std::memset(&event, 0, sizeof event);
    event.type = SDL_CONTROLLERDEVICEADDED;
    // For an added controller `which` is the device index, but the removed, button and axis events
    // carry the instance id. With GAMEPAD_ID_BASE at 10, device 2 is added as 2 and removed as 12.
    event.cdevice.which = device_index;
    events.push_back(event);
}

void PushControllerRemoved(int instance_id) {
    SDL_Event event;
    std::memset(&event, 0, sizeof event);
    event.type = SDL_CONTROLLERDEVICEREMOVED;
    event.cdevice.which = instance_id;
    events.push_back(event);
}

void PushControllerButton(int instance_id, int button, bool down) {
    SDL_Event event;
    std::memset(&event, 0, sizeof event);
    event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    event.cbutton.which = instance_id;
    event.cbutton.button = Uint8(button);
    event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    events.push_back(event);
}

void PushControllerAxis(int instance_id, int axis, int value) {
    SDL_Event event;
    std::memset(&event, 0, sizeof event);
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = instance_id;
    event.caxis.axis = Uint8(axis);
    // SDL axis values are 16 bits wide, so pass -32768 to 32767; a larger number does not survive
    // the cast.
    event.caxis.value = Sint16(value);
    events.push_back(event);
}

// No resize event is queued; the code under test sees the new size when it next calls
// SDL_GetWindowSize.
void SetWindowSize(int w, int h) {
    reported_w = w;
    reported_h = h;
}

void SetMouse(bool focus, int x, int y, uint32_t buttons) {
    mouse_focus = focus;
    mouse_x = x;
    mouse_y = y;
    mouse_buttons = buttons;
}

SDL_Window* Window() { return reinterpret_cast<SDL_Window*>(&window_object); }
SDL_GLContext Context() { return &context_object; }

// The search includes position `from` itself. With calls a, b, a, looking for a from 0 gives 0 and
// from 1 gives 2, so pass the last hit plus one to find the next.
int CallIndex(const std::string& name, int from) {
    for (int i = from; i < int(calls.size()); ++i)
        if (calls[i] == name) return i;
    return -1;
}

// Records the call in both logs and tells whether the test wants it to fail.
static bool Call(const char* name, std::initializer_list<double> args = {}) {
    calls.push_back(name);
    fake_calls::Record(name, args);
    return failing.count(name) != 0;
}

}  // namespace fake_sdl

using namespace fake_sdl;

int SDL_Init(Uint32 flags) {
    init_flags = flags;
    return Call("SDL_Init", {double(flags)}) ? -1 : 0;
}

void SDL_Quit() { Call("SDL_Quit"); }

const char* SDL_GetError() { return "fake SDL error"; }
int SDL_setenv(const char* name, const char* value, int overwrite) {
    Call("SDL_setenv");
    // As in SDL, a zero `overwrite` keeps a value that is already there.
    if (overwrite || !environment.count(name)) environment[name] = value;
    return 0;
}

void SDL_QuitSubSystem(Uint32) { Call("SDL_QuitSubSystem"); }

const char* SDL_GetCurrentVideoDriver() { return video_driver.empty() ? nullptr : video_driver.c_str(); }

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    // The arguments are stored before the failure check, so a test can read them even when the
    // window is made to fail.
    window_title = title;
    window_x = x;
    window_y = y;
    window_w = w;
    window_h = h;
    window_flags = flags;
    return Call("SDL_CreateWindow", {double(x), double(y), double(w), double(h), double(flags)}) ? nullptr : Window();
}

void SDL_DestroyWindow(SDL_Window*) { Call("SDL_DestroyWindow"); }

void SDL_SetWindowMinimumSize(SDL_Window*, int w, int h) {
    Call("SDL_SetWindowMinimumSize", {double(w), double(h)});
    min_w = w;
    min_h = h;
}

int SDL_GL_SetAttribute(SDL_GLattr attr, int value) {
    // Kept as a list, since the order and repeats of attributes are worth checking; a failed call
    // is listed too.
    gl_attributes.emplace_back(int(attr), value);
    return Call("SDL_GL_SetAttribute", {double(attr), double(value)}) ? -1 : 0;
}

SDL_GLContext SDL_GL_CreateContext(SDL_Window*) { return Call("SDL_GL_CreateContext") ? nullptr : Context(); }

void SDL_GL_DeleteContext(SDL_GLContext) { Call("SDL_GL_DeleteContext"); }

int SDL_GL_SetSwapInterval(int interval) {
    swap_interval = interval;
    return Call("SDL_GL_SetSwapInterval", {double(interval)}) ? -1 : 0;
}

void SDL_GL_SwapWindow(SDL_Window*) {
    Call("SDL_GL_SwapWindow");
    ++swaps;
}

const Uint8* SDL_GetKeyboardState(int* numkeys) {
    Call("SDL_GetKeyboardState");
    if (numkeys) *numkeys = keyboard_scancodes;
    return keyboard;
}

void SDL_ShowWindow(SDL_Window*) { Call("SDL_ShowWindow"); }
void SDL_MaximizeWindow(SDL_Window*) { Call("SDL_MaximizeWindow"); }

int SDL_ShowCursor(int toggle) {
    Call("SDL_ShowCursor", {double(toggle)});
    // A negative toggle is SDL's way to ask for the state, so it leaves cursor_toggle alone. A
    // value of -2 therefore means the cursor was never set since Reset.
    if (toggle >= 0) cursor_toggle = toggle;
    return 1;
}

int SDL_ShowSimpleMessageBox(Uint32 flags, const char* title, const char* message, SDL_Window* owner) {
    Call("SDL_ShowSimpleMessageBox", {double(flags)});
    // A null title or message is stored as empty text, since a std::string cannot be built from
    // null.
    message_boxes.push_back({flags, title ? title : "", message ? message : "", owner});
    return -1;
}

int SDL_SetWindowFullscreen(SDL_Window*, Uint32 flags) {
    fullscreen_flags = flags;
    return Call("SDL_SetWindowFullscreen", {double(flags)}) ? -1 : 0;
}

void SDL_SetWindowGrab(SDL_Window*, SDL_bool grabbed) {
    Call("SDL_SetWindowGrab", {double(grabbed)});
    window_grab = grabbed == SDL_TRUE;
}

void SDL_GetWindowSize(SDL_Window*, int* w, int* h) {
    Call("SDL_GetWindowSize");
    if (w) *w = reported_w;
    if (h) *h = reported_h;
}

Uint32 SDL_GetTicks() {
    Call("SDL_GetTicks");
    // Reading does not advance the clock, so a loop that waits on it ends only if it calls
    // SDL_Delay or something else changes `ticks`.
    return ticks;
}

void SDL_Delay(Uint32 ms) {
    Call("SDL_Delay", {double(ms)});
    delays.push_back(ms);
    ticks += ms;
}

int SDL_PollEvent(SDL_Event* event) {
    Call("SDL_PollEvent");
    if (events.empty()) return 0;
    // With a null pointer SDL only tells whether an event is waiting, so the event stays queued
    // for the next poll.
    if (event) {
        *event = events.front();
        events.pop_front();
    }
    return 1;
}

int SDL_PushEvent(SDL_Event* event) {
    Call("SDL_PushEvent");
    // Goes behind the events already scripted, and is copied, so the caller's event may be a
    // local.
    events.push_back(*event);
    return 1;
}

SDL_Window* SDL_GetMouseFocus() {
    Call("SDL_GetMouseFocus");
    return mouse_focus ? Window() : nullptr;
}

Uint32 SDL_GetMouseState(int* x, int* y) {
    Call("SDL_GetMouseState");
    if (x) *x = mouse_x;
    if (y) *y = mouse_y;
    return mouse_buttons;
}

SDL_GameController* SDL_GameControllerOpen(int joystick_index) {
    // The objects are single bytes, so sizeof is also their count: indices 0 to 15 can open.
    if (Call("SDL_GameControllerOpen", {double(joystick_index)}) || joystick_index < 0 ||
        joystick_index >= int(sizeof controller_objects))
        return nullptr;
    open_controllers.insert(joystick_index);
    return reinterpret_cast<SDL_GameController*>(&controller_objects[joystick_index]);
}

// The position within controller_objects is the device index, so the pointer must have come from
// SDL_GameControllerOpen. Opening device 3 gives the address of element 3, which leads back to 3
// here and to instance id 13.
static int DeviceIndex(const void* controller) {
    return int(static_cast<const char*>(controller) - controller_objects);
}

void SDL_GameControllerClose(SDL_GameController* controller) {
    Call("SDL_GameControllerClose", {double(DeviceIndex(controller))});
    const auto open = open_controllers.find(DeviceIndex(controller));
    // Erasing by iterator removes one entry; erasing by value would drop every open of that device
    // at once.
    if (open != open_controllers.end()) open_controllers.erase(open);
}

SDL_Joystick* SDL_GameControllerGetJoystick(SDL_GameController* controller) {
    // The same address serves as the joystick, so SDL_JoystickInstanceID can still work out the
    // index.
    return reinterpret_cast<SDL_Joystick*>(controller);
}

SDL_JoystickID SDL_JoystickInstanceID(SDL_Joystick* joystick) { return GAMEPAD_ID_BASE + DeviceIndex(joystick); }
