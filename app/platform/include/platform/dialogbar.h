#pragma once

#include "platform/wnd.h"

#include <QWidget>

class CFrameWnd;

// A bar made from a dialog template, placed above the frame's view across its width, with the
// template's height; it does not dock or float. Its push buttons send their identifiers to the
// frame as commands and are enabled by those commands' rules, and Enter in one of its edits
// presses its default button.
class CDialogBar : public QWidget, public CWnd {
public:
    CDialogBar();

    // style: CBRS_BORDER_BOTTOM draws a border line along the bar's bottom.
    bool Create(CFrameWnd* parent, UINT templateId, UINT style, UINT id);
    void UpdateDialogControls(CFrameWnd* target);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    UINT m_dwStyle = 0;
};
