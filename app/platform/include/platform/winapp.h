#pragma once

#include "platform/cmdtarget.h"
#include "platform/recentfilelist.h"

#include <QSettings>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CCommandLineInfo;
class CDocument;
class CFrameWnd;
class CSingleDocTemplate;

// The application: one object per program, built before the program starts and found with
// AfxGetApp. AfxWinMain makes Qt's application object, calls InitInstance, runs the event loop
// until the main window closes, and calls ExitInstance. The application is the last target of
// command routing; it handles New, Open and Exit itself.
class CWinApp : public CCmdTarget {
public:
    // Without a name the application takes its title from string AFX_IDS_APP_TITLE.
    explicit CWinApp(const char* appName = nullptr);
    ~CWinApp() override;

    // Start-up; false ends the program at once.
    virtual bool InitInstance();
    // Closes the document and its frame and writes the standard settings back. Returns the
    // program's exit code.
    virtual int ExitInstance();

    // The application title: the caption of every message box and the name of the settings.
    QString GetAppTitle() const;

    // Settings live under the key, in a part named by the application title.
    void SetRegistryKey(const QString& key);
    // Reads the list of recently used files (up to maxMru of them) and "PreviewPages".
    void LoadStdProfileSettings(int maxMru = 4);
    void SaveStdProfileSettings();
    std::unique_ptr<QSettings> OpenSettings() const;
    int GetProfileInt(const QString& section, const QString& entry, int defaultValue) const;
    void WriteProfileInt(const QString& section, const QString& entry, int value);

    // The application owns its document templates; the first one makes new documents.
    void AddDocTemplate(std::unique_ptr<CSingleDocTemplate> docTemplate);
    void ParseCommandLine(CCommandLineInfo& info) const;
    bool ProcessShellCommand(const CCommandLineInfo& info);
    // Opens the file as the document; null when it could not be opened (the user has been told)
    // or the user kept the document that was there. fileFailed, when given, says whether the
    // file itself was the reason.
    CDocument* OpenDocumentFile(const QString& pathName, bool* fileFailed = nullptr);
    void AddToRecentFileList(const QString& pathName);
    const CRecentFileList* GetRecentFileList() const { return m_pRecentFileList.get(); }

    void OnFileNew();
    void OnFileOpen();
    void OnAppExit();
    // The recently used file of the command's place in the list, opened as the document; a file
    // that no longer opens has been reported and leaves the list.
    void OnOpenRecentFile(UINT id);
    void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);

    CFrameWnd* m_pMainWnd = nullptr;
    QStringList m_commandLine; // the arguments after the program's name
    QString m_pszRegistryKey;
    QString m_pszProfileName;
    int m_nNumPreviewPages = 0;

private:
    const char* m_pszAppName;
    std::vector<std::unique_ptr<CSingleDocTemplate>> m_templates;
    std::unique_ptr<CRecentFileList> m_pRecentFileList;
};

CWinApp* AfxGetApp();
CFrameWnd* AfxGetMainWnd();

// The program's entry: runs the application object.
int AfxWinMain(CWinApp& app, int argc, char** argv);
