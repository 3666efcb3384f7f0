#include "terminal.h"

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

constexpr int RESTORING_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int RESTORING_SIGNAL_COUNT = sizeof RESTORING_SIGNALS / sizeof RESTORING_SIGNALS[0];

// The terminal's settings before RawMode changed them. Written before any handler that reads
// it is installed.
termios g_savedSettings;

// Restores the terminal, then lets the signal take its default course (ending the program).
void RestoreTerminalAndResignal(int signal) {
    tcsetattr(STDIN_FILENO, TCSANOW, &g_savedSettings);
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigaction(signal, &fallback, nullptr);
    // The signal is blocked while this handler runs; it is delivered again when it returns.
    raise(signal);
}

// Non-canonical, no-echo mode of the terminal on standard input for as long as it lives.
// Signals that would end the program restore the terminal first; signals that the program
// was started with ignored stay ignored.
class RawMode {
public:
    RawMode() {
        active_ = tcgetattr(STDIN_FILENO, &g_savedSettings) == 0;
        if (!active_) {
            return;
        }
        struct sigaction restoring = {};
        restoring.sa_handler = RestoreTerminalAndResignal;
        sigemptyset(&restoring.sa_mask);
        for (int s = 0; s < RESTORING_SIGNAL_COUNT; ++s) {
            sigaction(RESTORING_SIGNALS[s], nullptr, &previous_[s]);
            if (previous_[s].sa_handler != SIG_IGN) {
                sigaction(RESTORING_SIGNALS[s], &restoring, nullptr);
            }
        }
        termios raw = g_savedSettings;
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }

    ~RawMode() {
        if (!active_) {
            return;
        }
        tcsetattr(STDIN_FILENO, TCSANOW, &g_savedSettings);
        for (int s = 0; s < RESTORING_SIGNAL_COUNT; ++s) {
            sigaction(RESTORING_SIGNALS[s], &previous_[s], nullptr);
        }
    }

    RawMode(const RawMode&) = delete;
    RawMode& operator=(const RawMode&) = delete;

    bool IsEndOfFileKey(int byte) const {
        const cc_t endOfFile = g_savedSettings.c_cc[VEOF];
        return active_ && endOfFile != _POSIX_VDISABLE && byte == endOfFile;
    }

private:
    bool active_ = false;
    struct sigaction previous_[RESTORING_SIGNAL_COUNT] = {};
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

int ReadTerminalKey() {
    const RawMode raw;
    // What was printed before the key appears only now, when the terminal no longer echoes.
    std::fflush(stdout);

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
    std::fflush(stdout);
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
    return isatty(STDIN_FILENO) ? ReadTerminalKey() : ReadStreamKey();
}
