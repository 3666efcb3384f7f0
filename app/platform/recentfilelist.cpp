#include "platform/recentfilelist.h"

#include "platform/cmdui.h"

#include <QDir>
#include <QFileInfo>

CRecentFileList::CRecentFileList(int size, QString section, QString entryPattern)
    : m_size(size), m_section(std::move(section)), m_entryPattern(std::move(entryPattern)) {}

QString CRecentFileList::EntryName(int number) const {
    return m_entryPattern.arg(number);
}

void CRecentFileList::ReadList(QSettings& settings) {
    m_names.clear();
    settings.beginGroup(m_section);
    for (int number = 1; number <= m_size; ++number) {
        const QString name = settings.value(EntryName(number)).toString();
        if (!name.isEmpty()) {
            m_names.append(name);
        }
    }
    settings.endGroup();
}

void CRecentFileList::WriteList(QSettings& settings) const {
    settings.remove(m_section);
    settings.beginGroup(m_section);
    for (int i = 0; i < m_names.size(); ++i) {
        settings.setValue(EntryName(i + 1), m_names[i]);
    }
    settings.endGroup();
}

void CRecentFileList::Add(const QString& pathName) {
    const QString name = QFileInfo(pathName).absoluteFilePath();
    m_names.removeAll(name);
    m_names.prepend(name);
    while (m_names.size() > m_size) {
        m_names.removeLast();
    }
}

void CRecentFileList::Remove(const QString& pathName) {
    m_names.removeAll(QFileInfo(pathName).absoluteFilePath());
}

void CRecentFileList::UpdateMenu(CCmdUI* ui, UINT firstCommand) const {
    const qsizetype index = qsizetype(ui->m_nID) - qsizetype(firstCommand);
    const bool listed = index >= 0 && index < m_names.size();
    ui->SetVisible(listed);
    ui->Enable(listed);
    if (listed) {
        // An ampersand of the name is shown as itself, not taken as a mnemonic.
        QString name = QDir::toNativeSeparators(m_names[index]);
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        ui->SetText(QStringLiteral("&%1 %2").arg(index + 1).arg(name));
    }
}
