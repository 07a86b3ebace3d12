// The run-file reader: lines read back as the recorder writes them, a file
// cut off anywhere plays to its last whole line, and every file that is no
// run is refused with the file's name, the line and what is wrong.
#include <SDL_scancode.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>

#include "platform/run_file.h"
#include "tools/replay/recorded_run.h"

namespace {

// Checks each text in two directions: it must parse to the expected line, and a good line, once
// formatted and parsed again, must come back the same. The round trip ties the recorder's format
// to the reader's, so changing only one of them fails here.
TEST(RunLineTest, LinesReadBackAsWrittenAndMalformedOnesAreRejected) {
    struct LineCase {
        std::string text;
        RunLine line;
    };
    // The prefix has 7 characters, so this makes 127, the longest line accepted. The case with one
    // more x must be refused even though the excess is only comment.
    const std::string long_comment = "5 end #" + std::string(120, 'x');
    // Key names are case-sensitive and numeric scancodes run from 1 to 511. Frames have no sign
    // and stop at 99999999. Bytes outside ASCII pass in a comment but not in a key. Texts holding
    // a NUL are built with an explicit length, since they would otherwise end at it. In the last
    // case the junk starts beyond the length limit, so a reader that merely cut the line short
    // would accept it. The split literal keeps the f of "ft" from being read as part of the hex
    // escape.
    const LineCase cases[] = {
        {"12 down Left", {RUN_LINE_DOWN, 12, SDL_SCANCODE_LEFT}},
        {"0 up Space # comment", {RUN_LINE_UP, 0, SDL_SCANCODE_SPACE}},
        {"7 down 4", {RUN_LINE_DOWN, 7, SDL_SCANCODE_A}},
        {"99 played", {RUN_LINE_PLAYED, 99, 0}},
        {"2050 end", {RUN_LINE_END, 2050, 0}},
        {"99999999 end", {RUN_LINE_END, 99999999, 0}},
        {"   # only a comment", {RUN_LINE_BLANK, 0, 0}},
        {"", {RUN_LINE_BLANK, 0, 0}},
        {"5 down Left # caf\xc3\xa9", {RUN_LINE_DOWN, 5, SDL_SCANCODE_LEFT}},
        {"5\tdown\tLeft\r", {RUN_LINE_DOWN, 5, SDL_SCANCODE_LEFT}},
        {long_comment, {RUN_LINE_END, 5, 0}},
        {long_comment + "x", {RUN_LINE_BAD, 0, 0}},
        {"12 down 0", {RUN_LINE_BAD, 0, 0}},
        {"12 down 512", {RUN_LINE_BAD, 0, 0}},
        {"12 down left", {RUN_LINE_BAD, 0, 0}},
        {"12 down", {RUN_LINE_BAD, 0, 0}},
        {"12 down Left Right", {RUN_LINE_BAD, 0, 0}},
        {"12 end Left", {RUN_LINE_BAD, 0, 0}},
        {"-1 end", {RUN_LINE_BAD, 0, 0}},
        {"+1 end", {RUN_LINE_BAD, 0, 0}},
        {"100000000 end", {RUN_LINE_BAD, 0, 0}},
        {"x down Left", {RUN_LINE_BAD, 0, 0}},
        {"12x down Left", {RUN_LINE_BAD, 0, 0}},
        {"12 press Left", {RUN_LINE_BAD, 0, 0}},
        {std::string("5 down Left\0junk", 16), {RUN_LINE_BAD, 0, 0}},
        {std::string("5 down Left #\0", 14), {RUN_LINE_BAD, 0, 0}},
        {"000000000000005end", {RUN_LINE_BAD, 0, 0}},
        {"5 down Left\x7f", {RUN_LINE_BAD, 0, 0}},
        {"5 down L\xc3\xa9"
         "ft",
         {RUN_LINE_BAD, 0, 0}},
        {"5 down\vLeft", {RUN_LINE_BAD, 0, 0}},
        {"5 down Left" + std::string(120, ' ') + "junk", {RUN_LINE_BAD, 0, 0}},
    };
    for (const LineCase& c : cases) {
        const RunLine line = ParseRunLine(c.text.data(), c.text.size());
        EXPECT_EQ(line.kind, c.line.kind) << c.text;
        // A problem text is set exactly when the line is bad, so callers can rely on either sign.
        EXPECT_EQ(line.problem != nullptr, line.kind == RUN_LINE_BAD) << c.text;
        // For these two kinds the zeros in the table are only fillers: no frame or key is
        // compared, and there is no event to write back.
        if (line.kind == RUN_LINE_BAD || line.kind == RUN_LINE_BLANK) continue;
        EXPECT_EQ(line.frame, c.line.frame) << c.text;
        EXPECT_EQ(line.scancode, c.line.scancode) << c.text;
        char written[RUN_LINE_MAX];
        const int length = FormatRunLine(line, written);
        // The formatted length counts a final character that is not part of the line's content, so
        // it is left off before parsing.
        const RunLine again = ParseRunLine(written, size_t(length - 1));
        EXPECT_EQ(again.kind, line.kind) << written;
        EXPECT_EQ(again.frame, line.frame) << written;
        EXPECT_EQ(again.scancode, line.scancode) << written;
    }
}

// An array rather than a pointer, so that sizeof HEADER - 1 is the length of the text without its
// closing NUL.
const char HEADER[] = "# Recorded run: key events by frame number (obrisk -record).\n";

// Files that are no run: the message names the file, the line, the fault.
TEST(RunFileTest, FilesThatAreNoRunAreRefusedSayingWhereAndWhy) {
    struct BadCase {
        std::string text;
        std::string error;
    };
    // Lines count from 1. A file without any frame is reported at the line where the next one
    // would begin: three finished lines give 4, but a header cut before its line feed gives 1. The
    // thousand NUL bytes are also too long for a line, yet the NUL is what gets reported. An end
    // line must be the last entry and may not name a frame below one already seen.
    const BadCase cases[] = {
        {"", "a.run:1: the file ends before its first frame: there is no run to replay"},
        {"# a comment\n\n  # another\n", "a.run:4: the file ends before its first frame: there is no run to replay"},
        {HEADER, "a.run:2: the file ends before its first frame: there is no run to replay"},
        {"# Recorded run: key ev", "a.run:1: the file ends before its first frame: there is no run to replay"},
        {std::string(HEADER) + "4 down Left\n" + std::string("5 down Left\0junk\n", 17), "a.run:3: holds a NUL byte"},
        {"000000000000005end\n", "a.run:1: the frame is not a whole number from 0 to 99999999"},
        {"5 down Left" + std::string(200, ' ') + "junk\n", "a.run:1: longer than 127 characters"},
        {std::string(1000, '\0'), "a.run:1: holds a NUL byte"},
        {"5 down Left\n9 end\n12 down Right\n", "a.run:3: a line after the end line, which would never be replayed"},
        {"5 down Left\n9 end\n10 end\n", "a.run:3: a line after the end line, which would never be replayed"},
        {"5 down Left\n20 up Left\n9 end\n", "a.run:3: the run ends before frame 20, which a line above names"},
        {"5 down Lfet\n",
         "a.run:1: not a key: Left, Right, Up, Down, Z, Q, Tab, Return, Space or a scancode from 1 to 511"},
    };
    for (const BadCase& c : cases) {
        RecordedRun run;
        std::string error;
        EXPECT_FALSE(ParseRecordedRun(c.text.data(), c.text.size(), "a.run", run, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// A recording cut off anywhere, by a kill or a full disk: the whole lines
// are the run, up to the last frame they name.
TEST(RunFileTest, AFileCutAnywherePlaysToItsLastWholeLine) {
    const std::string whole =
        std::string(HEADER) + "3 down Right\n40 up Right\n49 played\n60 down 4\n99 played\n120 end\n";
    // The search starts just after the header, so this is the position behind "3 down Right\n". A
    // shorter text would hold no frame and be refused instead of played.
    const size_t first_line_end = whole.find('\n', sizeof HEADER - 1) + 1;
    for (size_t cut = first_line_end; cut <= whole.size(); ++cut) {
        const std::string text = whole.substr(0, cut);
        RecordedRun run;
        std::string error;
        ASSERT_TRUE(ParseRecordedRun(text.data(), text.size(), "a.run", run, error)) << text << error;
        // What the whole lines hold.
        std::istringstream lines(text.substr(sizeof HEADER - 1, text.rfind('\n') + 1 - (sizeof HEADER - 1)));
        size_t events = 0;
        int last_frame = -1;
        for (std::string line; std::getline(lines, line);) {
            // Lines with "played" count here as well: they carry no event but extend the run to
            // their frame.
            last_frame = std::atoi(line.c_str());
            events += line.find(" down ") != std::string::npos || line.find(" up ") != std::string::npos;
        }
        EXPECT_EQ(run.end_frame, last_frame) << text;
        EXPECT_EQ(run.events.size(), events) << text;
        // Only the full text is complete. Without its last line feed, "120 end" is still an
        // unfinished line, so the run stops at 99 and is marked as cut off.
        EXPECT_EQ(run.cut_off, cut < whole.size()) << text;
    }
}

// Files written on other systems: line feeds, carriage returns before them,
// or carriage returns alone all end lines.
TEST(RunFileTest, EveryKindOfLineEndReadsTheSameRun) {
    for (const char* end : {"\n", "\r\n", "\r"}) {
        const std::string text =
            std::string("# a run") + end + "3 down Right" + end + "40 up Right" + end + "99 end" + end;
        RecordedRun run;
        std::string error;
        ASSERT_TRUE(ParseRecordedRun(text.data(), text.size(), "a.run", run, error)) << error;
        EXPECT_EQ(run.end_frame, 99);
        // The end line has its own line end in all three forms, so none of them may look like a
        // cut file.
        EXPECT_FALSE(run.cut_off);
        ASSERT_EQ(run.events.size(), 2u);
        EXPECT_EQ(run.events[1].frame, 40);
    }
}

// A pipe is read as its writer sends it; one that nobody writes into is
// refused after a while instead of holding up the replay for good.
TEST(RunFileTest, AFifoIsReadFromItsWriterAndRefusedWithoutOne) {
    // Has to be a writable array, because mkdtemp replaces the X characters in place.
    char folder[] = "/tmp/obrisk-run-fifo-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/run";
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    RecordedRun run;
    std::string error;
    // Nothing has opened the pipe for writing yet, so this call must give up by itself; if it
    // waited for a writer, the test would hang.
    EXPECT_FALSE(ReadRecordedRun(path, run, error));
    EXPECT_EQ(error, path + ": cannot read: no program writes into this pipe");
    // Opening a FIFO for writing blocks until a reader opens it, so the writer needs a thread of
    // its own while this one reads. It uses path by reference, which stays valid because the
    // thread is joined before the test ends.
    std::thread writer([&path] {
        std::FILE* fifo = std::fopen(path.c_str(), "w");
        if (!fifo) return;
        std::fputs("5 down Left\n", fifo);
        // Sends the first line on its own, so the reader may get the run in pieces and has to read
        // on until the writer closes.
        std::fflush(fifo);
        std::fputs("9 end\n", fifo);
        std::fclose(fifo);
    });
    EXPECT_TRUE(ReadRecordedRun(path, run, error)) << error;
    writer.join();
    EXPECT_EQ(run.end_frame, 9);
    EXPECT_EQ(run.events.size(), 1u);
    // The pipe goes first, since rmdir removes only an empty folder.
    std::remove(path.c_str());
    rmdir(folder);
}

TEST(RunFileTest, FilesThatCannotBeReadAreRefusedByName) {
    struct FileCase {
        const char* path;
        const char* error;
    };
    // A directory can be opened but not read, hence the different wording from the missing file.
    // /dev/zero never ends, so the reader must stop at the first bad byte instead of waiting for
    // the end of the file. /dev/null reads as an empty file.
    const FileCase cases[] = {
        {"/nonexistent/a.run", "/nonexistent/a.run: cannot open: No such file or directory"},
        {"/tmp", "/tmp: cannot read: Is a directory"},
        {"/dev/zero", "/dev/zero:1: holds a NUL byte"},
        {"/dev/null", "/dev/null:1: the file ends before its first frame: there is no run to replay"},
    };
    for (const FileCase& c : cases) {
        RecordedRun run;
        std::string error;
        EXPECT_FALSE(ReadRecordedRun(c.path, run, error)) << c.path;
        EXPECT_EQ(error, c.error);
    }
}

TEST(RunFileTest, AFileLargerThanTheLimitIsRefused) {
    // The process id keeps test runs going on at the same time from sharing the file.
    const std::string path = "/tmp/obrisk-large-" + std::to_string(getpid()) + ".run";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    // One valid line followed by blank ones would make a playable run, so size is the only ground
    // for refusing this file.
    std::fputs("0 played\n", file);
    const std::string blank(1 << 20, '\n');
    // The comparison includes the limit itself, so one block more than fits is written and the
    // file is certain to exceed it.
    for (size_t written = 0; written <= RUN_FILE_MAX; written += blank.size()) std::fputs(blank.c_str(), file);
    std::fclose(file);
    RecordedRun run;
    std::string error;
    EXPECT_FALSE(ReadRecordedRun(path, run, error));
    // Removed before the message is checked; the expectation above does not end the test when it
    // fails, so the large file goes in either case.
    std::remove(path.c_str());
    EXPECT_EQ(error, path + ": larger than 64 MiB: not a recorded run");
}

}  // namespace
