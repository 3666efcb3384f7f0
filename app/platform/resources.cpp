#include "platform/resources.h"

QString LoadString(UINT id) {
    const char* text = FindString(id);
    return text != nullptr ? QString::fromUtf8(text) : QString();
}

QPixmap LoadBitmap(UINT id) {
    const char* file = FindBitmapFile(id);
    return file != nullptr ? QPixmap(QString::fromUtf8(file)) : QPixmap();
}

QIcon LoadIcon(UINT id) {
    const char* file = FindIconFile(id);
    return file != nullptr ? QIcon(QString::fromUtf8(file)) : QIcon();
}

QString PromptOf(const QString& commandString) {
    return commandString.section(QLatin1Char('\n'), 0, 0);
}

QString TooltipOf(const QString& commandString) {
    return commandString.section(QLatin1Char('\n'), 1, 1);
}
