#pragma once

#include "platform/view.h"

#include <QPoint>
#include <QSize>

// A view over a drawing larger than its window: the drawing has a total size in pixels, scroll
// bars appear along the sides it does not fit, and OnDraw draws in drawing coordinates (the
// painter is shifted by the scroll position).
class CScrollView : public CView {
public:
    CScrollView();

    // The drawing's size in pixels. A line of the scroll bars is a hundredth of the total size
    // unless given.
    void SetScrollSizes(QSize total, QSize line = QSize());
    QSize GetTotalSize() const { return m_totalDev; }
    QPoint GetScrollPosition() const;

protected:
    void OnPrepareDC(QPainter* dc) override;
    // Scrolling moves the pixels already drawn and repaints only the part that comes into view.
    virtual void OnHScroll(int dx);
    virtual void OnVScroll(int dy);

    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void UpdateBars();

    QSize m_totalDev;
    QSize m_lineDev;
};
