#include "steptableau.h"

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// One zoom step, and the range the zoom keeps to.
constexpr double ZOOM_STEP = 1.25;
constexpr double MIN_ZOOM = 0.5;
constexpr double MAX_ZOOM = 8.0;

// Scrolls as little as it can to bring low..high of the drawing into visibleLow..visibleHigh, or
// its start where it is longer.
void ScrollInto(QScrollBar* bar, int low, int high, int visibleLow, int visibleHigh) {
    int by = 0;
    if (high > visibleHigh) {
        by = high - visibleHigh;
    }
    if (low < visibleLow + by) {
        by = low - visibleLow;
    }
    bar->setValue(bar->value() + by);
}

// The application's style, which draws a scroll bar in bands of rows. Qt's raster engine hands a
// gradient fill or a line of more than about a hundred rows to a pool of threads and waits for
// them, and the style fills the groove and the handle of a scroll bar with gradients along its
// whole length: a tall scroll bar woke the pool dozens of times at each repaint, which cost more
// than the fills themselves (about a third of Find optimal decision with the steps window open).
//
// Each band is the whole scroll bar drawn into an image of the band's rows, clipped to them, so
// that no fill or line is longer than the band, and the bands make up the same picture. Clipping
// the widget's own painter instead would change how the style's outlines are drawn where they
// cross a band's edge.
class BandedScrollBarStyle : public QProxyStyle {
public:
    BandedScrollBarStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        if (control != CC_ScrollBar) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const QRect& bar = option->rect;
        const qreal ratio = painter->device()->devicePixelRatioF();
        for (int top = bar.top(); top <= bar.bottom(); top += BAND_ROWS) {
            const QRect band(bar.left(), top, bar.width(),
                             std::min(BAND_ROWS, bar.bottom() + 1 - top));
            QImage image(band.size() * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            QPainter bandPainter(&image);
            bandPainter.setRenderHints(painter->renderHints());
            bandPainter.setFont(painter->font());
            bandPainter.translate(-band.topLeft());
            bandPainter.setClipRect(band);
            QProxyStyle::drawComplexControl(control, option, &bandPainter, widget);
            bandPainter.end();
            painter->drawImage(band.topLeft(), image);
        }
    }

private:
    // Fewer rows than the raster engine shares out among threads.
    static constexpr int BAND_ROWS = 90;
};

} // namespace

CStepTableau::CStepTableau(QWidget* parent)
    : QAbstractScrollArea(parent), m_painter(QApplication::font()) {
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QStringLiteral("Solution steps tableau"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Owned by the tableau, whose scroll bars (children of children made before it) go first.
    auto* barStyle = new BandedScrollBarStyle;
    barStyle->setParent(this);
    verticalScrollBar()->setStyle(barStyle);
    horizontalScrollBar()->setStyle(barStyle);
}

void CStepTableau::SetStep(const SolutionStep& step) {
    const QSize before = m_painter.Size();
    const int headWidth = m_painter.HeadWidth();
    m_painter.SetStep(step);
    if (m_painter.Size() != before || m_painter.HeadWidth() != headWidth) {
        updateGeometry();
    }
    UpdateScrollBars();
    ShowShift();
    viewport()->update();
    ViewChanged();
}

void CStepTableau::SetReduction(const Reduction& reduction) {
    m_painter.SetReduction(reduction);
    updateGeometry();
    SetStep(SolutionStep(GetStep()));
}

void CStepTableau::SetMask(const CStepPainter::Mask* mask) {
    m_painter.SetMask(mask);
    viewport()->update();
}

// pos is in the viewport as shown, scrolled; cell rectangles are unscrolled.
bool CStepTableau::CellAt(const QPoint& pos, int& customer, int& producer) const {
    const QPoint at = pos + ScrollPosition();
    const int n = GetStep().n;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            if (CellRect(i, j).adjusted(-1, -1, 1, 1).contains(at)) {
                customer = i;
                producer = j;
                return true;
            }
        }
    }
    return false;
}

// Each way, the whole cycle where it fits, else its entering and leaving cells where they fit,
// else the entering cell. Only a shown widget knows the room it has, so a hidden one stays at the
// top left until shown.
void CStepTableau::ShowShift() {
    const SolutionStep& step = GetStep();
    if (!step.hasShift || !isVisible()) {
        return;
    }
    QRect cycle;
    for (const CycleEntry& e : step.cycle) {
        cycle |= CellRect(e.row, e.col);
    }
    const QRect entering = CellRect(step.enterRow, step.enterCol);
    const QRect shift = entering | CellRect(step.leaveRow, step.leaveCol);
    const QRect visible = VisibleCells();
    const auto fits = [&visible](const QRect& part, Qt::Orientation way) {
        return way == Qt::Horizontal ? part.width() <= visible.width()
                                     : part.height() <= visible.height();
    };
    for (const Qt::Orientation way : {Qt::Horizontal, Qt::Vertical}) {
        const QRect& part = fits(cycle, way) ? cycle : fits(shift, way) ? shift : entering;
        if (way == Qt::Horizontal) {
            ScrollInto(horizontalScrollBar(), part.left(), part.right(), visible.left(),
                       visible.right());
        } else {
            ScrollInto(verticalScrollBar(), part.top(), part.bottom(), visible.top(),
                       visible.bottom());
        }
    }
}

QSize CStepTableau::DrawingSize() const {
    const QSize base = m_painter.Size();
    return {static_cast<int>(std::lround(base.width() * m_zoomShown)),
            static_cast<int>(std::lround(base.height() * m_zoomShown))};
}

QRect CStepTableau::Shown(const QRect& base) const {
    const auto at = [this](int x) { return static_cast<int>(std::lround(x * m_zoomShown)); };
    return QRect(QPoint(at(base.left()), at(base.top())),
                 QPoint(at(base.right() + 1) - 1, at(base.bottom() + 1) - 1))
        .translated(m_offset);
}

QRect CStepTableau::CellRect(int customer, int producer) const {
    return Shown(m_painter.CellRect(customer, producer));
}

QPoint CStepTableau::CellMiddle(int customer, int producer) const {
    const QPoint base = m_painter.CellMiddle(customer, producer);
    return QPoint(static_cast<int>(std::lround(base.x() * m_zoomShown)),
                  static_cast<int>(std::lround(base.y() * m_zoomShown))) +
           m_offset;
}

QRect CStepTableau::PotentialInView(bool u, int index) const {
    const QRect shown = Shown(m_painter.PotentialBox(u, index));
    return shown.translated(u ? -ScrollPosition().x() : 0, u ? 0 : -ScrollPosition().y());
}

QRect CStepTableau::AnswerInView(int customer, int producer) const {
    return Shown(m_painter.AnswerBox(customer, producer)).translated(-ScrollPosition());
}

void CStepTableau::ScrollToShow(int customer, int producer) {
    const QRect visible = VisibleCells();
    if (customer >= 0) {
        const QRect cell = CellRect(customer, 0);
        ScrollInto(horizontalScrollBar(), cell.left(), cell.right(), visible.left(),
                   visible.right());
    }
    if (producer >= 0) {
        const QRect cell = CellRect(0, producer);
        ScrollInto(verticalScrollBar(), cell.top(), cell.bottom(), visible.top(), visible.bottom());
    }
}

void CStepTableau::ViewChanged() {
    if (m_onViewChanged) {
        m_onViewChanged();
    }
}

void CStepTableau::scrollContentsBy(int, int) {
    viewport()->update();
    ViewChanged();
}

// The largest zoom at which the whole drawing fits the room, but not below the natural size.
double CStepTableau::FitZoom(const QSize& room) const {
    const QSize base = m_painter.Size();
    const double fit = std::min(static_cast<double>(room.width()) / base.width(),
                                static_cast<double>(room.height()) / base.height());
    return std::clamp(fit, 1.0, MAX_ZOOM);
}

void CStepTableau::ZoomIn() {
    m_zoom = std::min(m_zoomShown * ZOOM_STEP, MAX_ZOOM);
    m_fit = false;
    Rescale();
}

void CStepTableau::ZoomOut() {
    m_zoom = std::max(m_zoomShown / ZOOM_STEP, MIN_ZOOM);
    m_fit = false;
    Rescale();
}

void CStepTableau::ZoomToFit() {
    m_fit = true;
    Rescale();
}

void CStepTableau::Rescale() {
    UpdateScrollBars();
    ShowShift();
    viewport()->update();
    ViewChanged();
}

void CStepTableau::wheelEvent(QWheelEvent* event) {
    if ((event->modifiers() & Qt::ControlModifier) == 0) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    if (event->angleDelta().y() > 0) {
        ZoomIn();
    } else if (event->angleDelta().y() < 0) {
        ZoomOut();
    }
    event->accept();
}

QSize CStepTableau::sizeHint() const {
    const int frame = 2 * frameWidth();
    return m_painter.Size() + QSize(frame, frame);
}

QSize CStepTableau::minimumSizeHint() const {
    const int frame = 2 * frameWidth();
    return QSize(m_painter.HeadWidth() + 2 * m_painter.ColumnPitch(),
                 m_painter.HeadHeight() + 2 * m_painter.RowPitch()) +
           QSize(frame, frame);
}

QPoint CStepTableau::ScrollPosition() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

QRect CStepTableau::VisibleCells() const {
    const QRect firstCell = CellRect(0, 0);
    return QRect(
        ScrollPosition() + firstCell.topLeft(),
        QSize(m_viewSize.width() - firstCell.left(), m_viewSize.height() - firstCell.top()));
}

// The ranges follow from the room the viewport has once the scroll bars the drawing needs are in
// place; a bar needed one way can make the other needed too.
void CStepTableau::UpdateScrollBars() {
    QSize view = maximumViewportSize();
    const double zoom = m_fit ? FitZoom(view) : m_zoom;
    m_zoomShown = zoom;
    const QSize drawing = DrawingSize();
    const int barWidth = verticalScrollBar()->sizeHint().width();
    const int barHeight = horizontalScrollBar()->sizeHint().height();
    bool sideways = drawing.width() > view.width();
    const bool upDown = drawing.height() > view.height() - (sideways ? barHeight : 0);
    sideways = drawing.width() > view.width() - (upDown ? barWidth : 0);
    view -= QSize(upDown ? barWidth : 0, sideways ? barHeight : 0);
    // The scroll area shows and hides its bars a little later; the viewport will have this size.
    m_viewSize = view;
    // A drawing narrower than the view stands in its middle.
    m_offset = QPoint(std::max(0, (view.width() - drawing.width()) / 2), 0);
    const auto shown = [this](int length) {
        return std::max(1, static_cast<int>(std::lround(length * m_zoomShown)));
    };

    horizontalScrollBar()->setRange(0, std::max(0, drawing.width() - view.width()));
    horizontalScrollBar()->setPageStep(std::max(1, view.width() - shown(m_painter.HeadWidth())));
    horizontalScrollBar()->setSingleStep(shown(m_painter.ColumnPitch()));
    verticalScrollBar()->setRange(0, std::max(0, drawing.height() - view.height()));
    verticalScrollBar()->setPageStep(std::max(1, view.height() - shown(m_painter.HeadHeight())));
    verticalScrollBar()->setSingleStep(shown(m_painter.RowPitch()));
}

void CStepTableau::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    UpdateScrollBars();
    ShowShift();
    ViewChanged();
}

void CStepTableau::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
    ShowShift();
    ViewChanged();
}

// The cells scroll in both directions, the column heads only sideways, the row heads only up and
// down, and the corner not at all. The zoom is the painter's: below it everything is in drawing
// units, the drawing's natural size.
void CStepTableau::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), Qt::white);
    painter.translate(m_offset);
    painter.scale(m_zoomShown, m_zoomShown);
    const QTransform toDrawing = painter.transform().inverted();
    const QRect view(QPoint(0, 0),
                     toDrawing.mapRect(QRectF(viewport()->rect())).toAlignedRect().size());
    const QPointF scroll = QPointF(ScrollPosition()) / m_zoomShown;
    // The cells under the exposed part, and the heads of their columns and rows.
    const CStepPainter::CellRange cells = m_painter.CellsIn(toDrawing.mapRect(QRectF(event->rect()))
                                                                .toAlignedRect()
                                                                .translated(scroll.toPoint())
                                                                .adjusted(-1, -1, 1, 1));
    const int headWidth = m_painter.HeadWidth();
    const int headHeight = m_painter.HeadHeight();

    painter.save();
    painter.setClipRect(QRect(headWidth + 1, headHeight + 1, view.width(), view.height()));
    painter.translate(-scroll);
    m_painter.PaintCells(painter, cells);
    painter.restore();

    painter.save();
    painter.setClipRect(QRect(headWidth + 1, 0, view.width(), headHeight));
    painter.translate(-scroll.x(), 0);
    m_painter.PaintColumnHeads(painter, cells);
    painter.restore();

    painter.save();
    painter.setClipRect(QRect(0, headHeight + 1, headWidth, view.height()));
    painter.translate(0, -scroll.y());
    m_painter.PaintRowHeads(painter, cells);
    painter.restore();

    m_painter.PaintCorner(painter, view.size());
}
