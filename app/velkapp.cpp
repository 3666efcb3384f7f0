#include "velkapp.h"

#include "aboutdlg.h"
#include "mainframe.h"
#include "platform/commandids.h"
#include "platform/commandlineinfo.h"
#include "platform/doctemplate.h"
#include "res/resource.h"
#include "velkdoc.h"
#include "velkview.h"
#include "windowplace.h"

#include <csignal>

CVelkApp theApp;

CVelkApp::CVelkApp() {
    MapCommand(ID_APP_ABOUT, &CVelkApp::OnAppAbout);
    MapCommand(ID_HELP_METHOD, &CVelkApp::OnHelpMethod);
    MapCommandUpdate(ID_HELP_METHOD, &CVelkApp::OnUpdateHelpMethod);
    MapCommand(ID_FILE_NEW, &CWinApp::OnFileNew);
    MapCommand(ID_FILE_OPEN, &CWinApp::OnFileOpen);
}

bool CVelkApp::InitInstance() {
    // A save beyond the file-size limit (ulimit -f) fails with EFBIG and is reported as a full
    // disk is, instead of the signal ending the program and the unsaved problem with it.
    std::signal(SIGXFSZ, SIG_IGN);

    SetRegistryKey(QStringLiteral("Local AppWizard-Generated Applications"));
    LoadStdProfileSettings(4);

    AddDocTemplate(std::make_unique<CSingleDocTemplate>(
        IDR_MAINFRAME, CreateObject<CVelkDoc>, CreateObject<CMainFrame>, CreateObject<CVelkView>));

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo)) {
        // A file named on the command line that could not be opened has been reported; the
        // program goes on with a new problem, as after New.
        if (cmdInfo.m_nShellCommand != CCommandLineInfo::FileOpen ||
            !ProcessShellCommand(CCommandLineInfo())) {
            return false;
        }
    }

    m_pMainWnd->show();
    m_pMainWnd->update();
    return true;
}

void CVelkApp::OnAppAbout() {
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}

void CVelkApp::OnHelpMethod() {
    if (m_pMethodHelp == nullptr) {
        m_pMethodHelp = new CMethodHelpDlg(m_pMainWnd);
        // Beside the main window where the screen has room, so that the page covers no work.
        PlaceClearOfProgramWindows(m_pMethodHelp, m_pMethodHelp->size(), QSize(360, 300));
    }
    m_pMethodHelp->show();
    m_pMethodHelp->raise();
    m_pMethodHelp->activateWindow();
}

void CVelkApp::OnUpdateHelpMethod(CCmdUI* pCmdUI) {
    pCmdUI->Enable(true);
}
