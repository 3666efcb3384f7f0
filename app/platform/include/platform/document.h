#pragma once

#include "platform/cmdtarget.h"

#include <QString>

#include <vector>

class CSingleDocTemplate;
class CView;
class QIODevice;

// A document: what the program keeps of one problem, shown by its views and stored in a file by
// Serialize. Its title is the file name, or the template's name for a new document ("Untitled"),
// and goes into the frame's caption. The document handles Save and Save As itself.
//
// A document is modified from the first change after it was made new, opened or saved; a
// modified document is not given up (New, Open, closing the frame) before the user has been
// asked whether to save it.
class CDocument : public CCmdTarget {
public:
    CDocument();
    ~CDocument() override;

    // A new, empty document: contents deleted, no file, not modified.
    virtual bool OnNewDocument();
    // Reads the file through Serialize; reports a file that cannot be opened or read, or that is
    // not a regular file (a folder, a FIFO, a device), and returns false, leaving the document as
    // it was. Afterwards the document is not modified.
    virtual bool OnOpenDocument(const QString& pathName);
    // Writes the document through Serialize into a new file that replaces the old one only when
    // complete; reports a failure and returns false, leaving any old file as it was. Afterwards
    // the document is not modified.
    virtual bool OnSaveDocument(const QString& pathName);
    virtual void DeleteContents() {}
    // Writes the document into the file (storing), or reads it from the file and replaces the
    // contents with what was read. A read whose file does not hold a document returns false with
    // the reason for the user in error, and leaves the contents as they were.
    virtual bool Serialize(QIODevice& file, bool storing, QString& error) = 0;

    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true) { m_bModified = modified; }
    // Asks the user whether to save a modified document, Yes, No or Cancel. True when the caller
    // may go on: the document is not modified, or was saved (Yes), or may be dropped (No).
    // False when the user cancelled, here or in the file dialog, or the save failed. Edits the
    // views have not yet taken are settled first (SettlePendingEdits).
    virtual bool SaveModified();
    // Has every view settle the edits it has not yet taken; false as soon as one stops.
    bool SettlePendingEdits();

    const QString& GetTitle() const { return m_strTitle; }
    void SetTitle(const QString& title);
    const QString& GetPathName() const { return m_strPathName; }
    // The file becomes the document's: its name the title, and it joins the recent-file list.
    void SetPathName(const QString& pathName, bool addToMru = true);
    const std::vector<CView*>& GetViews() const { return m_views; }
    CSingleDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    // Saves to the named file, or asks for a name when there is none; false when cancelled or
    // failed.
    bool DoSave(const QString& pathName);
    // Save and Save As first settle the edits the views have not yet taken.
    void OnFileSave();
    // Asks for a name even when the document has one, and saves there; the new file becomes the
    // document's and the old one stays as it was.
    void OnFileSaveAs();

private:
    friend class CFrameWnd;
    friend class CView;
    friend class CSingleDocTemplate;

    void AddView(CView* view);
    void RemoveView(CView* view);
    void ReportFailure(UINT message, const QString& pathName, const QString& reason) const;

    QString m_strTitle;
    QString m_strPathName;
    bool m_bModified = false;
    std::vector<CView*> m_views;
    CSingleDocTemplate* m_pDocTemplate = nullptr;
};
