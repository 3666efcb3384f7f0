#include "runfiles.h"

#include "brownrobinson.h"
#include "convergenceplot.h"
#include "fictitiousplay.h"
#include "iterationscsv.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The title of the convergence picture: the players and the size of the game.
std::string PlotTitle(const char* name1, const char* name2) {
    return std::string(name1) + " (" + std::to_string(g_rowCount) + " strategies) against " +
           name2 + " (" + std::to_string(g_columnCount) +
           " strategies), N = " + std::to_string(g_iterationCount);
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = write(fd, text.data() + done, text.size() - done);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

bool WriteFileAtomically(const std::string& path, const std::string& text, std::string& error) {
    std::string pattern = path + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // mkstemp makes the file private; give it the permissions of a file made by open().
    const mode_t mask = umask(0);
    umask(mask);
    bool written = fchmod(fd, 0666 & ~mask) == 0 && WriteAll(fd, text) && fsync(fd) == 0;
    int failure = errno;
    if (close(fd) != 0 && written) {
        written = false;
        failure = errno;
    }
    if (written && rename(name.data(), path.c_str()) == 0) {
        return true;
    }
    if (written) {
        failure = errno;
    }
    unlink(name.data());
    error = std::strerror(failure);
    return false;
}

bool WriteRunFile(const std::string& path, const std::string& content) {
    std::string error;
    if (WriteFileAtomically(path, content, error)) {
        return true;
    }
    std::fprintf(stderr, "matrixgame: cannot write %s: %s\n", path.c_str(), error.c_str());
    return false;
}

bool WriteRunFiles(const GameOptions& options, const char* name1, const char* name2,
                   FictitiousPlay& play, double value) {
    bool written = true;
    if (!options.csvPath.empty()) {
        written = WriteRunFile(options.csvPath, IterationsCsv(play)) && written;
    }
    if (!options.plotPath.empty()) {
        const long long plotted = (options.analysis ? 1000LL : 1LL) * g_iterationCount;
        play.PlayUntil(plotted);
        written = WriteRunFile(options.plotPath,
                               ConvergencePlotSvg(play.History(), value, PlotTitle(name1, name2),
                                                  g_iterationCount)) &&
                  written;
    }
    return written;
}
