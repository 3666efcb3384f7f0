#pragma once

#include <QString>
#include <QStringList>

// What the command line asks the program to do at start: make a new document, or open the file
// named by the first argument that is not an option (options start with '-'; Qt has already
// taken its own out of the list).
class CCommandLineInfo {
public:
    enum ShellCommand { FileNew, FileOpen };

    // The arguments after the program's name.
    void ParseArguments(const QStringList& arguments);

    ShellCommand m_nShellCommand = FileNew;
    QString m_strFileName;
};
