/*
 * Checks the message boxes for information, warnings and fatal errors, and the shared log in which
 * longer messages are composed. Boxes that return are read from the list the fake SDL records.
 * Fatal ones end the process, so they run in a child whose exit status and stderr text are
 * compared instead. The -nowarn cases also need a child, because that choice lasts as long as the
 * process.
 */
#include "platform/errors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "null_platform/fake_sdl.h"
#include "platform/args.h"

namespace {

const char kHint[] = "To disable these warnings use -nowarn command-line argument.";

class ErrorsTest : public testing::Test {
protected:
    void SetUp() override { fake_sdl::Reset(); }
};

TEST_F(ErrorsTest, EveryWarningIsFollowedByTheHint) {
    // Static storage keeps the argument pointers valid after the test returns. The unrelated
    // second argument shows that merely having arguments does not silence warnings.
    static char program[] = "obrisk";
    static char other[] = "-other";
    static char* argv[] = {program, other, nullptr};
    StoreArgs(2, argv);
    ShowWarning("first");
    ShowWarning("second");
    const std::vector<std::pair<uint32_t, std::string>> expected = {
        {SDL_MESSAGEBOX_WARNING, "first"},
        {SDL_MESSAGEBOX_INFORMATION, kHint},
        {SDL_MESSAGEBOX_WARNING, "second"},
        {SDL_MESSAGEBOX_INFORMATION, kHint},
    };
    ASSERT_EQ(fake_sdl::message_boxes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const fake_sdl::MessageBox& box = fake_sdl::message_boxes[i];
        EXPECT_EQ(box.flags, expected[i].first) << i;
        EXPECT_EQ(box.title, expected[i].first == SDL_MESSAGEBOX_WARNING ? "Obrisk - Warning" : "Obrisk - Info") << i;
        EXPECT_EQ(box.text, expected[i].second) << i;
    }
}

TEST_F(ErrorsTest, InfoIsOneBox) {
    ShowInfo("note");
    ASSERT_EQ(fake_sdl::message_boxes.size(), 1u);
    EXPECT_EQ(fake_sdl::message_boxes[0].flags, uint32_t(SDL_MESSAGEBOX_INFORMATION));
    EXPECT_EQ(fake_sdl::message_boxes[0].title, "Obrisk - Info");
    EXPECT_EQ(fake_sdl::message_boxes[0].text, "note");
}

// The second text is shorter on purpose: if clearing only moved the write position back, the tail
// of the first would show after it.
TEST_F(ErrorsTest, ALaterMessageCarriesNoneOfAnEarlierOne) {
    ClearMessageLog();
    message_log << "a much longer earlier message " << -42 << '!';
    EXPECT_EQ(message_log.str(), "a much longer earlier message -42!");
    ClearMessageLog();
    message_log << "short " << 7;
    EXPECT_EQ(message_log.str(), "short 7");
}

// The recorded boxes exist only in the child's memory, so this exit handler prints their flags to
// stderr, where the parent can compare them.
void PrintBoxKind() {
    for (const fake_sdl::MessageBox& box : fake_sdl::message_boxes)
        std::fprintf(stderr, "[kind %u]", unsigned(box.flags));
}

TEST(ErrorsDeathTest, RaiseErrorShowsAnErrorBoxAndExitsWithStatusOne) {
    auto raise = [](const char* text) {
        // Registered inside the child, so the parent's own exit prints nothing. The handler runs
        // during exit, which puts its output after the error text.
        std::atexit(PrintBoxKind);
        RaiseError(text);
    };
    const std::string kind = "[kind " + std::to_string(SDL_MESSAGEBOX_ERROR) + "]";
    EXPECT_EXIT(raise("Broken."), testing::ExitedWithCode(1), testing::StrEq("Obrisk - Error: Broken.\n" + kind));
    EXPECT_EXIT(raise(""), testing::ExitedWithCode(1), testing::StrEq("Obrisk - Error: \n" + kind));
}

TEST(ErrorsDeathTest, RaiseMessageLogRaisesTheComposedText) {
    auto raise = [] {
        ClearMessageLog();
        message_log << "Error at line " << 1174;
        RaiseMessageLog();
    };
    EXPECT_EXIT(raise(), testing::ExitedWithCode(1), testing::StrEq("Obrisk - Error: Error at line 1174\n"));
}

TEST(ErrorsDeathTest, RuntimeHandlersRaiseTheirMessages) {
    EXPECT_EXIT(OnTerminate(), testing::ExitedWithCode(1),
                testing::StrEq("Obrisk - Error: Abnormal termination. (Probably out of memory.)\n"));
    EXPECT_EXIT(OnUnexpected(), testing::ExitedWithCode(1), testing::StrEq("Obrisk - Error: Unexpected exception.\n"));
}

struct NowarnCase {
    std::vector<const char*> args;  // after the program name
    bool warned;
};

// Lets the test framework name the arguments when it reports a case.
void PrintTo(const NowarnCase& c, std::ostream* os) {
    *os << "arguments";
    for (const char* arg : c.args) *os << " " << arg;
}

class NowarnDeathTest : public testing::TestWithParam<NowarnCase> {};

// The -nowarn decision is taken once per process, so each case runs in a
// freshly started child.
TEST_P(NowarnDeathTest, DecidesWhetherWarningsShowButFatalBoxesAlwaysShow) {
    // The threadsafe style starts the test binary anew. A plain fork would inherit a decision
    // already taken by an earlier test in the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const NowarnCase& c = GetParam();
    auto run = [&c] {
        // Static, so the array outlives this lambda. Its address is taken only after the last
        // push_back, since growth can move the elements.
        static std::vector<char*> argv;
        static char program[] = "obrisk";
        argv.push_back(program);
        for (const char* arg : c.args) argv.push_back(const_cast<char*>(arg));
        argv.push_back(nullptr);
        // The count leaves out the closing null, as for main.
        StoreArgs(int(argv.size()) - 1, argv.data());
        ShowWarning("careful");
        RaiseError("fatal");
    };
    const std::string warning = std::string("Obrisk - Warning: careful\nObrisk - Info: ") + kHint + "\n";
    EXPECT_EXIT(run(), testing::ExitedWithCode(1),
                testing::StrEq((c.warned ? warning : "") + "Obrisk - Error: fatal\n"));
}

// The option counts at any position, but only as an exact match: other letter case, a longer word
// or a missing dash leaves warnings on.
INSTANTIATE_TEST_SUITE_P(Arguments, NowarnDeathTest,
                         testing::Values(NowarnCase{{}, true}, NowarnCase{{"-nowarn"}, false},
                                         NowarnCase{{"x", "y", "-nowarn"}, false}, NowarnCase{{"-NoWarn"}, true},
                                         NowarnCase{{"-nowarnx"}, true}, NowarnCase{{"nowarn"}, true}));

}  // namespace
