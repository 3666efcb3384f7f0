#pragma once

#include "platform/dialog.h"

// The About box on template 100. A left click anywhere in it closes it, on its icons and text
// too, as do Enter, Escape and the close box.
class CAboutDlg : public CDialog {
public:
    CAboutDlg();

protected:
    void OnLButtonDown(Qt::KeyboardModifiers modifiers, QPoint point) override;
};
