#pragma once

#include "platform/winapp.h"

// The application object of velk: settings, the document template, the command line, and the
// About command.
class CVelkApp : public CWinApp {
public:
    CVelkApp();

    bool InitInstance() override;

    void OnAppAbout();
};

extern CVelkApp theApp;
