#include "platform/doctemplate.h"

#include "platform/commandids.h"
#include "platform/document.h"
#include "platform/framewnd.h"
#include "platform/messagebox.h"
#include "platform/resources.h"
#include "platform/view.h"
#include "platform/winapp.h"

CSingleDocTemplate::CSingleDocTemplate(UINT resourceId, std::function<CDocument*()> newDocument,
                                       std::function<CFrameWnd*()> newFrame,
                                       std::function<CView*()> newView)
    : m_nIDResource(resourceId), m_newDocument(std::move(newDocument)),
      m_newFrame(std::move(newFrame)), m_newView(std::move(newView)) {}

CSingleDocTemplate::~CSingleDocTemplate() {
    CloseAllDocuments();
}

QString CSingleDocTemplate::GetDocString(DocStringIndex index) const {
    return LoadString(m_nIDResource).section(QLatin1Char('\n'), index, index);
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* document) const {
    const QString name = GetDocString(docName);
    document->SetTitle(name.isEmpty() ? LoadString(AFX_IDS_UNTITLED) : name);
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const QString& pathName, bool* fileFailed) {
    if (m_document && !m_document->SaveModified()) {
        return nullptr;
    }
    const bool newDocument = !m_document;
    if (newDocument) {
        m_document.reset(m_newDocument());
        m_document->m_pDocTemplate = this;
    }
    const bool newFrame = !m_frame;
    if (newFrame) {
        CCreateContext context{m_document.get(), m_newView};
        std::unique_ptr<CFrameWnd> frame(m_newFrame());
        if (!frame->LoadFrame(m_nIDResource, &context)) {
            frame.reset();
            if (newDocument) {
                m_document.reset();
            }
            AfxMessageBox(LoadString(AFX_IDP_FAILED_TO_CREATE_DOC));
            return nullptr;
        }
        m_frame = std::move(frame);
    }

    bool ready;
    if (pathName.isEmpty()) {
        SetDefaultTitle(m_document.get());
        ready = m_document->OnNewDocument();
        if (!ready) {
            AfxMessageBox(LoadString(AFX_IDP_FAILED_TO_CREATE_DOC));
        }
    } else {
        ready = m_document->OnOpenDocument(pathName);
        if (ready) {
            m_document->SetPathName(pathName);
        } else if (fileFailed != nullptr) {
            *fileFailed = true;
        }
    }
    if (!ready) {
        if (newFrame) {
            CloseAllDocuments();
        }
        return nullptr;
    }

    InitialUpdateFrame();
    CWinApp* app = AfxGetApp();
    if (app->m_pMainWnd == nullptr) {
        app->m_pMainWnd = m_frame.get();
    }
    return m_document.get();
}

void CSingleDocTemplate::InitialUpdateFrame() {
    for (CView* view : m_document->GetViews()) {
        view->OnInitialUpdate();
    }
    m_frame->OnUpdateFrameTitle();
    m_frame->UpdateCmdUI();
    if (CView* view = m_frame->GetActiveView()) {
        view->OnActivateView();
    }
}

void CSingleDocTemplate::CloseAllDocuments() {
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pMainWnd == m_frame.get()) {
        app->m_pMainWnd = nullptr;
    }
    m_frame.reset();
    m_document.reset();
}
