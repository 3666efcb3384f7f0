#include "terminal.h"

#include "console.h"

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

// How long the further bytes of one key may take to follow its first byte.
constexpr int FOLLOWING_BYTE_MS = 50;

// The terminal's settings before RawMode changed them, and the settings while it waits for a
// key. Both are written before any handler that reads them is installed.
termios g_savedSettings;
termios g_rawSettings;

// Restores the terminal, then lets the signal take its default course (ending the program).
void RestoreTerminalAndResignal(int signal) {
    tcsetattr(STDIN_FILENO, TCSANOW, &g_savedSettings);
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigaction(signal, &fallback, nullptr);
    // The signal is blocked while this handler runs; it is delivered again when it returns.
    raise(signal);
}

// After a stop the program waits for its key again.
void ReapplyRawMode(int) {
    const int savedErrno = errno;
    tcsetattr(STDIN_FILENO, TCSANOW, &g_rawSettings);
    errno = savedErrno;
}

// Ctrl+Z: restores the terminal, stops the program, and waits for the key again once it is
// continued.
void RestoreTerminalAndStop(int) {
    const int savedErrno = errno;
    tcsetattr(STDIN_FILENO, TCSANOW, &g_savedSettings);
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigaction(SIGTSTP, &action, nullptr);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    // Stops here until continued; returns at once where a stop is not allowed (an orphaned
    // process group).
    raise(SIGTSTP);
    action.sa_handler = RestoreTerminalAndStop;
    sigaction(SIGTSTP, &action, nullptr);
    tcsetattr(STDIN_FILENO, TCSANOW, &g_rawSettings);
    errno = savedErrno;
}

struct HandledSignal {
    int signal;
    void (*handler)(int);
};

constexpr HandledSignal HANDLED_SIGNALS[] = {
    {SIGINT, RestoreTerminalAndResignal}, {SIGTERM, RestoreTerminalAndResignal},
    {SIGHUP, RestoreTerminalAndResignal}, {SIGQUIT, RestoreTerminalAndResignal},
    {SIGTSTP, RestoreTerminalAndStop},    {SIGCONT, ReapplyRawMode},
};
constexpr int HANDLED_SIGNAL_COUNT = sizeof HANDLED_SIGNALS / sizeof HANDLED_SIGNALS[0];

// Non-canonical, no-echo mode of the terminal on standard input for as long as it lives.
// Signals that end the program restore the terminal first, and so does Ctrl+Z; signals that
// the program was started with ignored stay ignored.
class RawMode {
public:
    RawMode() {
        active_ = tcgetattr(STDIN_FILENO, &g_savedSettings) == 0;
        if (!active_) {
            return;
        }
        g_rawSettings = g_savedSettings;
        g_rawSettings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        g_rawSettings.c_cc[VMIN] = 1;
        g_rawSettings.c_cc[VTIME] = 0;

        sigemptyset(&handled_);
        for (int s = 0; s < HANDLED_SIGNAL_COUNT; ++s) {
            const HandledSignal& h = HANDLED_SIGNALS[s];
            sigaction(h.signal, nullptr, &previous_[s]);
            if (previous_[s].sa_handler == SIG_IGN) {
                continue;
            }
            struct sigaction action = {};
            action.sa_handler = h.handler;
            sigemptyset(&action.sa_mask);
            sigaction(h.signal, &action, nullptr);
            sigaddset(&handled_, h.signal);
        }
        tcsetattr(STDIN_FILENO, TCSANOW, &g_rawSettings);
    }

    ~RawMode() {
        if (!active_) {
            return;
        }
        // A signal that arrives meanwhile waits until the terminal and the previous handlers
        // are back, and then takes its previous course.
        sigset_t before;
        sigprocmask(SIG_BLOCK, &handled_, &before);
        tcsetattr(STDIN_FILENO, TCSANOW, &g_savedSettings);
        for (int s = 0; s < HANDLED_SIGNAL_COUNT; ++s) {
            sigaction(HANDLED_SIGNALS[s].signal, &previous_[s], nullptr);
        }
        sigprocmask(SIG_SETMASK, &before, nullptr);
    }

    RawMode(const RawMode&) = delete;
    RawMode& operator=(const RawMode&) = delete;

    bool IsEndOfFileKey(int byte) const {
        const cc_t endOfFile = g_savedSettings.c_cc[VEOF];
        return active_ && endOfFile != _POSIX_VDISABLE && byte == endOfFile;
    }

private:
    bool active_ = false;
    sigset_t handled_;
    struct sigaction previous_[HANDLED_SIGNAL_COUNT] = {};
};

// One byte from the terminal, waiting as long as it takes; -1 when the terminal has ended.
int ReadByte() {
    for (;;) {
        unsigned char byte = 0;
        const ssize_t got = read(STDIN_FILENO, &byte, 1);
        if (got == 1) {
            return byte;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        return -1;
    }
}

// The next byte if it follows at once, as the further bytes of one key do; -1 otherwise.
int ReadFollowingByte() {
    pollfd input = {STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, FOLLOWING_BYTE_MS) != 1) {
        return -1;
    }
    return ReadByte();
}

// Consumes what follows an Esc byte: a CSI sequence (ESC [ parameters final), an SS3 sequence
// (ESC O x), the Linux console's ESC [ [ x, or one character typed with Alt.
void SkipEscapeSequence() {
    const int second = ReadFollowingByte();
    if (second == 'O') {
        ReadFollowingByte();
    } else if (second == '[') {
        int byte = ReadFollowingByte();
        if (byte == '[') {
            ReadFollowingByte();
            return;
        }
        // Parameter and intermediate bytes lie in 0x20..0x3F; the byte after them is the final.
        while (byte >= 0x20 && byte <= 0x3F) {
            byte = ReadFollowingByte();
        }
    }
}

bool IsUtf8Continuation(int byte) {
    return (byte & 0xC0) == 0x80;
}

int Utf8ContinuationCount(int lead) {
    if (lead >= 0xF0) {
        return 3;
    }
    return lead >= 0xE0 ? 2 : 1;
}

// Returns EOF and sets outputError to errno when the output cannot be written.
int ReadTerminalKey(int& outputError) {
    const RawMode raw;
    // What was printed before the key appears only now, when the terminal no longer echoes.
    if (std::fflush(stdout) != 0) {
        outputError = errno;
        return EOF;
    }

    const int byte = ReadByte();
    if (byte < 0 || raw.IsEndOfFileKey(byte)) {
        return EOF;
    }
    if (byte == 0x1B) {
        SkipEscapeSequence();
        return KEY_OTHER;
    }
    if (byte >= 0x80) {
        if (byte >= 0xC0) {
            for (int rest = Utf8ContinuationCount(byte); rest > 0; --rest) {
                ReadFollowingByte();
            }
        }
        return KEY_OTHER;
    }
    return byte;
}

int ReadStreamKey() {
    FlushOutput();
    int c = std::getc(stdin);
    while (c != EOF && std::isspace(c)) {
        c = std::getc(stdin);
    }
    if (c == 0x1B) {
        return KEY_OTHER;
    }
    if (c >= 0x80) {
        // The rest of a character outside ASCII belongs to the same key.
        int next = std::getc(stdin);
        while (next != EOF && IsUtf8Continuation(next)) {
            next = std::getc(stdin);
        }
        if (next != EOF) {
            std::ungetc(next, stdin);
        }
        return KEY_OTHER;
    }
    return c;
}

} // namespace

int ReadKey() {
    if (!isatty(STDIN_FILENO)) {
        return ReadStreamKey();
    }
    int outputError = 0;
    const int key = ReadTerminalKey(outputError);
    // Reported only now, with the terminal restored.
    if (std::ferror(stdout)) {
        EndOnOutputError(outputError);
    }
    return key;
}
