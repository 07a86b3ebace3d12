#include "platform/recorder.h"

#include <cstdio>

#include "platform/errors.h"
#include "platform/exit_stack.h"
#include "platform/frame.h"
#include "platform/run_file.h"

// Half a second, so that with the frame in progress on top a kill loses
// less than a second of play.
constexpr int FLUSH_TICKS = 500;
// Plenty for a second of play; a fuller buffer is written out early.
constexpr int BUFFER_SIZE = 8192;

static std::FILE* record_file = nullptr;
static int recorded_frame = 0;  // the frame of the poll in progress
static int flushed_mark = 0;
static char buffer[BUFFER_SIZE];
static int buffered = 0;

static void WriteBuffer() {
    std::fwrite(buffer, 1, size_t(buffered), record_file);
    buffered = 0;
}

static void Append(RunLineKind kind, int frame, int scancode) {
    if (buffered > BUFFER_SIZE - RUN_LINE_MAX) WriteBuffer();
    buffered += FormatRunLine({kind, frame, scancode}, buffer + buffered);
}

// The last frame played is the one before the poll in progress.
static void FinishRecording() {
    Append(RUN_LINE_END, recorded_frame > 0 ? recorded_frame - 1 : 0, 0);
    WriteBuffer();
    std::fclose(record_file);
    record_file = nullptr;
}

void StartRecording(const char* path) {
    record_file = std::fopen(path, "w");
    if (!record_file) {
        ClearMessageLog();
        message_log << "Warning: can't create recording file " << path << ".";
        ShowWarning(message_log.str().c_str());
        return;
    }
    // Unbuffered: the recorder's own buffer goes out in one write.
    std::setvbuf(record_file, nullptr, _IONBF, 0);
    recorded_frame = 0;
    flushed_mark = last_mark;
    buffered = std::snprintf(buffer, BUFFER_SIZE, "# Recorded run: key events by frame number (obrisk -record).\n");
    WriteBuffer();
    AtExit(FinishRecording);
}

void RecordKey(bool down, int scancode) {
    if (record_file) Append(down ? RUN_LINE_DOWN : RUN_LINE_UP, recorded_frame, scancode);
}

void RecordFrameEnd() {
    if (!record_file) return;
    // A clock that went back (PaceFrame allows for it) flushes at once.
    if (last_mark - flushed_mark >= FLUSH_TICKS || last_mark < flushed_mark) {
        Append(RUN_LINE_PLAYED, recorded_frame, 0);
        WriteBuffer();
        flushed_mark = last_mark;
    }
    ++recorded_frame;
}
