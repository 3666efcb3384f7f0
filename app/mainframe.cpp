#include "mainframe.h"

#include "platform/commandids.h"
#include "res/resource.h"

CMainFrame::CMainFrame() {
    MapCommand(ID_VIEW_FULL_SCREEN, &CMainFrame::OnViewFullScreen);
}

CMainFrame::~CMainFrame() = default;

bool CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CFrameWnd::PreCreateWindow(cs)) {
        return false;
    }
    cs.x = 0;
    cs.y = 0;
    cs.cx = 370;
    cs.cy = 400;
    return true;
}

int CMainFrame::OnCreate(const CREATESTRUCT& cs) {
    if (CFrameWnd::OnCreate(cs) == -1) {
        return -1;
    }

    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT,
                               WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS |
                                   CBRS_FLYBY | CBRS_SIZE_DYNAMIC,
                               AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME)) {
        return -1;
    }

    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);

    // The dialog bar takes the number of the message bar, which would show command prompts; it
    // has no caption to show them in, so no prompt appears anywhere.
    if (!m_wndDlgBar.Create(this, IDD_NUMBER_BAR, CBRS_TOP, AFX_IDW_STATUS_BAR)) {
        return -1;
    }
    return 0;
}

void CMainFrame::OnViewFullScreen() {
    setWindowState(windowState() ^ Qt::WindowFullScreen);
}
