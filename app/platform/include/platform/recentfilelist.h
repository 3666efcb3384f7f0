#pragma once

#include "platform/windefs.h"

#include <QSettings>
#include <QString>
#include <QStringList>

class CCmdUI;

// The most recently used files, newest first, kept in a settings section as one value per file
// named by a pattern with the numbers 1 to the list's size ("File1".."File4").
class CRecentFileList {
public:
    CRecentFileList(int size, QString section, QString entryPattern);

    void ReadList(QSettings& settings);
    // Replaces the section by the names in the list.
    void WriteList(QSettings& settings) const;
    // Puts the file first; a name already in the list moves up, and the oldest falls off a full
    // list.
    void Add(const QString& pathName);
    void Remove(const QString& pathName);

    // The menu item of the command for place (ui->m_nID - firstCommand) in the list: shown and
    // enabled with the file's number as mnemonic and its name while the list has a file there,
    // hidden otherwise.
    void UpdateMenu(CCmdUI* ui, UINT firstCommand) const;

    const QStringList& Names() const { return m_names; }
    int GetSize() const { return m_size; }

private:
    QString EntryName(int number) const;

    int m_size;
    QString m_section;
    QString m_entryPattern;
    QStringList m_names;
};
