#pragma once

#include "platform/wnd.h"

#include <QAbstractScrollArea>

class CDocument;
class CFrameWnd;
class QPainter;

// A view: the child window of the frame that shows a document and is the first target of command
// routing. It paints by OnDraw, on the viewport, with the painter set up by OnPrepareDC.
class CView : public QAbstractScrollArea, public CWnd {
public:
    CView();
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    CFrameWnd* GetParentFrame() const;

    // Called when the view's document is new or has been opened, before the view is first shown
    // for it. Repaints the whole view.
    virtual void OnInitialUpdate();
    virtual void OnDraw(QPainter* dc) = 0;
    // Before a command goes on without what the user has typed into the view's windows and the
    // view has not yet taken (Save, Save As, New, Open, closing the frame): settles it, asking
    // the user where needed. True when the command may go on; false stops it. The default has
    // nothing to settle.
    virtual bool SettlePendingEdits() { return true; }
    // The document has been made new or opened and the view shown for it: the view takes the
    // keyboard focus.
    virtual void OnActivateView();
    // Invalidates the whole client area; it is erased and repainted.
    void Invalidate();

protected:
    virtual void OnPrepareDC(QPainter* dc);
    void paintEvent(QPaintEvent* event) override;

private:
    friend class CDocument;
    CDocument* m_pDocument = nullptr;
};
