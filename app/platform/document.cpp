#include "platform/document.h"

#include "platform/commandids.h"
#include "platform/filedialog.h"
#include "platform/framewnd.h"
#include "platform/messagebox.h"
#include "platform/resources.h"
#include "platform/view.h"
#include "platform/winapp.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

CDocument::CDocument() {
    MapCommand(ID_FILE_SAVE, &CDocument::OnFileSave);
}

CDocument::~CDocument() {
    for (CView* view : m_views) {
        view->m_pDocument = nullptr;
    }
}

bool CDocument::OnNewDocument() {
    DeleteContents();
    m_strPathName.clear();
    return true;
}

bool CDocument::OnOpenDocument(const QString& pathName) {
    QFile file(pathName);
    if (!file.open(QIODevice::ReadOnly)) {
        ReportFailure(AFX_IDP_FAILED_TO_OPEN_DOC, pathName, file.errorString());
        return false;
    }
    DeleteContents();
    Serialize(file, false);
    return true;
}

bool CDocument::OnSaveDocument(const QString& pathName) {
    QSaveFile file(pathName);
    if (!file.open(QIODevice::WriteOnly)) {
        ReportFailure(AFX_IDP_FAILED_TO_SAVE_DOC, pathName, file.errorString());
        return false;
    }
    Serialize(file, true);
    if (!file.commit()) {
        ReportFailure(AFX_IDP_FAILED_TO_SAVE_DOC, pathName, file.errorString());
        return false;
    }
    return true;
}

void CDocument::ReportFailure(UINT message, const QString& pathName, const QString& reason) const {
    AfxMessageBox(QStringLiteral("%1\n%2\n%3").arg(pathName, LoadString(message), reason));
}

void CDocument::SetTitle(const QString& title) {
    m_strTitle = title;
    for (CView* view : m_views) {
        if (CFrameWnd* frame = view->GetParentFrame()) {
            frame->OnUpdateFrameTitle();
        }
    }
}

void CDocument::SetPathName(const QString& pathName, bool addToMru) {
    const QFileInfo file(pathName);
    m_strPathName = file.absoluteFilePath();
    SetTitle(file.fileName());
    if (addToMru) {
        AfxGetApp()->AddToRecentFileList(m_strPathName);
    }
}

bool CDocument::DoSave(const QString& pathName) {
    QString name = pathName;
    if (name.isEmpty()) {
        name = AfxGetFileName(false, m_strTitle);
        if (name.isEmpty()) {
            return false;
        }
    }
    if (!OnSaveDocument(name)) {
        return false;
    }
    SetPathName(name);
    return true;
}

void CDocument::OnFileSave() {
    DoSave(m_strPathName);
}

void CDocument::AddView(CView* view) {
    m_views.push_back(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view) {
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
    view->m_pDocument = nullptr;
}
