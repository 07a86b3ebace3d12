/*
 * Stores fake library calls in one ordered log and lets its entries be compared and printed.
 */
#include "null_platform/fake_calls.h"

#include <cstring>

namespace fake_calls {

std::vector<Call> log;

Call::Call(const char* call_name, std::initializer_list<double> call_args) : name(call_name), arg_count(0), args{} {
    // Arguments past the sixth are dropped, so calls that differ only there compare equal.
    for (double arg : call_args)
        if (arg_count < MAX_ARGS) args[arg_count++] = arg;
}

bool operator==(const Call& a, const Call& b) {
    // Compares the text, as equal names may lie at different addresses. Only the pointer is kept,
    // so a name must outlive its entry.
    if (std::strcmp(a.name, b.name) != 0 || a.arg_count != b.arg_count) return false;
    for (int i = 0; i < a.arg_count; ++i)
        if (a.args[i] != b.args[i]) return false;
    return true;
}

bool operator!=(const Call& a, const Call& b) { return !(a == b); }

std::ostream& operator<<(std::ostream& out, const Call& call) {
    out << call.name << '(';
    for (int i = 0; i < call.arg_count; ++i) out << (i ? ", " : "") << call.args[i];
    return out << ')';
}

void Record(const char* name, std::initializer_list<double> args) { log.emplace_back(name, args); }

}  // namespace fake_calls
