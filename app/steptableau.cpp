#include "steptableau.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygon>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

const QColor CStepTableau::kPairFill(200, 230, 201);
const QColor CStepTableau::kBasicFill(255, 255, 255);
const QColor CStepTableau::kFreeFill(236, 236, 236);
const QColor CStepTableau::kPositiveFill(255, 224, 178);
const QColor CStepTableau::kPositiveText(191, 54, 12);
const QColor CStepTableau::kHeadFill(220, 230, 242);
const QColor CStepTableau::kEnteringOutline(230, 81, 0);
const QColor CStepTableau::kLeavingOutline(33, 33, 33);
const QColor CStepTableau::kCycle(21, 101, 192);

namespace {

const QColor kGridLine(150, 150, 150);
const QColor kPriceText(66, 66, 66);
const QColor kPairText(27, 94, 32);
const QColor kBasicText(33, 33, 33);
const QColor kFreeText(97, 97, 97);

// Problems up to this size are drawn larger.
constexpr int SMALL_PROBLEM = 8;

// One zoom step, and the range the zoom keeps to.
constexpr double ZOOM_STEP = 1.25;
constexpr double MIN_ZOOM = 0.5;
constexpr double MAX_ZOOM = 8.0;

// Room around a mark's box in its pixmap, in drawing units, for the pen that strokes its edge.
constexpr int MARK_MARGIN = 2;

QFont ScaledFont(double smallest, double scale, bool bold) {
    QFont font = QApplication::font();
    font.setPointSizeF(std::max(smallest, font.pointSizeF()) * scale);
    font.setBold(bold);
    return font;
}

// The number in the middle of a cell: the allocation of a basic cell, the evaluation of a free
// one.
int CellValue(const SolutionStep& step, int customer, int producer) {
    return step.basic[customer][producer] == 1 ? step.allocation[customer][producer]
                                               : step.potentials.evaluation[customer][producer];
}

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

QString PotentialText(const QString& name, int value) {
    return name + QStringLiteral("\u2009=\u2009") + CStepTableau::NumberText(value);
}

QString UText(int value) {
    return PotentialText(QStringLiteral("u"), value);
}

QString VText(int value) {
    return PotentialText(QStringLiteral("v"), value);
}

QString ColumnName(int customer) {
    return QStringLiteral("C%1").arg(customer + 1);
}

QString RowName(int producer) {
    return QStringLiteral("P%1").arg(producer + 1);
}

// A line along a row or a column, one drawing unit wide, from one end to the other, both ends
// included. It is filled as a rectangle: with the drawing zoomed in, a pen one unit wide would be
// stroked as a shape, at many times the cost of the fill.
void DrawRule(QPainter& painter, int x1, int y1, int x2, int y2, const QColor& color) {
    painter.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), color);
}

// Draws the laid-out text in the middle of the box, as drawText with Qt::AlignCenter would.
void DrawCentered(QPainter& painter, const QRect& box, const QStaticText& text, int width,
                  int height) {
    painter.drawStaticText(QPointF(box.left() + (box.width() - width) / 2.0,
                                   box.top() + (box.height() - height) / 2.0),
                           text);
}

} // namespace

CStepTableau::CStepTableau(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QStringLiteral("Solution steps tableau"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    Measure();
}

QString CStepTableau::NumberText(int value) {
    return value < 0 ? QStringLiteral("\u2212") + QString::number(-static_cast<qint64>(value))
                     : QString::number(value);
}

void CStepTableau::SetStep(const SolutionStep& step) {
    m_step = step;
    for (int i = 0; i < MAX_SIZE; ++i) {
        std::fill(std::begin(m_onCycle[i]), std::end(m_onCycle[i]), false);
        std::fill(std::begin(m_onPath[i]), std::end(m_onPath[i]), false);
    }
    // Consecutive cells of the cycle list, and the last and the first, share a row or a column;
    // the path runs straight between them.
    const auto count = m_step.cycle.size();
    for (size_t k = 0; k < count; ++k) {
        const CycleEntry& from = m_step.cycle[k];
        const CycleEntry& to = m_step.cycle[(k + 1) % count];
        m_onCycle[from.row][from.col] = true;
        for (int i = std::min(from.row, to.row); i <= std::max(from.row, to.row); ++i) {
            for (int j = std::min(from.col, to.col); j <= std::max(from.col, to.col); ++j) {
                m_onPath[i][j] = true;
            }
        }
    }
    const QSize before = BaseDrawingSize();
    const int headWidth = m_headWidth;
    Measure();
    if (BaseDrawingSize() != before || m_headWidth != headWidth) {
        updateGeometry();
    }
    UpdateScrollBars();
    ShowShift();
    viewport()->update();
}

// Each way, the whole cycle where it fits, else its entering and leaving cells where they fit,
// else the entering cell. Only a shown widget knows the room it has, so a hidden one stays at the
// top left until shown.
void CStepTableau::ShowShift() {
    if (!m_step.hasShift || !isVisible()) {
        return;
    }
    QRect cycle;
    for (const CycleEntry& e : m_step.cycle) {
        cycle |= CellRect(e.row, e.col);
    }
    const QRect entering = CellRect(m_step.enterRow, m_step.enterCol);
    const QRect shift = entering | CellRect(m_step.leaveRow, m_step.leaveCol);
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

const CStepTableau::LaidOutNumber& CStepTableau::Number(NumberCache& cache, const QFont& font,
                                                        const QFontMetrics& metrics, int value,
                                                        double zoom, QString (*textOf)(int)) {
    auto known = cache.constFind(value);
    if (known == cache.cend()) {
        const QString text = textOf(value);
        QStaticText laidOut(text);
        laidOut.setTextFormat(Qt::PlainText);
        // Laid out for the painter's zoom, so that the layout is used as it is.
        laidOut.prepare(QTransform::fromScale(zoom, zoom), font);
        known = cache.insert(value, {laidOut, metrics.horizontalAdvance(text)});
    }
    return *known;
}

void CStepTableau::MakeFonts(double scale) {
    if (scale == m_scale) {
        return;
    }
    m_scale = scale;
    m_headFont = ScaledFont(10, scale, true);
    m_potentialFont = ScaledFont(10, scale, false);
    m_priceFont = ScaledFont(10, scale, false);
    m_valueFont = ScaledFont(12, scale, false);
    m_strongFont = ScaledFont(12, scale, true);
    m_signFont = ScaledFont(10, scale, true);
    m_headMetrics = QFontMetrics(m_headFont);
    m_potentialMetrics = QFontMetrics(m_potentialFont);
    m_priceMetrics = QFontMetrics(m_priceFont);
    m_valueMetrics = QFontMetrics(m_valueFont);
    m_strongMetrics = QFontMetrics(m_strongFont);
    ForgetLaidOut();
}

void CStepTableau::ForgetLaidOut() {
    for (NumberCache* cache : {&m_prices, &m_values, &m_strongValues, &m_uTexts, &m_vTexts,
                               &m_columnNames, &m_rowNames}) {
        cache->clear();
    }
    m_marks.clear();
}

// Sizes the cells and heads to the widest texts of the step, but never below room for two-digit
// prices and evaluations, so that stepping through a usual solve does not resize the tableau.
void CStepTableau::Measure() {
    MakeFonts(m_step.n <= SMALL_PROBLEM ? 1.3 : 1.0);
    const int n = m_step.n;

    const auto priceWidth = [this](int price) {
        return Number(m_prices, m_priceFont, m_priceMetrics, price, m_zoomShown).width;
    };
    const auto valueWidth = [this](int value) {
        return value > 0
                   ? Number(m_strongValues, m_strongFont, m_strongMetrics, value, m_zoomShown).width
                   : Number(m_values, m_valueFont, m_valueMetrics, value, m_zoomShown).width;
    };
    int widestPrice = priceWidth(99);
    int widestValue = valueWidth(-99);
    const auto uWidth = [this](int value) {
        return Number(m_uTexts, m_potentialFont, m_potentialMetrics, value, m_zoomShown, UText)
            .width;
    };
    const auto vWidth = [this](int value) {
        return Number(m_vTexts, m_potentialFont, m_potentialMetrics, value, m_zoomShown, VText)
            .width;
    };
    int widestU = uWidth(-99);
    int widestV = vWidth(-99);
    for (int k = 0; k < n; ++k) {
        widestU = std::max(widestU, uWidth(m_step.potentials.u[k]));
        widestV = std::max(widestV, vWidth(m_step.potentials.v[k]));
        for (int j = 0; j < n; ++j) {
            widestPrice = std::max(widestPrice, priceWidth(m_step.price[k][j]));
            widestValue = std::max(widestValue, valueWidth(CellValue(m_step, k, j)));
        }
    }

    m_priceBoxWidth = widestPrice + 8;
    m_priceBoxHeight = m_priceMetrics.height() + 2;
    m_badge = QFontMetrics(m_signFont).height() + 2;
    m_cellWidth = std::max({m_badge + 8 + m_priceBoxWidth, widestValue + 14, widestU + 6});
    m_cellHeight = m_priceBoxHeight + m_strongMetrics.height() + 12;
    m_headWidth = std::max(widestV, m_headMetrics.horizontalAdvance(QStringLiteral("P20"))) + 16;
    m_headHeight = m_headMetrics.height() + m_potentialMetrics.height() + 10;
}

QSize CStepTableau::BaseDrawingSize() const {
    const int n = m_step.n;
    return {m_headWidth + n * (m_cellWidth + 1) + 1, m_headHeight + n * (m_cellHeight + 1) + 1};
}

QSize CStepTableau::DrawingSize() const {
    const QSize base = BaseDrawingSize();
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
    return Shown(BaseCellRect(customer, producer));
}

QPoint CStepTableau::CellMiddle(int customer, int producer) const {
    const QPoint base = BaseCellMiddle(customer, producer);
    return QPoint(static_cast<int>(std::lround(base.x() * m_zoomShown)),
                  static_cast<int>(std::lround(base.y() * m_zoomShown))) +
           m_offset;
}

// The largest zoom at which the whole drawing fits the room, but not below the natural size.
double CStepTableau::FitZoom(const QSize& room) const {
    const QSize base = BaseDrawingSize();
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
    return BaseDrawingSize() + QSize(frame, frame);
}

QSize CStepTableau::minimumSizeHint() const {
    const int frame = 2 * frameWidth();
    return QSize(m_headWidth + 2 * m_cellWidth, m_headHeight + 2 * m_cellHeight) +
           QSize(frame, frame);
}

QRect CStepTableau::BaseCellRect(int customer, int producer) const {
    return {m_headWidth + 1 + customer * (m_cellWidth + 1),
            m_headHeight + 1 + producer * (m_cellHeight + 1), m_cellWidth, m_cellHeight};
}

QPoint CStepTableau::BaseCellMiddle(int customer, int producer) const {
    const QRect cell = BaseCellRect(customer, producer);
    return {cell.left() + cell.width() / 2,
            cell.top() + m_priceBoxHeight + (cell.height() - m_priceBoxHeight) / 2};
}

QRect CStepTableau::PriceBox(int customer, int producer) const {
    const QRect cell = BaseCellRect(customer, producer);
    return {cell.right() + 1 - m_priceBoxWidth, cell.top(), m_priceBoxWidth, m_priceBoxHeight};
}

CStepTableau::CellRange CStepTableau::CellsIn(const QRect& drawingPart) const {
    const int n = m_step.n;
    const int columnStep = m_cellWidth + 1;
    const int rowStep = m_cellHeight + 1;
    const auto first = [n](int from, int origin, int step) {
        return std::clamp((from - origin) / step, 0, n);
    };
    const auto last = [n](int to, int origin, int step) {
        return to < origin ? -1 : std::min((to - origin) / step, n - 1);
    };
    const int x0 = m_headWidth + 1;
    const int y0 = m_headHeight + 1;
    return {first(std::max(drawingPart.left(), x0), x0, columnStep),
            last(drawingPart.right(), x0, columnStep),
            first(std::max(drawingPart.top(), y0), y0, rowStep),
            last(drawingPart.bottom(), y0, rowStep)};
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
    if (zoom != m_zoomShown) {
        m_zoomShown = zoom;
        // The texts and marks are made for the zoom.
        ForgetLaidOut();
    }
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
    horizontalScrollBar()->setPageStep(std::max(1, view.width() - shown(m_headWidth)));
    horizontalScrollBar()->setSingleStep(shown(m_cellWidth + 1));
    verticalScrollBar()->setRange(0, std::max(0, drawing.height() - view.height()));
    verticalScrollBar()->setPageStep(std::max(1, view.height() - shown(m_headHeight)));
    verticalScrollBar()->setSingleStep(shown(m_cellHeight + 1));
}

void CStepTableau::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    UpdateScrollBars();
    ShowShift();
}

void CStepTableau::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
    ShowShift();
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
    const CellRange cells = CellsIn(toDrawing.mapRect(QRectF(event->rect()))
                                        .toAlignedRect()
                                        .translated(scroll.toPoint())
                                        .adjusted(-1, -1, 1, 1));

    painter.save();
    painter.setClipRect(QRect(m_headWidth + 1, m_headHeight + 1, view.width(), view.height()));
    painter.translate(-scroll);
    PaintBody(painter, cells);
    painter.restore();

    painter.save();
    painter.setClipRect(QRect(m_headWidth + 1, 0, view.width(), m_headHeight));
    painter.translate(-scroll.x(), 0);
    PaintColumnHeads(painter, cells);
    painter.restore();

    painter.save();
    painter.setClipRect(QRect(0, m_headHeight + 1, m_headWidth, view.height()));
    painter.translate(0, -scroll.y());
    PaintRowHeads(painter, cells);
    painter.restore();

    PaintCorner(painter, view.size());
}

QColor CStepTableau::CellFill(int customer, int producer) const {
    if (m_step.allocation[customer][producer] == 1) {
        return kPairFill;
    }
    if (m_step.basic[customer][producer] == 1) {
        return kBasicFill;
    }
    return m_step.potentials.evaluation[customer][producer] > 0 ? kPositiveFill : kFreeFill;
}

// In drawing order: fills, grid, the cycle path, then what is written in the cells on top of it,
// each text on its cell's fill so that the path passes behind it, then the badges and outlines.
void CStepTableau::PaintBody(QPainter& painter, const CellRange& cells) const {
    const QSize drawing = BaseDrawingSize();
    for (int i = cells.firstCustomer; i <= cells.lastCustomer; ++i) {
        for (int j = cells.firstProducer; j <= cells.lastProducer; ++j) {
            painter.fillRect(BaseCellRect(i, j), CellFill(i, j));
        }
    }
    // The line to the right of each column and below each row of the range.
    for (int i = cells.firstCustomer; i <= cells.lastCustomer; ++i) {
        const int x = m_headWidth + (i + 1) * (m_cellWidth + 1);
        DrawRule(painter, x, m_headHeight, x, drawing.height() - 1, kGridLine);
    }
    for (int j = cells.firstProducer; j <= cells.lastProducer; ++j) {
        const int y = m_headHeight + (j + 1) * (m_cellHeight + 1);
        DrawRule(painter, m_headWidth, y, drawing.width() - 1, y, kGridLine);
    }

    // Curves and text are smoothed; fills and the grid, on whole units, are not, so that they
    // stay sharp and fill without the cost of smoothed edges.
    painter.setRenderHint(QPainter::Antialiasing);
    PaintCycle(painter);
    PaintPrices(painter, cells);
    PaintValues(painter, cells);
    // A badge with its sign in the top-left corner of each cell of the cycle.
    std::vector<PlacedMark> signs;
    for (const CycleEntry& e : m_step.cycle) {
        const QRect cell = BaseCellRect(e.row, e.col);
        signs.push_back({e.minus == 1 ? Mark::Minus : Mark::Plus,
                         QRect(cell.left() + 5, cell.top() + 5, m_badge, m_badge)});
    }
    PaintMarks(painter, signs);
    if (m_step.hasShift) {
        PaintOutline(painter, m_step.leaveRow, m_step.leaveCol, kLeavingOutline, Qt::DashLine);
        PaintOutline(painter, m_step.enterRow, m_step.enterCol, kEnteringOutline, Qt::SolidLine);
    }
}

void CStepTableau::PaintColumnHeads(QPainter& painter, const CellRange& cells) const {
    const QSize drawing = BaseDrawingSize();
    painter.fillRect(QRect(m_headWidth, 0, drawing.width() - m_headWidth, m_headHeight), kHeadFill);
    for (int k = cells.firstCustomer; k <= cells.lastCustomer; ++k) {
        const int x = m_headWidth + (k + 1) * (m_cellWidth + 1);
        DrawRule(painter, x, 0, x, m_headHeight, kGridLine);
    }

    // The name at the top of the column, the potential at its bottom, each centred sideways; the
    // names first, then the potentials, so that the painter changes its font once.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(kBasicText);
    const int potentialHeight = m_potentialMetrics.height();
    const auto column = [this](int k) {
        return QRect(BaseCellRect(k, 0).left(), 5, m_cellWidth, m_headHeight - 10);
    };
    painter.setFont(m_headFont);
    for (int k = cells.firstCustomer; k <= cells.lastCustomer; ++k) {
        const LaidOutNumber& name =
            Number(m_columnNames, m_headFont, m_headMetrics, k, m_zoomShown, ColumnName);
        painter.drawStaticText(
            QPointF(column(k).left() + (m_cellWidth - name.width) / 2.0, column(k).top()),
            name.text);
    }
    painter.setFont(m_potentialFont);
    for (int k = cells.firstCustomer; k <= cells.lastCustomer; ++k) {
        const LaidOutNumber& potential = Number(m_uTexts, m_potentialFont, m_potentialMetrics,
                                                m_step.potentials.u[k], m_zoomShown, UText);
        painter.drawStaticText(QPointF(column(k).left() + (m_cellWidth - potential.width) / 2.0,
                                       column(k).bottom() + 1 - potentialHeight),
                               potential.text);
    }
}

void CStepTableau::PaintRowHeads(QPainter& painter, const CellRange& cells) const {
    const QSize drawing = BaseDrawingSize();
    painter.fillRect(QRect(0, m_headHeight, m_headWidth, drawing.height() - m_headHeight),
                     kHeadFill);
    for (int k = cells.firstProducer; k <= cells.lastProducer; ++k) {
        const int y = m_headHeight + (k + 1) * (m_cellHeight + 1);
        DrawRule(painter, 0, y, m_headWidth, y, kGridLine);
    }

    // The name above the potential, the two together in the middle of the row; the names first,
    // then the potentials, so that the painter changes its font once.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(kBasicText);
    const int nameHeight = m_headMetrics.height();
    const int potentialHeight = m_potentialMetrics.height();
    const auto top = [&](int k) {
        const QRect cell = BaseCellRect(0, k);
        return cell.top() + (cell.height() - nameHeight - potentialHeight) / 2;
    };
    painter.setFont(m_headFont);
    for (int k = cells.firstProducer; k <= cells.lastProducer; ++k) {
        painter.drawStaticText(
            QPointF(8, top(k)),
            Number(m_rowNames, m_headFont, m_headMetrics, k, m_zoomShown, RowName).text);
    }
    painter.setFont(m_potentialFont);
    for (int k = cells.firstProducer; k <= cells.lastProducer; ++k) {
        painter.drawStaticText(QPointF(8, top(k) + nameHeight),
                               Number(m_vTexts, m_potentialFont, m_potentialMetrics,
                                      m_step.potentials.v[k], m_zoomShown, VText)
                                   .text);
    }
}

// The corner names the heads: customers along the top, producers down the side. Its edges are
// the lines along which the cells scroll under the heads.
void CStepTableau::PaintCorner(QPainter& painter, const QSize& view) const {
    painter.fillRect(QRect(0, 0, m_headWidth, m_headHeight), kHeadFill);
    painter.setPen(QPen(kGridLine, 1));
    painter.drawLine(0, 0, m_headWidth, m_headHeight);
    const QSize drawing = BaseDrawingSize();
    DrawRule(painter, m_headWidth, 0, m_headWidth, std::min(view.height(), drawing.height()) - 1,
             kBasicText);
    DrawRule(painter, 0, m_headHeight, std::min(view.width(), drawing.width()) - 1, m_headHeight,
             kBasicText);
    painter.setPen(kBasicText);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(m_headFont);
    painter.drawText(QRect(0, 3, m_headWidth - 8, m_headHeight / 2), Qt::AlignRight | Qt::AlignTop,
                     QStringLiteral("C"));
    painter.drawText(QRect(8, m_headHeight / 2, m_headWidth, m_headHeight / 2 - 3),
                     Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("P"));
}

// The cycle list is a closed path whose consecutive cells share a row or a column, so joining
// their middles in list order, and the last to the first, draws it with straight segments.
void CStepTableau::PaintCycle(QPainter& painter) const {
    if (m_step.cycle.empty()) {
        return;
    }
    QPolygon path;
    for (const CycleEntry& e : m_step.cycle) {
        path << BaseCellMiddle(e.row, e.col);
    }
    painter.setPen(QPen(kCycle, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(path);
}

// Each kind of mark is painted for all cells of the range in turn, so that the painter changes
// its pen, font and hints a few times per paint, not a few times per cell.
void CStepTableau::PaintPrices(QPainter& painter, const CellRange& cells) const {
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int i = cells.firstCustomer; i <= cells.lastCustomer; ++i) {
        for (int j = cells.firstProducer; j <= cells.lastProducer; ++j) {
            const QRect box = PriceBox(i, j);
            // Over the path, where it passes; elsewhere the cell's fill is there already.
            if (m_onPath[i][j]) {
                painter.fillRect(box, CellFill(i, j));
            }
            DrawRule(painter, box.left(), box.top(), box.left(), box.bottom(), kGridLine);
            DrawRule(painter, box.left(), box.bottom(), box.right(), box.bottom(), kGridLine);
        }
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(m_priceFont);
    painter.setPen(kPriceText);
    for (int i = cells.firstCustomer; i <= cells.lastCustomer; ++i) {
        for (int j = cells.firstProducer; j <= cells.lastProducer; ++j) {
            const LaidOutNumber& price =
                Number(m_prices, m_priceFont, m_priceMetrics, m_step.price[i][j], m_zoomShown);
            DrawCentered(painter, PriceBox(i, j), price.text, price.width, m_priceMetrics.height());
        }
    }
}

// The number of a cell stands on the cell's fill, or on the cycle in a chip of its own.
void CStepTableau::PaintValues(QPainter& painter, const CellRange& cells) const {
    // The laid-out number is held by value: a pointer into its cache would dangle once a later
    // number of the same paint grows the cache.
    struct Value {
        LaidOutNumber number;
        QRect box;
        bool strong;
        QColor color;
    };
    QVector<Value> values;
    for (int i = cells.firstCustomer; i <= cells.lastCustomer; ++i) {
        for (int j = cells.firstProducer; j <= cells.lastProducer; ++j) {
            const int value = CellValue(m_step, i, j);
            bool strong = false;
            QColor color = kFreeText;
            if (m_step.basic[i][j] == 1) {
                color = value == 1 ? kPairText : kBasicText;
                strong = value == 1;
            } else if (value > 0) {
                color = kPositiveText;
                strong = true;
            }
            const QFontMetrics& metrics = strong ? m_strongMetrics : m_valueMetrics;
            const LaidOutNumber& number =
                strong ? Number(m_strongValues, m_strongFont, metrics, value, m_zoomShown)
                       : Number(m_values, m_valueFont, metrics, value, m_zoomShown);
            const QPoint middle = BaseCellMiddle(i, j);
            const QRect box(middle.x() - number.width / 2 - 6,
                            middle.y() - metrics.height() / 2 - 1, number.width + 12,
                            metrics.height() + 2);
            if (m_onPath[i][j] && !m_onCycle[i][j]) {
                painter.fillRect(box.adjusted(3, 1, -3, -1), CellFill(i, j));
            }
            values.push_back({number, box, strong, color});
        }
    }
    std::vector<PlacedMark> chips;
    for (const CycleEntry& e : m_step.cycle) {
        if (e.row >= cells.firstCustomer && e.row <= cells.lastCustomer &&
            e.col >= cells.firstProducer && e.col <= cells.lastProducer) {
            const auto at =
                (e.row - cells.firstCustomer) * (cells.lastProducer - cells.firstProducer + 1) +
                (e.col - cells.firstProducer);
            chips.push_back({Mark::Chip, values[at].box});
        }
    }
    PaintMarks(painter, chips);
    for (const bool strong : {false, true}) {
        painter.setFont(strong ? m_strongFont : m_valueFont);
        const int height = (strong ? m_strongMetrics : m_valueMetrics).height();
        for (const Value& v : values) {
            if (v.strong == strong) {
                if (painter.pen().color() != v.color) {
                    painter.setPen(v.color);
                }
                DrawCentered(painter, v.box, v.number.text, v.number.width, height);
            }
        }
    }
}

// Drawn as the tableau would draw the mark at its box, in a pixmap with a margin around the box.
const QPixmap& CStepTableau::MarkPixmap(Mark mark, const QSize& box, double pixelRatio) const {
    if (pixelRatio != m_markRatio) {
        m_marks.clear();
        m_markRatio = pixelRatio;
    }
    QPixmap& pixmap = m_marks[{mark, box.width(), box.height()}];
    if (!pixmap.isNull()) {
        return pixmap;
    }
    const auto pixels = [&](int length) {
        return static_cast<int>(std::ceil((length + 2 * MARK_MARGIN) * m_zoomShown * pixelRatio));
    };
    pixmap = QPixmap(pixels(box.width()), pixels(box.height()));
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(m_zoomShown, m_zoomShown);
    painter.translate(MARK_MARGIN, MARK_MARGIN);
    const QRect shape(QPoint(0, 0), box);
    painter.setFont(m_signFont);
    switch (mark) {
    case Mark::Plus:
        painter.setPen(Qt::NoPen);
        painter.setBrush(kCycle);
        painter.drawEllipse(shape);
        painter.setPen(Qt::white);
        painter.drawText(shape, Qt::AlignCenter, QStringLiteral("+"));
        break;
    case Mark::Minus:
        painter.setPen(QPen(kCycle, 2));
        painter.setBrush(Qt::white);
        painter.drawEllipse(shape.adjusted(1, 1, -1, -1));
        painter.setPen(kCycle);
        painter.drawText(shape, Qt::AlignCenter, QStringLiteral("\u2212"));
        break;
    case Mark::Chip:
        painter.setPen(QPen(kCycle, 2));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(shape, 5, 5);
        break;
    }
    return pixmap;
}

// Each mark is copied to the whole pixel nearest to where the painter would draw its pixmap.
void CStepTableau::PaintMarks(QPainter& painter, const std::vector<PlacedMark>& marks) const {
    if (marks.empty()) {
        return;
    }
    const double pixelRatio = painter.device()->devicePixelRatio();
    const QTransform toView = painter.worldTransform();
    painter.save();
    painter.resetTransform();
    for (const PlacedMark& placed : marks) {
        const QPointF corner =
            toView.map(QPointF(placed.box.topLeft() - QPoint(MARK_MARGIN, MARK_MARGIN)));
        painter.drawPixmap(QPointF(std::round(corner.x()), std::round(corner.y())),
                           MarkPixmap(placed.mark, placed.box.size(), pixelRatio));
    }
    painter.restore();
}

void CStepTableau::PaintOutline(QPainter& painter, int customer, int producer, const QColor& color,
                                Qt::PenStyle style) const {
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(color, 3, style);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(BaseCellRect(customer, producer).adjusted(1, 1, -2, -2));
    painter.setRenderHint(QPainter::Antialiasing);
}
