#include "platform/scrollview.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>

CScrollView::CScrollView() = default;

void CScrollView::SetScrollSizes(QSize total, QSize line) {
    m_totalDev = total;
    m_lineDev = line.isValid()
                    ? line
                    : QSize(std::max(1, total.width() / 100), std::max(1, total.height() / 100));
    UpdateBars();
}

QPoint CScrollView::GetScrollPosition() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void CScrollView::OnPrepareDC(QPainter* dc) {
    dc->translate(-GetScrollPosition());
}

void CScrollView::OnHScroll(int dx) {
    viewport()->scroll(dx, 0);
}

void CScrollView::OnVScroll(int dy) {
    viewport()->scroll(0, dy);
}

void CScrollView::scrollContentsBy(int dx, int dy) {
    if (dx != 0) {
        OnHScroll(dx);
    }
    if (dy != 0) {
        OnVScroll(dy);
    }
}

void CScrollView::resizeEvent(QResizeEvent* event) {
    CView::resizeEvent(event);
    UpdateBars();
}

void CScrollView::UpdateBars() {
    const QSize client = viewport()->size();
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setRange(0, std::max(0, m_totalDev.width() - client.width()));
    horizontal->setPageStep(client.width());
    horizontal->setSingleStep(m_lineDev.width());
    QScrollBar* vertical = verticalScrollBar();
    vertical->setRange(0, std::max(0, m_totalDev.height() - client.height()));
    vertical->setPageStep(client.height());
    vertical->setSingleStep(m_lineDev.height());
}
