#include "platform/commandlineinfo.h"

void CCommandLineInfo::ParseArguments(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        if (!argument.startsWith(QLatin1Char('-'))) {
            m_nShellCommand = FileOpen;
            m_strFileName = argument;
            return;
        }
    }
}
