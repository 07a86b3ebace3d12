// The operating-system back-end for Windows. A fault reaches the process's
// unhandled-exception filter, abort() the C runtime's SIGABRT; the console's
// Ctrl+C, Ctrl+Break and close, and the end of the session, quit. A program
// of the GUI subsystem has no error output of its own: every message also
// goes to %LOCALAPPDATA%\Veilhop\messages.txt, with its time.
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/os.h"

// The message file's path, worked out at start-up, so that writing needs
// no more than opening it.
static wchar_t messages_folder[MAX_PATH];
static wchar_t messages_path[MAX_PATH];

static void FindMessagesFile() {
    wchar_t base[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"LOCALAPPDATA", base, MAX_PATH);
    if (length == 0 || length >= MAX_PATH - 32) return;
    std::swprintf(messages_folder, MAX_PATH, L"%ls\\Veilhop", base);
    std::swprintf(messages_path, MAX_PATH, L"%ls\\messages.txt", messages_folder);
}

static void WriteAll(HANDLE file, const char* text, DWORD size) {
    DWORD written = 0;
    WriteFile(file, text, size, &written, nullptr);
}

// The pieces as one line in `line`, ending in CR LF if they end in a line
// break, also when the text was cut to fit: the message file is read with
// Notepad, and the next line must not join a long one.
static size_t JoinLine(const char* const* pieces, int count, char* line, size_t capacity) {
    size_t size = 0;
    for (int i = 0; i < count; ++i) {
        const size_t piece = std::strlen(pieces[i]);
        const size_t room = capacity - 2 - size;
        std::memcpy(line + size, pieces[i], piece < room ? piece : room);
        size += piece < room ? piece : room;
    }
    const char* last = count > 0 ? pieces[count - 1] : "";
    const size_t last_size = std::strlen(last);
    if (last_size > 0 && last[last_size - 1] == '\n') {
        if (line[size - 1] == '\n') --size;
        line[size++] = '\r';
        line[size++] = '\n';
    }
    return size;
}

void OsWriteError(const char* const* pieces, int count) {
    char line[1024];
    const size_t size = JoinLine(pieces, count, line, sizeof line);
    const HANDLE error_output = GetStdHandle(STD_ERROR_HANDLE);
    if (error_output && error_output != INVALID_HANDLE_VALUE) WriteAll(error_output, line, DWORD(size));
}

// "2026-12-21 21:30:05 ", the local time, into `out` (20 characters).
static void WriteLocalTime(char* out) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    const int fields[] = {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
    const char after[] = "-- :: ";
    char* at = out;
    for (int i = 0; i < 6; ++i) {
        const int digits = i == 0 ? 4 : 2;
        for (int d = digits - 1, value = fields[i]; d >= 0; --d, value /= 10) at[d] = char('0' + value % 10);
        at += digits;
        *at++ = after[i];
    }
}

void OsKeepMessage(const char* const* pieces, int count) {
    if (!messages_path[0]) return;
    char line[1024];
    WriteLocalTime(line);
    const size_t size = 20 + JoinLine(pieces, count, line + 20, sizeof line - 20);
    CreateDirectoryW(messages_folder, nullptr);
    const HANDLE file = CreateFileW(messages_path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    WriteAll(file, line, DWORD(size));
    CloseHandle(file);
}

// No launcher asks first, and a PC without a working sound device is still
// one to play on.
bool OsPlaysOnWithoutAudioDevice() { return true; }

// The game's files lie beside the program, wherever the zip was unpacked;
// a shortcut or another folder's command line may start it elsewhere.
void OsEnterProgramFolder() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return;
    wchar_t* last_separator = std::wcsrchr(path, L'\\');
    if (!last_separator) return;
    *last_separator = L'\0';
    SetCurrentDirectoryW(path);
}

// Names are UTF-8 inside the program and UTF-16 for the system: the wide
// functions take any letters, where the ANSI ones know only a code page's.
static std::wstring Wide(const char* text) {
    const int count = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    if (count <= 0) return std::wstring();
    std::wstring wide(size_t(count), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, &wide[0], count);
    wide.resize(size_t(count - 1));
    return wide;
}

static std::string Utf8(const wchar_t* text) {
    const int count = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (count <= 0) return std::string();
    std::string utf8(size_t(count), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, &utf8[0], count, nullptr, nullptr);
    utf8.resize(size_t(count - 1));
    return utf8;
}

// main's arguments are in the ANSI code page, which cannot hold every name:
// they are read again from the wide command line, once.
void OsUtf8Arguments(int* argc, char*** argv) {
    static std::vector<std::string> arguments;
    static std::vector<char*> pointers;
    if (pointers.empty()) {
        int count = 0;
        wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
        if (!wide) return;
        for (int i = 0; i < count; ++i) arguments.push_back(Utf8(wide[i]));
        LocalFree(wide);
        for (std::string& argument : arguments) pointers.push_back(&argument[0]);
        pointers.push_back(nullptr);
    }
    *argc = int(pointers.size()) - 1;
    *argv = pointers.data();
}

std::string OsPathFromStartFolder(const char* path) {
    const std::wstring wide = Wide(path);
    const DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (wide.empty() || length == 0) return path;
    std::wstring full(length, L'\0');
    const DWORD written = GetFullPathNameW(wide.c_str(), length, &full[0], nullptr);
    if (written == 0 || written >= length) return path;
    full.resize(written);
    return Utf8(full.c_str());
}

static int ErrnoOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_PIPE_BUSY:
        return EBUSY;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
        return EPIPE;
    default:
        return EIO;
    }
}

// A disk file, or null with errno set. A pipe or a device (CON, COM1) is
// not opened; neither is a folder.
static HANDLE OpenDiskFileToRead(const char* path) {
    const HANDLE handle = CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        errno = ErrnoOf(GetLastError());
        return nullptr;
    }
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        errno = EINVAL;
        return nullptr;
    }
    return handle;
}

static std::FILE* StreamOf(HANDLE handle, int flags, const char* mode) {
    const int fd = _open_osfhandle(intptr_t(handle), flags);
    if (fd < 0) {
        CloseHandle(handle);
        return nullptr;
    }
    std::FILE* file = _fdopen(fd, mode);
    if (!file) _close(fd);
    return file;
}

std::FILE* OsOpenToRead(const char* path) {
    const HANDLE handle = OpenDiskFileToRead(path);
    return handle ? StreamOf(handle, _O_RDONLY | _O_BINARY, "rb") : nullptr;
}

bool OsIsPipeOrDevice(const char* path) {
    const HANDLE handle = CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    const bool disk = GetFileType(handle) == FILE_TYPE_DISK;
    CloseHandle(handle);
    return !disk;
}

std::FILE* OsOpenToWrite(const char* path) { return _wfopen(Wide(path).c_str(), L"wb"); }

static std::string reason_text;

static const char* Reason(const char* what, const char* why) {
    reason_text = std::string(what) + ": " + why;
    return reason_text.c_str();
}

// A pipe's text as it comes, each piece within OS_PIPE_WAIT_MS, until its
// writer closes it.
static const char* ReadPipe(HANDLE pipe, size_t limit, std::string& text) {
    char chunk[65536];
    DWORD waited = 0;
    while (text.size() <= limit) {
        DWORD waiting = 0;
        if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &waiting, nullptr)) {
            const DWORD error = GetLastError();
            return error == ERROR_BROKEN_PIPE ? nullptr : Reason("cannot read", std::strerror(ErrnoOf(error)));
        }
        if (waiting == 0) {
            if (waited >= DWORD(OS_PIPE_WAIT_MS))
                return Reason("cannot read",
                              text.empty() ? "no program writes into this pipe" : "it stopped sending before its end");
            Sleep(10);
            waited += 10;
            continue;
        }
        waited = 0;
        DWORD got = 0;
        if (!ReadFile(pipe, chunk, waiting < sizeof chunk ? waiting : DWORD(sizeof chunk), &got, nullptr))
            return Reason("cannot read", std::strerror(ErrnoOf(GetLastError())));
        text.append(chunk, got);
    }
    return nullptr;
}

const char* OsReadWholeFile(const char* path, size_t limit, std::string& text) {
    text.clear();
    const HANDLE handle = CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return Reason("cannot open", std::strerror(ErrnoOf(GetLastError())));
    const char* problem = nullptr;
    const DWORD type = GetFileType(handle);
    if (type == FILE_TYPE_PIPE) {
        problem = ReadPipe(handle, limit, text);
    } else if (type != FILE_TYPE_DISK) {
        problem = Reason("cannot open", "a device, not a file");
    } else {
        char chunk[65536];
        DWORD got = 0;
        while (text.size() <= limit) {
            if (!ReadFile(handle, chunk, sizeof chunk, &got, nullptr)) {
                problem = Reason("cannot read", std::strerror(ErrnoOf(GetLastError())));
                break;
            }
            if (got == 0) break;
            text.append(chunk, got);
        }
    }
    CloseHandle(handle);
    return problem;
}

// Whether the disk file open for writing as `written` may be emptied: it is
// empty, or its first bytes are `own_start`. Read through a handle of its
// own, checked to be the same file.
static bool MayEmpty(const char* path, HANDLE written, const char* own_start) {
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(written, &size)) return false;
    if (size.QuadPart == 0) return true;
    const HANDLE reader = OpenDiskFileToRead(path);
    if (!reader) return false;
    BY_HANDLE_FILE_INFORMATION mine = {}, theirs = {};
    const DWORD length = DWORD(std::strlen(own_start));
    std::string start(length, '\0');
    DWORD got = 0;
    const bool same = GetFileInformationByHandle(written, &mine) && GetFileInformationByHandle(reader, &theirs) &&
                      mine.dwVolumeSerialNumber == theirs.dwVolumeSerialNumber &&
                      mine.nFileIndexHigh == theirs.nFileIndexHigh && mine.nFileIndexLow == theirs.nFileIndexLow;
    const bool ours = same && ReadFile(reader, &start[0], length, &got, nullptr) && got == length && start == own_start;
    CloseHandle(reader);
    return ours;
}

// Shared for reading only, so another process that asks to write the file
// meets a sharing violation while this one holds it.
OsFile OsCreateOwnFile(const char* path, const char* own_start, OsCreateProblem* problem) {
    *problem = OS_CREATE_FAILED;
    const HANDLE handle = CreateFileW(Wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD reason = GetLastError();
        if (reason == ERROR_SHARING_VIOLATION || reason == ERROR_LOCK_VIOLATION) *problem = OS_CREATE_IN_USE;
        errno = ErrnoOf(reason);
        return OS_NO_FILE;
    }
    const DWORD type = GetFileType(handle);
    if (type == FILE_TYPE_PIPE) {
        // Writes into a full pipe return at once instead of holding up play.
        DWORD mode = PIPE_READMODE_BYTE | PIPE_NOWAIT;
        SetNamedPipeHandleState(handle, &mode, nullptr, nullptr);
    }
    if (type != FILE_TYPE_DISK) return OsFile(handle);
    // Emptied only once it is ours, and only if it is a recording.
    if (!MayEmpty(path, handle, own_start)) {
        CloseHandle(handle);
        *problem = OS_CREATE_NOT_OURS;
        return OS_NO_FILE;
    }
    if (!SetEndOfFile(handle)) {
        errno = ErrnoOf(GetLastError());
        CloseHandle(handle);
        return OS_NO_FILE;
    }
    return OsFile(handle);
}

long OsWrite(OsFile file, const char* data, size_t size, int wait_ms) {
    size_t done = 0;
    int waited = 0;
    while (done < size) {
        DWORD written = 0;
        if (!WriteFile(HANDLE(file), data + done, DWORD(size - done), &written, nullptr)) {
            errno = ErrnoOf(GetLastError());
            return -1;
        }
        done += written;
        if (written > 0) continue;
        // A full pipe that does not wait takes nothing.
        if (waited >= wait_ms) break;
        Sleep(10);
        waited += 10;
    }
    return long(done);
}

void OsClose(OsFile file) { CloseHandle(HANDLE(file)); }

static OsQuitHandler quit_handler = nullptr;
static OsCrashHandler crash_handler = nullptr;
static DWORD main_thread = 0;

bool OsOnMainThread() { return GetCurrentThreadId() == main_thread; }

// A thread takes a critical section again that it holds already, so the
// box's and the exit stack's locks do not block the thread that faulted.
bool OsFaultedThreadMayReport() { return true; }

static int SignalOfException(DWORD code) {
    switch (code) {
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_PRIV_INSTRUCTION:
        return SIGILL;
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_INT_OVERFLOW:
    case EXCEPTION_FLT_DIVIDE_BY_ZERO:
    case EXCEPTION_FLT_INVALID_OPERATION:
    case EXCEPTION_FLT_OVERFLOW:
    case EXCEPTION_FLT_UNDERFLOW:
    case EXCEPTION_FLT_INEXACT_RESULT:
    case EXCEPTION_FLT_DENORMAL_OPERAND:
    case EXCEPTION_FLT_STACK_CHECK:
        return SIGFPE;
    default:
        return SIGSEGV;
    }
}

// Runs on the thread that faulted, for an exception nothing else handled.
static LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS* exception) {
    const DWORD code = exception->ExceptionRecord->ExceptionCode;
    if (code == EXCEPTION_STACK_OVERFLOW) {
        // With its stack used up, the thread can write the reason but not
        // show the box: told the signal came from outside, the handler
        // returns after writing instead of going on to the box.
        crash_handler(SIGSEGV, true);
        OsExitNow(1);
    }
    crash_handler(SignalOfException(code), false);
    OsExitNow(1);
}

// The C runtime's signals: abort() raises SIGABRT, and raise() any of them.
static void OnRuntimeSignal(int signal_number) {
    if (signal_number == SIGTERM || signal_number == SIGINT || signal_number == SIGBREAK) {
        quit_handler();
        return;
    }
    crash_handler(signal_number, false);
}

// Runs on a thread of its own, for the console the program has or joined.
// Ctrl+C and Ctrl+Break only ask; the other
// events end the process when this returns, so it waits for the main thread
// to exit (or the watchdog to end the process).
static BOOL WINAPI OnConsoleEvent(DWORD event) {
    quit_handler();
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) return TRUE;
    OsWaitForever();
}

// The end of the session reaches the program's top-level windows; a hidden
// one of its own, on a thread of its own, hears it whatever SDL's window
// does. The session ends when the answer to WM_ENDSESSION returns, so it
// returns only after the main thread has exited.
static LRESULT CALLBACK SessionWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_ENDSESSION && wparam) {
        quit_handler();
        OsWaitForever();
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

static DWORD WINAPI SessionThread(void*) {
    WNDCLASSW session_class = {};
    session_class.lpfnWndProc = SessionWindowProc;
    session_class.hInstance = GetModuleHandleW(nullptr);
    session_class.lpszClassName = L"VeilhopSession";
    if (!RegisterClassW(&session_class)) return 1;
    if (!CreateWindowW(L"VeilhopSession", L"", 0, 0, 0, 0, 0, nullptr, nullptr, session_class.hInstance, nullptr))
        return 1;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}

// Started from a command prompt, the program joins its console: messages
// show there too, and Ctrl+C there quits. Started otherwise it opens none.
static void JoinParentConsole() {
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
    const HANDLE error_output = GetStdHandle(STD_ERROR_HANDLE);
    if (error_output && error_output != INVALID_HANDLE_VALUE) return;
    SetStdHandle(STD_ERROR_HANDLE, CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                               OPEN_EXISTING, 0, nullptr));
}

bool OsHookSignals(OsQuitHandler on_quit, OsCrashHandler on_crash) {
    quit_handler = on_quit;
    crash_handler = on_crash;
    main_thread = GetCurrentThreadId();
    FindMessagesFile();
    JoinParentConsole();
    // abort() and assert() would show a box of the runtime's own first.
    _set_error_mode(_OUT_TO_STDERR);
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    SetUnhandledExceptionFilter(OnUnhandledException);
    bool installed = true;
    static const int runtime_signals[] = {SIGINT, SIGTERM, SIGBREAK, SIGILL, SIGFPE, SIGSEGV, SIGABRT};
    for (int signal_number : runtime_signals) installed &= std::signal(signal_number, OnRuntimeSignal) != SIG_ERR;
    installed &= SetConsoleCtrlHandler(OnConsoleEvent, TRUE) != 0;
    const HANDLE session = CreateThread(nullptr, 0, SessionThread, nullptr, 0, nullptr);
    installed &= session != nullptr;
    if (session) CloseHandle(session);
    return installed;
}

// Windows starts no child processes for the box.
bool OsHookForks() { return true; }

// A thread of its own waits for the timer and ends the process.
static HANDLE watchdog = nullptr;
static volatile LONG watchdog_status = 0;

static DWORD WINAPI WatchdogThread(void*) {
    for (;;) {
        if (WaitForSingleObject(watchdog, INFINITE) == WAIT_OBJECT_0) OsExitNow(int(watchdog_status));
    }
}

bool OsCreateWatchdog() {
    watchdog = CreateWaitableTimerW(nullptr, FALSE, nullptr);
    if (!watchdog) return false;
    const HANDLE thread = CreateThread(nullptr, 0, WatchdogThread, nullptr, 0, nullptr);
    if (!thread) return false;
    CloseHandle(thread);
    return true;
}

void OsSetWatchdog(long milliseconds, int status) {
    watchdog_status = status;
    if (milliseconds == 0) {
        CancelWaitableTimer(watchdog);
        return;
    }
    LARGE_INTEGER when;
    when.QuadPart = -LONGLONG(milliseconds) * 10000;  // relative, in 100 ns
    SetWaitableTimer(watchdog, &when, 0, nullptr, nullptr, FALSE);
}

void OsExitNow(int status) {
    TerminateProcess(GetCurrentProcess(), UINT(status));
    for (;;) Sleep(INFINITE);
}

void OsWaitForever() {
    for (;;) Sleep(INFINITE);
}

// The Windows build has no programs on the null platform (obrisk-verify
// among them), which are built natively only.
void OsRunProgramBeside(const char*, char**) { errno = ENOENT; }
