/*
 * Checks the stack of functions that run at program exit: its order, its limit of 32 and its
 * behaviour when an entry itself fails. Each test runs in a child process whose entries print
 * their numbers, so the stderr text shows the order of execution.
 */
#include "platform/exit_stack.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <utility>

#include "platform/errors.h"

namespace {

// Exit functions take no argument, so the number to print is fixed in the type.
template <int N>
void Entry() {
    std::fprintf(stderr, "%d ", N);
}

template <int... N>
constexpr ExitFunction entries_of(int index, std::integer_sequence<int, N...>) {
    constexpr ExitFunction table[] = {Entry<N>...};
    return table[index];
}

// Builds 33 entries, one more than the stack holds.
ExitFunction EntryAt(int index) { return entries_of(index, std::make_integer_sequence<int, 33>()); }

// Pushes `count` entries that print their push index, then exits cleanly.
void PushAndExit(int count) {
    for (int i = 0; i < count; ++i) AtExit(EntryAt(i));
    ExitProgram();
}

std::string Countdown(int from) {
    std::string text;
    for (int i = from; i >= 0; --i) text += std::to_string(i) + " ";
    return text;
}

void RaiseInside() { RaiseError("inner failure"); }

TEST(ExitStackDeathTest, RunsAllThirtyTwoEntriesNewestFirst) {
    EXPECT_EXIT(PushAndExit(32), testing::ExitedWithCode(0), testing::StrEq(Countdown(31)));
}

TEST(ExitStackDeathTest, TheThirtyThirdEntryIsFatalAndTheStoredOnesRun) {
    EXPECT_EXIT(PushAndExit(33), testing::ExitedWithCode(1),
                testing::StrEq("Obrisk - Error: AtExit() stack overflow.\n" + Countdown(31)));
}

TEST(ExitStackDeathTest, EmptyStackExitsWithTheGivenStatus) {
    EXPECT_EXIT(ExitProgram(), testing::ExitedWithCode(0), testing::StrEq(""));
    EXPECT_EXIT(ExitProgram(1), testing::ExitedWithCode(1), testing::StrEq(""));
}

// Entry 2 prints, the middle one raises, and entry 0 still runs. The failing entry must leave the
// stack before it is called, or the nested exit would call it again. The status becomes 1.
TEST(ExitStackDeathTest, FatalErrorInsideAnEntryContinuesBelowItAndRunsNothingTwice) {
    auto run = [] {
        AtExit(Entry<0>);
        AtExit(RaiseInside);
        AtExit(Entry<2>);
        ExitProgram();
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(1), testing::StrEq("2 Obrisk - Error: inner failure\n0 "));
}

}  // namespace
