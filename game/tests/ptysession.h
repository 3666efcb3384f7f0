#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <termios.h>
#include <vector>

// Runs a program on a pseudo-terminal and talks to it as a user at the keyboard would.
// Every wait has a deadline, so a program that hangs fails the test instead of stopping it.
class PtySession {
public:
    struct Options {
        // Keep the terminal's echo and its translation of "\n" to "\r\n". Without it the
        // output is exactly the bytes that the program writes.
        bool cooked = false;
        // When set, standard input is this file instead of the terminal.
        std::string stdinFile = {};
        // The program's arguments after its name.
        std::vector<std::string> arguments = {};
        // "NAME=value" entries added to the environment that the program inherits.
        std::vector<std::string> environment = {};
    };

    static constexpr std::chrono::milliseconds DEFAULT_TIMEOUT{10000};

    PtySession(const std::string& program, const Options& options);
    ~PtySession();
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    // Types bytes at the keyboard.
    void Send(std::string_view bytes);

    // Reads the output until text appears after the end of the previous match; false when it
    // does not appear in time or the program ends without it.
    bool WaitFor(std::string_view text, std::chrono::milliseconds timeout = DEFAULT_TIMEOUT);

    // Waits for the program to end and reads the rest of its output and standard error.
    // Returns the wait status, or nullopt when the program did not end in time (it is then
    // killed).
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout = DEFAULT_TIMEOUT);

    // Whether the program stops within the timeout.
    bool WaitForStop(std::chrono::milliseconds timeout = DEFAULT_TIMEOUT);

    // The terminal's settings now, or as the program left them once it has ended.
    termios Settings() const;

    // Whether the terminal's settings come to satisfy holds within the timeout.
    bool WaitForSettings(bool (*holds)(const termios&),
                         std::chrono::milliseconds timeout = DEFAULT_TIMEOUT) const;

    // Changes the terminal's settings, as a shell does when its job stops.
    void SetSettings(const termios& settings);

    pid_t Pid() const { return pid_; }
    const std::string& Output() const { return output_; }
    const std::string& Errors() const { return errors_; }

private:
    // Waits up to timeoutMs for output or standard error and reads what is there.
    void ReadAvailable(int timeoutMs);

    pid_t pid_ = -1;
    int master_ = -1;
    int slave_ = -1;
    int errorPipe_ = -1;
    bool reaped_ = false;
    termios settingsAtExit_{};
    std::string output_;
    std::string errors_;
    std::size_t matchEnd_ = 0;
};

// Whether two terminal settings agree in their modes and control characters.
bool SameSettings(const termios& a, const termios& b);
