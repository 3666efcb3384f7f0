#pragma once

#include "methodhelpdlg.h"
#include "platform/winapp.h"

#include <QPointer>

// The application object of velk: settings, the document template, the command line, the About
// command and the page on the method of potentials.
class CVelkApp : public CWinApp {
public:
    CVelkApp();

    // Opens the file named on the command line, or makes a new problem when there is none or the
    // file could not be opened. False only when the main window could not be made.
    bool InitInstance() override;

    void OnAppAbout();
    // Opens the page on the method of potentials, or brings it to the front when it is open.
    void OnHelpMethod();
    // Always enabled.
    void OnUpdateHelpMethod(CCmdUI* pCmdUI);

    // The page on the method while it is open; it belongs to the main window.
    QPointer<CMethodHelpDlg> m_pMethodHelp;
};

extern CVelkApp theApp;
