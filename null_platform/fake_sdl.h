#pragma once
// Link-time fake of SDL 2 for the unit tests: scripted events, a fake clock,
// recorded calls, window and message-box state.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fake_sdl {

// Puts the SDL fake (recorded calls, events, clock, window size, mouse,
// failures) back to its start; fake_mix::Reset does the same for the mixer.
void Reset();

// Events handed out by the next run of SDL_PollEvent, in push order.
void PushKeyDown(int scancode, bool repeat = false);
void PushKeyUp(int scancode, bool repeat = false);
void PushQuit();
void PushWheel(int x, int y);
// Controller events. The fake's controller at device index i has instance
// id GAMEPAD_ID_BASE + i; SDL_GameControllerOpen fails for it when listed
// in `failing` as "SDL_GameControllerOpen".
constexpr int GAMEPAD_ID_BASE = 10;
void PushControllerAdded(int device_index);
void PushControllerRemoved(int instance_id);
void PushControllerButton(int instance_id, int button, bool down);
void PushControllerAxis(int instance_id, int axis, int value);
// Controllers opened and not closed, by device index; as in SDL, opening
// one twice takes two closes.
extern std::multiset<int> open_controllers;

// What SDL_GetWindowSize reports (768 x 512 at start).
void SetWindowSize(int w, int h);
// What SDL_GetMouseFocus (a window or none) and SDL_GetMouseState report.
void SetMouse(bool focus, int x, int y, uint32_t buttons);

// The millisecond clock SDL_GetTicks reads; SDL_Delay(ms) advances it by ms.
extern uint32_t ticks;
// Every SDL_Delay argument, in order.
extern std::vector<uint32_t> delays;

// Names of the SDL and SDL_mixer calls made, in order.
extern std::vector<std::string> calls;

struct MessageBox {
    uint32_t flags;
    std::string title;
    std::string text;
    SDL_Window* owner;
};
// Every SDL_ShowSimpleMessageBox call. The fake box always fails (-1).
extern std::vector<MessageBox> message_boxes;

// Names of calls that fail (return their error value), and paths that
// SDL_RWFromFile and Mix_LoadMUS cannot open.
extern std::set<std::string> failing;

// The scancode count SDL_GetKeyboardState reports (512 at start).
extern int keyboard_scancodes;

// Recorded arguments.
extern uint32_t init_flags;
extern std::string window_title;
extern int window_x, window_y, window_w, window_h;
extern uint32_t window_flags;
extern int min_w, min_h;
extern std::vector<std::pair<int, int>> gl_attributes;  // (attribute, value)
extern int swap_interval;
extern uint32_t fullscreen_flags;  // last SDL_SetWindowFullscreen flags
extern int cursor_toggle;          // last SDL_ShowCursor argument
extern bool window_grab;           // last SDL_SetWindowGrab flag
extern int swaps;                  // SDL_GL_SwapWindow calls
extern std::string rw_mode;        // last SDL_RWFromFile mode
// What SDL_GetCurrentVideoDriver names ("fake"; empty: null).
extern std::string video_driver;
// The variables set with SDL_setenv, by name.
extern std::map<std::string, std::string> environment;
// The size SDL_RWsize reports for a path's stream (4096 for paths not named).
extern std::map<std::string, long long> file_sizes;
extern int rw_closes;  // SDL_RWclose calls

// The window and context handles the fake hands out.
SDL_Window* Window();
SDL_GLContext Context();

// Index of the first call named `name` in `calls` after position `from`, -1 if none.
int CallIndex(const std::string& name, int from = 0);

}  // namespace fake_sdl
