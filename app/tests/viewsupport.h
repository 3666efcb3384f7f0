#pragma once

#include "mainframe.h"
#include "platform/cmdui.h"
#include "pricesmatrixdlg.h"
#include "res/resource.h"
#include "velkapp.h"
#include "velkview.h"

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

// The running program's main window, view and dialog-bar controls, and its commands as the user
// gives them. Valid between theApp.InitInstance() and theApp.ExitInstance().

inline CMainFrame* MainFrame() {
    return dynamic_cast<CMainFrame*>(AfxGetMainWnd());
}

inline CVelkView* View() {
    return dynamic_cast<CVelkView*>(MainFrame()->GetActiveView());
}

inline QLineEdit* NumberEdit() {
    return qobject_cast<QLineEdit*>(MainFrame()->m_wndDlgBar.GetDlgItem(IDC_NUMBER));
}

inline QPushButton* SaveButton() {
    return qobject_cast<QPushButton*>(MainFrame()->m_wndDlgBar.GetDlgItem(IDC_SAVE_NUMBER));
}

// Whether the command is enabled, as the menu and the toolbar show it.
inline bool IsEnabled(UINT id) {
    CCmdUI ui(id);
    MainFrame()->QueryCommandState(&ui);
    return ui.m_bEnabled;
}

// The command chosen from the menu: dropped when its rule disables it.
inline void Command(UINT id) {
    MainFrame()->OnCommand(id, CFrameWnd::CommandSource::Menu);
}

// Types the text into the number field and presses "Save".
inline void SaveNumber(const QString& text) {
    NumberEdit()->setText(text);
    SaveButton()->click();
}

inline bool PricesWindowOpen() {
    return View()->m_pPricesDlg->GetSafeHwnd() != nullptr;
}

// The field of grid column i, row j of the open prices window.
inline QLineEdit* PriceField(int i, int j) {
    const int n = View()->m_pPricesDlg->m_gridSize;
    return qobject_cast<QLineEdit*>(View()->m_pPricesDlg->GetDlgItem(1000 + n * i + j));
}

// What the view's drawing does not touch, in images drawn into.
inline constexpr QRgb kUnpainted = 0xffff00ff;

// The solved problem as the view draws it, into an image that starts out unpainted.
inline QImage DrawView(int width) {
    QImage image(width, 280, QImage::Format_RGB32);
    image.fill(kUnpainted);
    QPainter dc(&image);
    dc.setFont(View()->font());
    dc.setPen(Qt::black);
    View()->OnDraw(&dc);
    return image;
}
