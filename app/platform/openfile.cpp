#include "platform/openfile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a file that is not a regular one is, for the message that refuses it.
QString NotRegularFileReason(mode_t mode) {
    if (S_ISDIR(mode)) {
        return QStringLiteral("It is a folder, not a file.");
    }
    if (S_ISFIFO(mode)) {
        return QStringLiteral("It is a named pipe (FIFO), not a regular file.");
    }
    if (S_ISSOCK(mode)) {
        return QStringLiteral("It is a socket, not a regular file.");
    }
    return QStringLiteral("It is a device, not a regular file.");
}

} // namespace

bool AfxOpenRegularFile(QFile& file, const QString& pathName, QString& error) {
    const int fd =
        ::open(QFile::encodeName(pathName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = qt_error_string(errno);
        return false;
    }
    struct stat status = {};
    if (fstat(fd, &status) != 0) {
        error = qt_error_string(errno);
    } else if (!S_ISREG(status.st_mode)) {
        error = NotRegularFileReason(status.st_mode);
    } else if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        return true;
    } else {
        error = file.errorString();
    }
    ::close(fd);
    return false;
}
