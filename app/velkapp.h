#pragma once

#include "platform/winapp.h"

// The application object of velk: settings, the document template, the command line, and the
// About command.
class CVelkApp : public CWinApp {
public:
    CVelkApp();

    // Opens the file named on the command line, or makes a new problem when there is none or the
    // file could not be opened. False only when the main window could not be made.
    bool InitInstance() override;

    void OnAppAbout();
};

extern CVelkApp theApp;
