#include "ptysession.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

int MillisecondsLeft(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

void SetNonBlocking(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

} // namespace

PtySession::PtySession(const std::string& program, const Options& options) {
    int errorPipe[2];
    if (pipe2(errorPipe, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe2 failed");
    }
    int inputFile = -1;
    if (!options.stdinFile.empty()) {
        inputFile = open(options.stdinFile.c_str(), O_RDONLY | O_CLOEXEC);
        if (inputFile < 0) {
            throw std::runtime_error("cannot open " + options.stdinFile);
        }
    }

    // Made before the fork: the child calls only async-signal-safe functions.
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (const std::string& argument : options.arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view inherited = *entry;
        const std::string_view name = inherited.substr(0, inherited.find('='));
        bool replaced = false;
        for (const std::string& added : options.environment) {
            replaced = replaced || std::string_view(added).substr(0, added.find('=')) == name;
        }
        if (!replaced) {
            envp.push_back(*entry);
        }
    }
    for (const std::string& entry : options.environment) {
        envp.push_back(const_cast<char*>(entry.c_str()));
    }
    envp.push_back(nullptr);

    pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
    if (pid_ < 0) {
        throw std::runtime_error("forkpty failed");
    }
    if (pid_ == 0) {
        // The child: only async-signal-safe calls until exec.
        if (!options.cooked) {
            termios settings;
            tcgetattr(STDIN_FILENO, &settings);
            settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL);
            settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
            tcsetattr(STDIN_FILENO, TCSANOW, &settings);
        }
        dup2(errorPipe[1], STDERR_FILENO);
        if (inputFile >= 0) {
            dup2(inputFile, STDIN_FILENO);
        }
        const rlimit noCore = {0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }

    close(errorPipe[1]);
    errorPipe_ = errorPipe[0];
    if (inputFile >= 0) {
        close(inputFile);
    }
    // Kept open so that the terminal's settings can be read while and after the program runs.
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
    SetNonBlocking(master_);
    SetNonBlocking(errorPipe_);
}

PtySession::~PtySession() {
    if (!reaped_ && pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    for (const int fd : {master_, slave_, errorPipe_}) {
        if (fd >= 0) {
            close(fd);
        }
    }
}

void PtySession::Send(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(master_, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR && errno != EAGAIN) {
            return;
        }
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
    }
}

namespace {

// Appends what fd has to text without waiting; closes fd and sets it to -1 once it has ended
// (end of file, or EIO from a terminal that has no writer left).
void Drain(int& fd, std::string& text) {
    char buffer[4096];
    while (fd >= 0) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got > 0) {
            text.append(buffer, static_cast<std::size_t>(got));
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else {
            if (got == 0 || errno != EAGAIN) {
                close(fd);
                fd = -1;
            }
            return;
        }
    }
}

} // namespace

void PtySession::ReadAvailable(int timeoutMs) {
    pollfd fds[2] = {{master_, POLLIN, 0}, {errorPipe_, POLLIN, 0}};
    if (poll(fds, 2, timeoutMs) <= 0) {
        return;
    }
    Drain(master_, output_);
    Drain(errorPipe_, errors_);
}

bool PtySession::WaitFor(std::string_view text, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        const std::size_t at = output_.find(text, matchEnd_);
        if (at != std::string::npos) {
            matchEnd_ = at + text.size();
            return true;
        }
        if (master_ < 0 || Clock::now() >= deadline) {
            return false;
        }
        ReadAvailable(MillisecondsLeft(deadline));
    }
}

std::optional<int> PtySession::WaitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (Clock::now() >= deadline) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            reaped_ = true;
            return std::nullopt;
        }
        // Keeps reading, so that the program never waits for room on the terminal.
        ReadAvailable(20);
    }
    reaped_ = true;
    tcgetattr(slave_, &settingsAtExit_);
    // With the last writer gone, reading the terminal ends (EIO) after the remaining output.
    close(slave_);
    slave_ = -1;
    while ((master_ >= 0 || errorPipe_ >= 0) && Clock::now() < deadline) {
        ReadAvailable(MillisecondsLeft(deadline));
    }
    return status;
}

bool PtySession::WaitForStop(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        // Only a stop is reported here; an end stays for WaitForExit.
        siginfo_t info{};
        if (waitid(P_PID, static_cast<id_t>(pid_), &info, WSTOPPED | WNOHANG) != 0) {
            return false;
        }
        if (info.si_pid == pid_) {
            return true;
        }
        if (Clock::now() >= deadline) {
            return false;
        }
        ReadAvailable(10);
    }
}

bool PtySession::WaitForSettings(bool (*holds)(const termios&),
                                 std::chrono::milliseconds timeout) const {
    const auto deadline = Clock::now() + timeout;
    while (!holds(Settings())) {
        if (Clock::now() >= deadline) {
            return false;
        }
        usleep(5000);
    }
    return true;
}

void PtySession::SetSettings(const termios& settings) {
    tcsetattr(slave_, TCSANOW, &settings);
}

termios PtySession::Settings() const {
    if (reaped_) {
        return settingsAtExit_;
    }
    termios settings{};
    tcgetattr(slave_, &settings);
    return settings;
}

bool SameSettings(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}
