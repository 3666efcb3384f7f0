#pragma once

#include "platform/windefs.h"

#include <QString>

// The state of one command's user-interface items (menu item, toolbar button, dialog-bar button),
// handed to the command's update handler. The handler says whether the command is enabled and,
// for commands shown with a check mark, whether it is checked; for items whose text or presence
// changes (the recent files of the File menu), also their text and whether they are shown. The
// frame then applies the answer to every item of the command.
class CCmdUI {
public:
    explicit CCmdUI(UINT id) : m_nID(id) {}

    void Enable(bool on = true) {
        m_bEnabled = on;
        m_bEnableChanged = true;
    }
    void SetCheck(int check = 1) { m_nCheck = check != 0 ? 1 : 0; }
    void SetText(const QString& text) { m_strText = text; }
    void SetVisible(bool visible) { m_nVisible = visible ? 1 : 0; }

    UINT m_nID;
    bool m_bEnabled = false;
    bool m_bEnableChanged = false; // an update handler answered
    int m_nCheck = -1;             // -1 while no handler has set it
    QString m_strText;             // null while no handler has set it
    int m_nVisible = -1;           // -1 while no handler has set it
};
