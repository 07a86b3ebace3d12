/*
 * Tests the argument queries by storing made-up command lines and asking for counts, positions and
 * matches. Store stands in for main's arguments, and each test calls it before its queries. The
 * search cases are a table run through one parameterised test, and the fatal queries run as death
 * tests.
 */
#include "platform/args.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Stores `args` (program name first) as main's arguments.
class ArgsTest : public testing::Test {
protected:
    // Builds the array as main gets it, with a closing null that the count leaves out. It is a
    // member so that it still exists when the test queries it after this returns.
    void Store(std::vector<const char*> args) {
        argv_.clear();
        for (const char* arg : args) argv_.push_back(const_cast<char*>(arg));
        argv_.push_back(nullptr);
        StoreArgs(int(args.size()), argv_.data());
    }
    std::vector<char*> argv_;
};

TEST_F(ArgsTest, CountAndIndexSkipTheProgramName) {
    Store({"obrisk", "a", "b"});
    EXPECT_STREQ(ExeName(), "obrisk");
    EXPECT_EQ(ArgCount(), 2);
    EXPECT_STREQ(ArgAt(0), "a");
    EXPECT_STREQ(ArgAt(1), "b");
    // With no program name either, the count must be 0 and not -1.
    Store({});
    EXPECT_EQ(ArgCount(), 0);
}

struct FindCase {
    std::vector<const char*> args;
    const char* text;
    bool prefix;
    bool found;
    int index;  // LastFoundArg afterwards (5 when left unchanged)
};

// GoogleTest finds this by its argument's type and uses it to describe a failing case.
void PrintTo(const FindCase& c, std::ostream* os) {
    *os << "\"" << c.text << "\"" << (c.prefix ? " as prefix" : "") << " in";
    for (const char* arg : c.args) *os << " " << arg;
}

class FindArgTest : public ArgsTest, public testing::WithParamInterface<FindCase> {};

TEST_P(FindArgTest, FindsTheFirstMatchAfterTheProgramName) {
    const FindCase& c = GetParam();
    // Sets the last found index to 5 first. No case below finds anything at 5, so a 5 afterwards
    // shows that a failed search left it alone.
    Store({"obrisk", "0", "1", "2", "3", "4", "5"});
    ASSERT_TRUE(FindArg("5"));
    ASSERT_EQ(LastFoundArg(), 5);
    Store(c.args);
    EXPECT_EQ(c.prefix ? FindArgPrefix(c.text) : FindArg(c.text), c.found);
    EXPECT_EQ(LastFoundArg(), c.index);
}

// Indexes leave out the program name: in "obrisk x -nowarn -nowarn" the first match is 1. An empty
// prefix matches any argument, but still finds nothing when there are none.
INSTANTIATE_TEST_SUITE_P(Cases, FindArgTest,
                         testing::Values(FindCase{{"obrisk", "-nowarn"}, "-nowarn", false, true, 0},
                                         FindCase{{"obrisk", "x", "-nowarn", "-nowarn"}, "-nowarn", false, true, 1},
                                         FindCase{{"obrisk", "-nowarnx"}, "-nowarn", false, false, 5},
                                         FindCase{{"obrisk", "-nowarnx"}, "-nowarn", true, true, 0},
                                         FindCase{{"obrisk", "-NOWARN"}, "-nowarn", false, false, 5},
                                         FindCase{{"obrisk", "-now"}, "-nowarn", true, false, 5},
                                         FindCase{{"obrisk"}, "obrisk", false, false, 5},
                                         FindCase{{"obrisk", "a", "b"}, "", true, true, 0},
                                         FindCase{{"obrisk"}, "", true, false, 5}, FindCase{{}, "", true, false, 5}));

using ArgsDeathTest = ArgsTest;

// Each query runs in a child process, since it ends the program. StrEq compares all of the error
// output. An index equal to the count is already outside: with one argument, 1 fails.
TEST_F(ArgsDeathTest, QueriesOutsideTheArgumentsAreFatal) {
    Store({"obrisk"});
    EXPECT_EXIT(ArgAt(0), testing::ExitedWithCode(1),
                testing::StrEq("Obrisk - Error: Main() argument index out of range.\n"));
    Store({"obrisk", "a"});
    EXPECT_EXIT(ArgAt(1), testing::ExitedWithCode(1),
                testing::StrEq("Obrisk - Error: Main() argument index out of range.\n"));
    Store({});
    EXPECT_EXIT(ArgAt(0), testing::ExitedWithCode(1),
                testing::StrEq("Obrisk - Error: Main() argument index out of range.\n"));
    EXPECT_EXIT(ExeName(), testing::ExitedWithCode(1),
                testing::StrEq("Obrisk - Error: Can't get executable name: argc == 0.\n"));
}

}  // namespace
