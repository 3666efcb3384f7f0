#pragma once

#include <QFile>
#include <QString>

// Opens the file for reading when it is a regular file; otherwise false with the reason in error
// (the system's, or that it is a folder, a FIFO, a socket or a device). It is opened without
// waiting and its type checked before anything is read, because opening a FIFO for reading would
// wait for a writer and reading a device might never end.
bool AfxOpenRegularFile(QFile& file, const QString& pathName, QString& error);
