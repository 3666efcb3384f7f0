#pragma once

#include "platform/dialogbar.h"
#include "platform/framewnd.h"
#include "platform/toolbar.h"

// The main window of velk: 370 x 400 pixels in the top-left corner of the screen, with the
// toolbar docked at the top, the dialog bar with the number of producers/customers under it, and
// the problem view.
class CMainFrame : public CFrameWnd {
public:
    CMainFrame();
    ~CMainFrame() override;

    // The view reads and sets edit IDC_NUMBER of this bar and receives its button IDC_SAVE_NUMBER.
    CDialogBar m_wndDlgBar;

protected:
    bool PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(const CREATESTRUCT& cs) override;
    // F11: full screen, or back to the state the window had before (maximised or not).
    void OnViewFullScreen();

    CToolBar m_wndToolBar;
};
