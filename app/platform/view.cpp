#include "platform/view.h"

#include "platform/document.h"
#include "platform/framewnd.h"

#include <QPainter>

CView::CView() : CWnd(this) {}

CView::~CView() {
    if (m_pDocument != nullptr) {
        m_pDocument->RemoveView(this);
    }
}

CFrameWnd* CView::GetParentFrame() const {
    return dynamic_cast<CFrameWnd*>(window());
}

void CView::OnInitialUpdate() {
    Invalidate();
}

void CView::OnActivateView() {
    setFocus(Qt::OtherFocusReason);
}

void CView::Invalidate() {
    viewport()->update();
}

void CView::OnPrepareDC(QPainter*) {}

void CView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    OnPrepareDC(&painter);
    OnDraw(&painter);
}
