#pragma once

#include "platform/windefs.h"

#include <QString>

#include <functional>
#include <memory>

class CDocument;
class CFrameWnd;
class CView;

// Makes an object of a class by its default constructor; a document template names its classes
// by these functions.
template <class T> T* CreateObject() {
    return new T;
}

// What a frame needs to make its view for a document.
struct CCreateContext {
    CDocument* m_pCurrentDoc = nullptr;
    std::function<CView*()> m_pNewViewClass;
};

// Ties one document, one frame window and one view together. The template makes the document and
// the frame (which makes the view) the first time a document is asked for, and then reuses them:
// a new or opened document starts its view over.
//
// The template's resource number names the frame's menu, accelerators, icon and the template
// string: window title, document name, new-file name, filter name, filter extension, file type
// identifier and file type name, separated by line breaks.
class CSingleDocTemplate {
public:
    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName
    };

    CSingleDocTemplate(UINT resourceId, std::function<CDocument*()> newDocument,
                       std::function<CFrameWnd*()> newFrame, std::function<CView*()> newView);
    ~CSingleDocTemplate();

    UINT GetResourceId() const { return m_nIDResource; }
    QString GetDocString(DocStringIndex index) const;

    // A new document for an empty name, else the named file opened as the document. A modified
    // document that was there before is first offered for saving. Null when the user kept that
    // document, or the frame could not be made or the file not opened (the user has been told);
    // a document that was there before then stays as it was. fileFailed, when given, is set
    // when the named file could not be opened or read.
    CDocument* OpenDocumentFile(const QString& pathName, bool* fileFailed = nullptr);
    // Destroys the frame (with its view and bars) and the document.
    void CloseAllDocuments();

    CDocument* GetDocument() const { return m_document.get(); }
    CFrameWnd* GetFrame() const { return m_frame.get(); }

private:
    void SetDefaultTitle(CDocument* document) const;
    void InitialUpdateFrame();

    UINT m_nIDResource;
    std::function<CDocument*()> m_newDocument;
    std::function<CFrameWnd*()> m_newFrame;
    std::function<CView*()> m_newView;
    // Declared before the frame, so that the frame, whose view refers to the document, goes
    // first.
    std::unique_ptr<CDocument> m_document;
    std::unique_ptr<CFrameWnd> m_frame;
};
