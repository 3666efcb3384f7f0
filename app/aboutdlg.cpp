#include "aboutdlg.h"

#include "res/resource.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

void CAboutDlg::OnLButtonDown(Qt::KeyboardModifiers modifiers, QPoint point) {
    OnOK();
    CDialog::OnLButtonDown(modifiers, point);
}
