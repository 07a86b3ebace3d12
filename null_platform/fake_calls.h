#pragma once
// The one call log that the SDL, SDL_mixer and GL fakes all write, so a test
// can check the order of calls across the three libraries, with the
// arguments that matter.
#include <initializer_list>
#include <ostream>
#include <vector>

namespace fake_calls {

constexpr int MAX_ARGS = 6;

// A call's name and its scalar arguments (enums, sizes, flags, colours),
// each as a double, which holds all of them exactly.
struct Call {
    Call(const char* name, std::initializer_list<double> args = {});
    const char* name;
    int arg_count;
    double args[MAX_ARGS];
};
bool operator==(const Call& a, const Call& b);
bool operator!=(const Call& a, const Call& b);
// "glViewport(0, 0, 768, 512)"
std::ostream& operator<<(std::ostream& out, const Call& call);

// Every call into a fake, in order. Each fake's Reset empties it.
extern std::vector<Call> log;

void Record(const char* name, std::initializer_list<double> args = {});

}  // namespace fake_calls
