#include "platform/recorder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/errors.h"
#include "platform/exit_stack.h"
#include "platform/frame.h"
#include "platform/os.h"
#include "platform/run_file.h"

// Half a second, so that with the frame in progress on top a kill loses
// less than a second of play.
constexpr int FLUSH_TICKS = 500;
// Plenty for a second of play; a fuller buffer is written out early.
constexpr int BUFFER_SIZE = 8192;

// How long the end of the run may wait for a pipe's reader to make room.
constexpr int FINISH_WAIT_MS = 1000;

static OsFile record_file = OS_NO_FILE;
static const char* record_path = nullptr;
static int recorded_frame = 0;  // the frame of the poll in progress
static int flushed_mark = 0;
static char buffer[BUFFER_SIZE];
static int buffered = 0;
static int poll_start = 0;  // where the lines of the poll in progress begin

static bool Recording() { return record_file != OS_NO_FILE; }

static void StopRecording() {
    OsClose(record_file);
    record_file = OS_NO_FILE;
}

// The recording ends on a write error, or when a pipe's reader has left the
// whole buffer and the pipe full: what the file holds stays a run that
// replays up to its last whole line, and a later write after a gap would
// not. `reason` 0 is the stalled reader.
static void ComposeStop(int reason) {
    ClearMessageLog();
    if (reason)
        message_log << "Warning: can't write recording file " << record_path << ": " << std::strerror(reason);
    else
        message_log << "Warning: the program reading recording file " << record_path << " stopped reading";
    message_log << ". The rest of the run is not recorded.";
}

// Writes out what the file takes of the buffer's first `count` bytes,
// waiting at most `wait_ms` on a full pipe, and keeps the rest. False when
// the recording had to end; then message_log says why.
static bool WriteBuffer(int count, int wait_ms, bool must_go) {
    const long written = OsWrite(record_file, buffer, size_t(count), wait_ms);
    if (written < 0 || (must_go && written < count)) {
        ComposeStop(written < 0 ? (errno ? errno : EIO) : 0);
        StopRecording();
        return false;
    }
    std::memmove(buffer, buffer + written, size_t(buffered - written));
    buffered -= int(written);
    poll_start = poll_start > written ? poll_start - int(written) : 0;
    return true;
}

// During play: one warning box, and the game plays on. What a full pipe
// does not take now stays in the buffer for the next write, unless it
// `must_go` to make room.
static void WriteOrWarn(int count, bool must_go = false) {
    if (!WriteBuffer(count, 0, must_go)) ShowWarning(message_log.str().c_str());
}

// While the program ends: a box would hold up the exit, so the warning
// goes to stderr.
static void WriteOrSay(int count) {
    if (!WriteBuffer(count, FINISH_WAIT_MS, true)) WriteMessageLine("Obrisk - Warning", message_log.str().c_str());
}

static void Append(RunLineKind kind, int frame, int scancode) {
    // A full buffer goes out up to the poll in progress, unless that poll
    // fills it alone.
    while (Recording() && buffered > BUFFER_SIZE - RUN_LINE_MAX)
        WriteOrWarn(poll_start > 0 ? poll_start : buffered, true);
    if (Recording()) buffered += FormatRunLine({kind, frame, scancode}, buffer + buffered);
}

// The last frame played is the one before the poll in progress, whose
// events are left out: no frame sees them.
static void FinishRecording() {
    if (!Recording()) return;
    buffered = poll_start;
    if (buffered > BUFFER_SIZE - RUN_LINE_MAX) WriteOrSay(buffered);
    if (!Recording()) return;
    buffered += FormatRunLine({RUN_LINE_END, recorded_frame > 0 ? recorded_frame - 1 : 0, 0}, buffer + buffered);
    WriteOrSay(buffered);
    if (Recording()) StopRecording();
}

static void WarnNotCreated(const char* path, OsCreateProblem problem) {
    const int reason = errno;
    ClearMessageLog();
    message_log << "Warning: ";
    switch (problem) {
    case OS_CREATE_IN_USE:
        message_log << "recording file " << path << " is being recorded into by another program.";
        break;
    case OS_CREATE_NOT_OURS:
        message_log << "won't record into " << path << ": it is not a recorded run, and recording would empty it.";
        break;
    case OS_CREATE_NO_READER:
        message_log << "can't create recording file " << path << ": it is a pipe that no program reads.";
        break;
    case OS_CREATE_FAILED:
        message_log << "can't create recording file " << path << ": " << std::strerror(reason ? reason : EIO) << '.';
        break;
    }
    message_log << " This run is not recorded.";
    ShowWarning(message_log.str().c_str());
}

void StartRecording(const char* path) {
    OsCreateProblem problem = OS_CREATE_FAILED;
    record_file = OsCreateOwnFile(path, RUN_HEADER_START, &problem);
    if (!Recording()) {
        WarnNotCreated(path, problem);
        return;
    }
    record_path = path;
    recorded_frame = 0;
    flushed_mark = last_mark;
    buffered = std::snprintf(buffer, BUFFER_SIZE, "%s (obrisk -record).\n", RUN_HEADER_START);
    poll_start = buffered;
    WriteOrWarn(buffered);
    if (Recording()) AtExit(FinishRecording);
}

void RecordKey(bool down, int scancode) {
    if (Recording()) Append(down ? RUN_LINE_DOWN : RUN_LINE_UP, recorded_frame, scancode);
}

void RecordFrameEnd() {
    if (!Recording()) return;
    // A clock that went back (PaceFrame allows for it) flushes at once.
    if (last_mark - flushed_mark >= FLUSH_TICKS || last_mark < flushed_mark) {
        Append(RUN_LINE_PLAYED, recorded_frame, 0);
        if (Recording()) WriteOrWarn(buffered);
        flushed_mark = last_mark;
    }
    ++recorded_frame;
    poll_start = buffered;
}
