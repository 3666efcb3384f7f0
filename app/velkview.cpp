#include "velkview.h"

CVelkView::CVelkView() = default;

void CVelkView::OnInitialUpdate() {
    CScrollView::OnInitialUpdate();
    SetScrollSizes(QSize(100, 100));
}

void CVelkView::OnDraw(QPainter*) {}
