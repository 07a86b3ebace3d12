/*
 * Checks the fatal error text that BuildShaderProgram gives when a GL object cannot be created, a
 * shader does not compile or the program does not link. Each case arms the fake GL's failures
 * inside a death test's child, builds a program there, and matches exit status 1 and the box's
 * text on stderr. Arming them in the child keeps the parent's fakes untouched.
 */
#include <string>

#include "render/graphics.h"
#include "tests/unit/render_fixture.h"

using render_fixture::ErrorBox;

// Each death test runs in a fresh process, so the program counter starts at
// 0 there whatever other tests built before.
class ShadersTest : public render_fixture::RenderTest {
protected:
    void SetUp() override {
        // The threadsafe style starts the test binary anew for each death test instead of only
        // forking, so it has to be set before the first EXPECT_EXIT.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        render_fixture::RenderTest::SetUp();
    }
};

TEST_F(ShadersTest, FailureReportsNameTheProgramAndCarryTheLogs) {
    struct Case {
        const char* name;
        int builds_before;  // successful builds in the same process first
        // Numbers count the shaders made in the process from 0, vertex before fragment, two to a
        // build. After one successful build the next pair is 2 and 3, so {3} fails the fragment
        // shader of program #1.
        std::set<int> failing_shaders;
        bool fail_link;
        std::map<int, std::string> logs;
        // A compile report prints both logs even if one shader failed, with <empty> for a shader
        // that has none here.
        std::string report;
    } cases[] = {
        {"fragment only, second program",
         1,
         {3},
         false,
         {{3, "0:9: bad"}},
         "Shader program #1\nFragment shader compilation failed.\n\n  Vertex log:\n<empty>\n"
         "  Fragment log:\n0:9: bad"},
        {"vertex only, with a fragment log anyway",
         0,
         {0},
         false,
         {{0, "V!"}, {1, "warning\n"}},
         "Shader program #0\nVertex shader compilation failed.\n\n  Vertex log:\nV!\n"
         "  Fragment log:\nwarning\n"},
        {"both shaders",
         0,
         {0, 1},
         false,
         {{0, "V"}, {1, "F"}},
         "Shader program #0\nVertex shader compilation failed.\nFragment shader compilation failed."
         "\n\n  Vertex log:\nV\n  Fragment log:\nF"},
        {"link with an empty log", 0, {}, true, {}, "Shader program #0\n Linking failed.\n\n  Log:\n<empty>"},
        {"link, third program", 2, {}, true, {}, "Shader program #2\n Linking failed."},
    };
    // The pattern need only match part of stderr, so a report may stop early, as the last case
    // does before its log.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(
            {
                for (int i = 0; i < c.builds_before; ++i) BuildShaderProgram("v", "f");
                fake_gl::failing_shaders = c.failing_shaders;
                fake_gl::fail_link = c.fail_link;
                fake_gl::shader_logs = c.logs;
                BuildShaderProgram("v", "f");
            },
            ::testing::ExitedWithCode(1), ErrorBox(c.report));
    }
}

// No shader is set to fail, so the text can reach the box only through the link report.
TEST_F(ShadersTest, LinkLogComesFromTheProgram) {
    EXPECT_EXIT(
        {
            fake_gl::fail_link = true;
            fake_gl::shader_log = "program says no";
            BuildShaderProgram("v", "f");
        },
        ::testing::ExitedWithCode(1), ErrorBox("Shader program #0\n Linking failed.\n\n  Log:\nprogram says no"));
}

TEST_F(ShadersTest, ObjectCreationFailures) {
    struct Case {
        const char* failing_call;
        const char* message;
    } cases[] = {
        {"glCreateProgram", "glCreateProgram() failed."},
        {"glCreateShader", "glCreateShader() failed."},
    };
    // These messages carry no program number and no log.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing_call);
        EXPECT_EXIT(
            {
                fake_gl::failing.insert(c.failing_call);
                BuildShaderProgram("v", "f");
            },
            ::testing::ExitedWithCode(1), ErrorBox(c.message));
    }
}
