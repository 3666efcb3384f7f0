#include "platform/savefile.h"

#include <QSaveFile>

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

} // namespace

bool AfxSaveFile(const QString& pathName, const QByteArray& contents, QString& error) {
    // QSaveFile writes beside the file and renames over it at commit. Its commit does not notice
    // buffered data that a full disk cut short, so the contents are written unbuffered and every
    // write is checked here.
    QSaveFile file(pathName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !WriteAll(file, contents) ||
        !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}
