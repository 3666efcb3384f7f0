#include "platform/document.h"

#include "platform/commandids.h"
#include "platform/filedialog.h"
#include "platform/framewnd.h"
#include "platform/messagebox.h"
#include "platform/openfile.h"
#include "platform/resources.h"
#include "platform/savefile.h"
#include "platform/view.h"
#include "platform/winapp.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

CDocument::CDocument() {
    MapCommand(ID_FILE_SAVE, &CDocument::OnFileSave);
    MapCommand(ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs);
}

CDocument::~CDocument() {
    for (CView* view : m_views) {
        view->m_pDocument = nullptr;
    }
}

bool CDocument::OnNewDocument() {
    DeleteContents();
    m_strPathName.clear();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnOpenDocument(const QString& pathName) {
    QFile file;
    QString error;
    if (!AfxOpenRegularFile(file, pathName, error)) {
        ReportFailure(AFX_IDP_FAILED_TO_OPEN_DOC, pathName, error);
        return false;
    }
    if (!Serialize(file, false, error)) {
        ReportFailure(AFX_IDP_FAILED_TO_OPEN_DOC, pathName, error);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnSaveDocument(const QString& pathName) {
    QBuffer contents;
    contents.open(QIODevice::WriteOnly);
    QString error;
    if (!Serialize(contents, true, error)) {
        ReportFailure(AFX_IDP_FAILED_TO_SAVE_DOC, pathName, error);
        return false;
    }
    if (!AfxSaveFile(pathName, contents.data(), error)) {
        ReportFailure(AFX_IDP_FAILED_TO_SAVE_DOC, pathName, error);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool CDocument::SettlePendingEdits() {
    // A view may close or change while it asks, so the list is walked by a copy.
    const std::vector<CView*> views = m_views;
    return std::all_of(views.begin(), views.end(),
                       [](CView* view) { return view->SettlePendingEdits(); });
}

bool CDocument::SaveModified() {
    if (!SettlePendingEdits()) {
        return false;
    }
    if (!IsModified()) {
        return true;
    }
    switch (AfxMessageBox(LoadString(AFX_IDP_ASK_TO_SAVE).arg(m_strTitle), MB_YESNOCANCEL)) {
    case IDYES:
        return DoSave(m_strPathName);
    case IDNO:
        return true;
    default:
        return false;
    }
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
        name = AfxGetFileName(false, m_strTitle, m_pDocTemplate);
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
    if (SettlePendingEdits()) {
        DoSave(m_strPathName);
    }
}

void CDocument::OnFileSaveAs() {
    if (SettlePendingEdits()) {
        DoSave(QString());
    }
}

void CDocument::AddView(CView* view) {
    m_views.push_back(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view) {
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
    view->m_pDocument = nullptr;
}
