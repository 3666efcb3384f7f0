#pragma once

#include "platform/scrollview.h"

// The problem view of velk: a scrolling view under the dialog bar.
class CVelkView : public CScrollView {
public:
    CVelkView();

    void OnInitialUpdate() override;
    void OnDraw(QPainter* dc) override;
};
