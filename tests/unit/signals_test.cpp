#include "platform/signals.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/event_pump.h"
#include "platform/errors.h"
#include "platform/exit_stack.h"
#include "tests/unit/platform_fixture.h"

namespace {

void Released() { std::fputs("released", stderr); }

// The platform at play, with the exit stack's one entry telling that it ran.
void Install() {
    static uint8_t keys[512];
    platform_fixture::ResetPlatform(keys);
    integer_scale = 1;
    AtExit(Released);
    if (!InstallSignalHandlers()) std::abort();
}

// Sends the signal from a child process, as `kill` from a shell would, and
// returns once it has arrived.
void SendFromAnotherProcess(int signal_number) {
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) {
        kill(parent, signal_number);
        _exit(0);
    }
    while (waitpid(child, nullptr, 0) == -1 && errno == EINTR) {}
}

// The main thread's event polls, one per frame.
[[noreturn]] void PollForever() {
    for (;;) {
        UpdateInput();
        usleep(1000);
    }
}

[[noreturn]] void WaitForever() {
    for (;;) pause();
}

std::string Reason(int signal_number) {
    switch (signal_number) {
    case SIGILL:
        return "Obrisk - Error: SIGILL: Illegal instruction.\n";
    case SIGFPE:
        return "Obrisk - Error: SIGFPE: Floating point error.\n";
    case SIGSEGV:
        return "Obrisk - Error: SIGSEGV: Segmentation violation.\n";
    case SIGBUS:
        return "Obrisk - Error: SIGBUS: Bus error.\n";
    default:
        return "Obrisk - Error: SIGABRT: Abnormal termination.\n";
    }
}

class QuitSignalDeathTest : public testing::TestWithParam<int> {};

// The handler only asks; the main thread exits cleanly at its next poll.
TEST_P(QuitSignalDeathTest, EndsCleanlyAtTheNextEventPoll) {
    auto deliver = [] {
        Install();
        std::raise(GetParam());
        std::fputs("returned ", stderr);
        UpdateInput();
    };
    EXPECT_EXIT(deliver(), testing::ExitedWithCode(0), testing::StrEq("returned released"));
}

// A main thread that never polls again is ended by the watchdog.
TEST_P(QuitSignalDeathTest, EndsWithStatusZeroWhenTheMainThreadIsStuck) {
    auto deliver = [] {
        Install();
        std::raise(GetParam());
        WaitForever();
    };
    EXPECT_EXIT(deliver(), testing::ExitedWithCode(0), testing::StrEq(""));
}

// The process is ending with status 1 already; only the box kept it waiting.
TEST_P(QuitSignalDeathTest, UnderAFatalErrorBoxEndsWithStatusOne) {
    auto deliver = [] {
        Install();
        ShowErrorBox("Can't load `texture`.");
        std::raise(GetParam());
        std::fputs("returned", stderr);
    };
    EXPECT_EXIT(deliver(), testing::ExitedWithCode(1), testing::StrEq(""));
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignalDeathTest, testing::Values(SIGINT, SIGTERM, SIGHUP));

// A call of start-up that blocks (here a read of a FIFO that nobody writes
// to, as a window system or an audio device that does not answer): the quit
// signal makes the call fail, and the failure then exits cleanly instead of
// as an error.
TEST(QuitSignalDeathTest, DuringStartupInterruptsABlockedCallAndExitsCleanly) {
    auto deliver = [] {
        char folder[] = "/tmp/obrisk-signals-XXXXXX";
        if (!mkdtemp(folder) || chdir(folder) != 0 || mkfifo("stuck", 0600) != 0) std::abort();
        Install();
        const pid_t parent = getpid();
        if (fork() == 0) {
            // Again and again, in case the first one came before the read.
            for (;;) {
                usleep(100000);
                kill(parent, SIGTERM);
            }
        }
        const int fifo = open("stuck", O_RDWR);
        char byte;
        if (fifo < 0 || read(fifo, &byte, 1) < 0) RaiseError("The read failed.");
        std::fputs("read", stderr);
    };
    EXPECT_EXIT(deliver(), testing::ExitedWithCode(0), testing::StrEq("released"));
}

class FatalSignalDeathTest : public testing::TestWithParam<int> {};

// Sent from outside, the signal broke nothing: play goes on until the next
// poll, which shows the box (here the fake fails and stays silent, the reason
// being on stderr already) and runs the exit stack.
TEST_P(FatalSignalDeathTest, SentByAnotherProcessEndsThroughTheBoxAtTheNextPoll) {
    auto deliver = [] {
        Install();
        SendFromAnotherProcess(GetParam());
        std::fputs("returned ", stderr);
        UpdateInput();
    };
    EXPECT_EXIT(deliver(), testing::ExitedWithCode(1), testing::StrEq(Reason(GetParam()) + "returned released"));
}

// A real fault of the main thread: it cannot go on, nor run the clean-up.
TEST_P(FatalSignalDeathTest, RaisedOnTheMainThreadEndsAtOnce) {
    auto deliver = [] {
        Install();
        std::raise(GetParam());
        std::fputs("returned", stderr);
    };
    EXPECT_EXIT(deliver(), testing::ExitedWithCode(1), testing::StrEq(Reason(GetParam())));
}

// A real fault of another thread (the mixer's, say): that thread stops there
// and the main thread shows the box and cleans up.
TEST_P(FatalSignalDeathTest, RaisedOnAnotherThreadEndsThroughTheMainThread) {
    auto deliver = [] {
        Install();
        std::thread([] { std::raise(GetParam()); }).detach();
        PollForever();
    };
    EXPECT_EXIT(deliver(), testing::ExitedWithCode(1), testing::StrEq(Reason(GetParam()) + "released"));
}

// A main thread that never gets to its poll is ended by the watchdog.
TEST_P(FatalSignalDeathTest, EndsWithStatusOneWhenTheMainThreadIsStuck) {
    auto deliver = [] {
        Install();
        SendFromAnotherProcess(GetParam());
        WaitForever();
    };
    EXPECT_EXIT(deliver(), testing::ExitedWithCode(1), testing::StrEq(Reason(GetParam())));
}

// A second crash, in the clean-up or another thread, ends the process at once.
TEST_P(FatalSignalDeathTest, ASecondOneEndsAtOnce) {
    auto deliver = [] {
        Install();
        SendFromAnotherProcess(SIGSEGV);
        SendFromAnotherProcess(GetParam());
        std::fputs("returned", stderr);
    };
    EXPECT_EXIT(deliver(), testing::ExitedWithCode(1), testing::StrEq(Reason(SIGSEGV) + Reason(GetParam())));
}

// A child process (the message box's helper) inherits the handlers but dies
// of the signal as if unhandled, without reporting for us.
TEST_P(FatalSignalDeathTest, InAChildProcessIsNotReported) {
    auto deliver = [] {
        Install();
        const pid_t child = fork();
        if (child == 0) {
            std::raise(GetParam());
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        std::exit(WIFSIGNALED(status) && WTERMSIG(status) == GetParam() ? 3 : 4);
    };
    EXPECT_EXIT(deliver(), testing::ExitedWithCode(3), testing::StrEq(""));
}

INSTANTIATE_TEST_SUITE_P(Signals, FatalSignalDeathTest, testing::Values(SIGILL, SIGFPE, SIGSEGV, SIGABRT, SIGBUS));

// A reader that has gone, or the file-size limit: the write fails, and the
// program lives on to say so.
TEST(SignalHandlerDeathTest, AClosedPipeOrAFullFileSizeLimitIsAWriteError) {
    auto write_to_closed_pipe = [] {
        Install();
        int ends[2];
        if (pipe(ends) != 0) std::exit(5);
        close(ends[0]);
        const bool failed = write(ends[1], "x", 1) < 0 && errno == EPIPE;
        std::exit(failed ? 3 : 4);
    };
    EXPECT_EXIT(write_to_closed_pipe(), testing::ExitedWithCode(3), testing::StrEq(""));
    auto write_past_limit = [] {
        Install();
        const rlimit limit = {0, 0};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::FILE* file = std::tmpfile();
        const bool failed = file && write(fileno(file), "x", 1) < 0 && errno == EFBIG;
        std::exit(failed ? 3 : 4);
    };
    EXPECT_EXIT(write_past_limit(), testing::ExitedWithCode(3), testing::StrEq(""));
}

TEST(SignalHandlerDeathTest, AnyOtherNumberIsAnUnknownSignal) {
    auto deliver = [] {
        Install();
        OnCrashSignal(SIGUSR1, false);
    };
    EXPECT_EXIT(deliver(), testing::ExitedWithCode(1), testing::StrEq("Obrisk - Error: Unknown signal.\n"));
}

}  // namespace
