#include "platform/savefile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/statvfs.h>

namespace {

// Writes all of the data, as many times as the device takes only part of it; false at the first
// write that fails.
bool WriteAll(QIODevice& device, const QByteArray& data) {
    qint64 written = 0;
    while (written < data.size()) {
        const qint64 part = device.write(data.constData() + written, data.size() - written);
        if (part <= 0) {
            return false;
        }
        written += part;
    }
    return true;
}

// Why a save into the folder of pathName failed: a read-only file system is named as such, since
// the file system's own answer for an existing file says only that the file is not writable.
QString SaveFailureReason(const QString& pathName, const QSaveFile& file) {
    const QString folder = QFileInfo(pathName).absolutePath();
    struct statvfs fileSystem = {};
    if (statvfs(QFile::encodeName(folder).constData(), &fileSystem) == 0 &&
        (fileSystem.f_flag & ST_RDONLY) != 0) {
        return QStringLiteral("The folder %1 is on a read-only file system.")
            .arg(QDir::toNativeSeparators(folder));
    }
    return file.errorString();
}

} // namespace

bool AfxSaveFile(const QString& pathName, const QByteArray& contents, QString& error) {
    // QSaveFile writes beside the file and renames over it at commit. Its commit does not notice
    // buffered data that a full disk cut short, so the contents are written unbuffered and every
    // write is checked here.
    QSaveFile file(pathName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !WriteAll(file, contents) ||
        !file.commit()) {
        error = SaveFailureReason(pathName, file);
        return false;
    }
    return true;
}
