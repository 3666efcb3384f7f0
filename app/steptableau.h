#pragma once

#include "steppainter.h"

#include <QAbstractScrollArea>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>

// The tableau of one step of a solve in the steps window: the picture of CStepPainter
// (steppainter.h), which the printed report draws too, in a widget that zooms and scrolls it.
//
// A tableau larger than the widget scrolls under its heads, which stay in place. The widget holds
// the painter with its step, its scroll position and its zoom; it paints in paintEvent, only the
// cells and heads of the part to be painted. The drawing scales with the widget or by zoom (Ctrl
// with the mouse wheel, or the window's keys).
class CStepTableau : public QAbstractScrollArea {
public:
    explicit CStepTableau(QWidget* parent = nullptr);

    // Shows the step and scrolls, as little as it can, so that its cycle shows, or where the cycle
    // is too large its leaving and entering cells, or the entering cell; they are kept in view
    // when the widget is resized.
    void SetStep(const SolutionStep& step);
    const SolutionStep& GetStep() const { return m_painter.GetStep(); }
    // The reduction the steps solve (CStepPainter::SetReduction); shows the step again.
    void SetReduction(const Reduction& reduction);
    // For practice: what of the step is drawn and marked (CStepPainter::Mask), or nullptr for all.
    void SetMask(const CStepPainter::Mask* mask);
    // The cell [customer][producer] at pos in the viewport; false where no cell is there.
    bool CellAt(const QPoint& pos, int& customer, int& producer) const;

    // Zoom. By default the drawing fits the widget: numbers, lines and heads grow together with
    // the room the widget has, and the drawing never gets smaller than its natural size, beyond
    // which it scrolls. ZoomIn and ZoomOut scale what is shown by one step and stop fitting;
    // ZoomToFit fits again. The zoom stays for every step shown until the widget goes.
    void ZoomIn();
    void ZoomOut();
    void ZoomToFit();
    bool IsFitted() const { return m_fit; }
    // The shown drawing's size over its natural size.
    double Zoom() const { return m_zoomShown; }

    // Where cell [customer][producer] is shown in the viewport, unscrolled, grid lines excluded.
    QRect CellRect(int customer, int producer) const;
    // The middle of the cell, where its number is written and the cycle path turns.
    QPoint CellMiddle(int customer, int producer) const;
    // For an answer typed in place: where the potential of customer index (u) or producer index
    // (v) is shown in the viewport now, scrolled as its head scrolls, and where the number of a
    // cell is shown now, scrolled as the cells scroll.
    QRect PotentialInView(bool u, int index) const;
    QRect AnswerInView(int customer, int producer) const;
    // Scrolls as little as it can so that the column of customer and the row of producer show
    // among the cells; -1 leaves that way as it is.
    void ScrollToShow(int customer, int producer);
    // Called whenever what the viewport shows moves or changes size: a scroll, a zoom, a resize
    // or another step.
    void SetOnViewChanged(std::function<void()> onViewChanged) {
        m_onViewChanged = std::move(onViewChanged);
    }
    // The part of the viewport's unscrolled coordinates in which cells show, once the scroll bars
    // fit the drawing.
    QRect VisibleCells() const;
    // The shown drawing, zoom included.
    QSize DrawingSize() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // The painter works in drawing units, the natural size; the paint's transform scales them by
    // the zoom and centres the drawing sideways by m_offset.
    QRect Shown(const QRect& base) const;
    double FitZoom(const QSize& room) const;
    void Rescale();
    void UpdateScrollBars();
    void ShowShift();
    QPoint ScrollPosition() const;
    void ViewChanged();

    CStepPainter m_painter;
    QSize m_viewSize;         // the viewport's size once the scroll bars fit the drawing
    bool m_fit = true;        // the drawing fits the widget
    double m_zoom = 1.0;      // the zoom chosen with ZoomIn and ZoomOut, while not fitting
    double m_zoomShown = 1.0; // the zoom the drawing is shown at
    QPoint m_offset;
    std::function<void()> m_onViewChanged;
};
