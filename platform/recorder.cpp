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

static std::FILE* record_file = nullptr;
static const char* record_path = nullptr;
static int recorded_frame = 0;  // the frame of the poll in progress
static int flushed_mark = 0;
static char buffer[BUFFER_SIZE];
static int buffered = 0;
static int poll_start = 0;  // where the lines of the poll in progress begin

static void ComposeWriteError(int reason) {
    ClearMessageLog();
    message_log << "Warning: can't write recording file " << record_path << ": " << std::strerror(reason)
                << ". The rest of the run is not recorded.";
}

// Writes out the first `count` bytes of the buffer and keeps the rest. A
// write that fails ends the recording: what the file holds stays a run that
// replays up to its last whole line, and a later write after a gap would
// not. False then, with errno telling why.
static bool WriteBuffer(int count) {
    errno = 0;
    const bool written = std::fwrite(buffer, 1, size_t(count), record_file) == size_t(count);
    const int reason = errno ? errno : EIO;
    std::memmove(buffer, buffer + count, size_t(buffered - count));
    buffered -= count;
    poll_start = poll_start > count ? poll_start - count : 0;
    if (written) return true;
    std::fclose(record_file);
    record_file = nullptr;
    errno = reason;
    return false;
}

// During play: one warning box, and the game plays on.
static void WriteOrWarn(int count) {
    if (WriteBuffer(count)) return;
    ComposeWriteError(errno);
    ShowWarning(message_log.str().c_str());
}

// While the program ends: a box would hold up the exit, so the warning
// goes to stderr.
static void WriteOrSay(int count) {
    if (WriteBuffer(count)) return;
    ComposeWriteError(errno);
    WriteMessageLine("Obrisk - Warning", message_log.str().c_str());
}

static void Append(RunLineKind kind, int frame, int scancode) {
    // A full buffer goes out up to the poll in progress, unless that poll
    // fills it alone.
    if (buffered > BUFFER_SIZE - RUN_LINE_MAX) WriteOrWarn(poll_start > 0 ? poll_start : buffered);
    if (record_file) buffered += FormatRunLine({kind, frame, scancode}, buffer + buffered);
}

// The last frame played is the one before the poll in progress, whose
// events are left out: no frame sees them.
static void FinishRecording() {
    if (!record_file) return;
    buffered = poll_start;
    if (buffered > BUFFER_SIZE - RUN_LINE_MAX) WriteOrSay(buffered);
    if (!record_file) return;
    buffered += FormatRunLine({RUN_LINE_END, recorded_frame > 0 ? recorded_frame - 1 : 0, 0}, buffer + buffered);
    WriteOrSay(buffered);
    if (record_file) std::fclose(record_file);
    record_file = nullptr;
}

void StartRecording(const char* path) {
    bool in_use = false;
    record_file = OsCreateOwnFile(path, &in_use);
    if (!record_file) {
        ClearMessageLog();
        if (in_use)
            message_log << "Warning: recording file " << path
                        << " is being recorded into by another program. This run is not recorded.";
        else
            message_log << "Warning: can't create recording file " << path << ".";
        ShowWarning(message_log.str().c_str());
        return;
    }
    record_path = path;
    // Unbuffered: the recorder's own buffer goes out in one write.
    std::setvbuf(record_file, nullptr, _IONBF, 0);
    recorded_frame = 0;
    flushed_mark = last_mark;
    buffered = std::snprintf(buffer, BUFFER_SIZE, "# Recorded run: key events by frame number (obrisk -record).\n");
    poll_start = buffered;
    WriteOrWarn(buffered);
    if (record_file) AtExit(FinishRecording);
}

void RecordKey(bool down, int scancode) {
    if (record_file) Append(down ? RUN_LINE_DOWN : RUN_LINE_UP, recorded_frame, scancode);
}

void RecordFrameEnd() {
    if (!record_file) return;
    // A clock that went back (PaceFrame allows for it) flushes at once.
    if (last_mark - flushed_mark >= FLUSH_TICKS || last_mark < flushed_mark) {
        Append(RUN_LINE_PLAYED, recorded_frame, 0);
        if (record_file) WriteOrWarn(buffered);
        flushed_mark = last_mark;
    }
    ++recorded_frame;
    poll_start = buffered;
}
