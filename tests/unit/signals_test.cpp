#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

#include "platform/exit_stack.h"
#include "platform/input_update.h"
#include "platform/signals.h"

namespace {

void Released() { std::fputs("released", stderr); }

struct SignalCase {
    int signal_number;
    int status;
    const char* output;  // the error box text, then what the exit stack printed
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << "signal " << c.signal_number; }

class SignalDeathTest : public testing::TestWithParam<SignalCase> {};

// A crash signal is fatal at once; a quit request returns from the handler
// and ends the process at the next event poll.
TEST_P(SignalDeathTest, HandlerEndsTheProcessThroughTheExitStack) {
    const SignalCase& c = GetParam();
    auto deliver = [&c] {
        AtExit(Released);
        ASSERT_EQ(InstallSignalHandlers(), 6);
        std::raise(c.signal_number);
        std::fputs("returned ", stderr);
        UpdateInput();
    };
    EXPECT_EXIT(deliver(), testing::ExitedWithCode(c.status), testing::StrEq(c.output));
}

INSTANTIATE_TEST_SUITE_P(
    Signals, SignalDeathTest,
    testing::Values(SignalCase{SIGINT, 0, "returned released"}, SignalCase{SIGTERM, 0, "returned released"},
                    SignalCase{SIGILL, 1, "Obrisk - Error: SIGILL: Illegal instruction.\nreleased"},
                    SignalCase{SIGFPE, 1, "Obrisk - Error: SIGFPE: Floating point error.\nreleased"},
                    SignalCase{SIGSEGV, 1, "Obrisk - Error: SIGSEGV: Segmentation violation.\nreleased"},
                    SignalCase{SIGABRT, 1, "Obrisk - Error: SIGABRT: Abnormal termination.\nreleased"}));

TEST(SignalHandlerDeathTest, AnyOtherNumberIsAnUnknownSignal) {
    EXPECT_EXIT(SignalHandler(SIGUSR1), testing::ExitedWithCode(1), testing::StrEq("Obrisk - Error: Unknown signal.\n"));
}

}  // namespace
