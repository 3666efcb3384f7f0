#pragma once

#include <QByteArray>
#include <QString>

// Writes the contents into a new file beside the named one and renames it over the name only when
// it is complete, so that a failure leaves no half-written file and any old file as it was.
// False with the reason in error when the file cannot be made, written or renamed.
bool AfxSaveFile(const QString& pathName, const QByteArray& contents, QString& error);
