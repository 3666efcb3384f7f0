#include "platform/winapp.h"

#include "platform/commandids.h"
#include "platform/commandlineinfo.h"
#include "platform/doctemplate.h"
#include "platform/filedialog.h"
#include "platform/framewnd.h"
#include "platform/resources.h"

#include <QApplication>

namespace {

CWinApp* g_pApp = nullptr;

const char* const kRecentFileSection = "Recent File List";
const char* const kRecentFileEntry = "File%1";
const char* const kPreviewSection = "Settings";
const char* const kPreviewEntry = "PreviewPages";

} // namespace

CWinApp::CWinApp(const char* appName) : m_pszAppName(appName) {
    g_pApp = this;
    MapCommand(ID_APP_EXIT, &CWinApp::OnAppExit);
    for (UINT id = ID_FILE_MRU_FILE1; id <= ID_FILE_MRU_LAST; ++id) {
        MapCommand(id, [this, id] { OnOpenRecentFile(id); });
        MapCommandUpdate(id, &CWinApp::OnUpdateRecentFileMenu);
    }
}

CWinApp::~CWinApp() {
    if (g_pApp == this) {
        g_pApp = nullptr;
    }
}

CWinApp* AfxGetApp() {
    return g_pApp;
}

CFrameWnd* AfxGetMainWnd() {
    return g_pApp != nullptr ? g_pApp->m_pMainWnd : nullptr;
}

bool CWinApp::InitInstance() {
    return true;
}

int CWinApp::ExitInstance() {
    for (const auto& docTemplate : m_templates) {
        docTemplate->CloseAllDocuments();
    }
    m_templates.clear();
    m_pMainWnd = nullptr;
    SaveStdProfileSettings();
    m_pRecentFileList.reset();
    return 0;
}

QString CWinApp::GetAppTitle() const {
    return m_pszAppName != nullptr ? QString::fromUtf8(m_pszAppName)
                                   : LoadString(AFX_IDS_APP_TITLE);
}

void CWinApp::SetRegistryKey(const QString& key) {
    m_pszRegistryKey = key;
    m_pszProfileName = GetAppTitle();
}

std::unique_ptr<QSettings> CWinApp::OpenSettings() const {
    return std::make_unique<QSettings>(m_pszRegistryKey, m_pszProfileName);
}

int CWinApp::GetProfileInt(const QString& section, const QString& entry, int defaultValue) const {
    return OpenSettings()->value(section + QLatin1Char('/') + entry, defaultValue).toInt();
}

void CWinApp::WriteProfileInt(const QString& section, const QString& entry, int value) {
    OpenSettings()->setValue(section + QLatin1Char('/') + entry, value);
}

void CWinApp::LoadStdProfileSettings(int maxMru) {
    if (maxMru > 0) {
        m_pRecentFileList = std::make_unique<CRecentFileList>(
            maxMru, QString::fromLatin1(kRecentFileSection), QString::fromLatin1(kRecentFileEntry));
        m_pRecentFileList->ReadList(*OpenSettings());
    }
    m_nNumPreviewPages =
        GetProfileInt(QString::fromLatin1(kPreviewSection), QString::fromLatin1(kPreviewEntry), 0);
}

void CWinApp::SaveStdProfileSettings() {
    if (m_pRecentFileList) {
        m_pRecentFileList->WriteList(*OpenSettings());
    }
    if (m_nNumPreviewPages != 0) {
        WriteProfileInt(QString::fromLatin1(kPreviewSection), QString::fromLatin1(kPreviewEntry),
                        m_nNumPreviewPages);
    }
}

void CWinApp::AddDocTemplate(std::unique_ptr<CSingleDocTemplate> docTemplate) {
    m_templates.push_back(std::move(docTemplate));
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) const {
    info.ParseArguments(m_commandLine);
}

bool CWinApp::ProcessShellCommand(const CCommandLineInfo& info) {
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(info.m_strFileName) != nullptr;
    }
    return false;
}

CDocument* CWinApp::OpenDocumentFile(const QString& pathName, bool* fileFailed) {
    if (fileFailed != nullptr) {
        *fileFailed = false;
    }
    return m_templates.empty() ? nullptr
                               : m_templates.front()->OpenDocumentFile(pathName, fileFailed);
}

void CWinApp::AddToRecentFileList(const QString& pathName) {
    if (m_pRecentFileList) {
        m_pRecentFileList->Add(pathName);
    }
}

void CWinApp::OnFileNew() {
    if (!m_templates.empty()) {
        m_templates.front()->OpenDocumentFile(QString());
    }
}

void CWinApp::OnFileOpen() {
    const QString pathName =
        AfxGetFileName(true, QString(), m_templates.empty() ? nullptr : m_templates.front().get());
    if (!pathName.isEmpty()) {
        OpenDocumentFile(pathName);
    }
}

void CWinApp::OnOpenRecentFile(UINT id) {
    if (!m_pRecentFileList) {
        return;
    }
    const QString pathName = m_pRecentFileList->Names().value(qsizetype(id - ID_FILE_MRU_FILE1));
    if (pathName.isEmpty()) {
        return;
    }
    // Saving the document first may itself add a file to the list, so the failed file is taken
    // out by its name.
    bool fileFailed = false;
    if (OpenDocumentFile(pathName, &fileFailed) == nullptr && fileFailed) {
        m_pRecentFileList->Remove(pathName);
    }
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI) {
    if (m_pRecentFileList) {
        m_pRecentFileList->UpdateMenu(pCmdUI, ID_FILE_MRU_FILE1);
    } else {
        pCmdUI->SetVisible(false);
        pCmdUI->Enable(false);
    }
}

void CWinApp::OnAppExit() {
    if (m_pMainWnd != nullptr) {
        m_pMainWnd->close();
    }
}

int AfxWinMain(CWinApp& app, int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(app.GetAppTitle());
    QApplication::setApplicationVersion(QString::fromUtf8(FindVersionInfo().version));
    app.m_commandLine = QApplication::arguments().mid(1);
    if (!app.InitInstance()) {
        app.ExitInstance();
        return 1;
    }
    const int result = QApplication::exec();
    const int exitCode = app.ExitInstance();
    return result != 0 ? result : exitCode;
}
