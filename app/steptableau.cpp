#include "steptableau.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <functional>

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

// Room around a text's line or a mark's box in its pixmap, in drawing units: for glyphs that
// reach beyond their advance and for the pen that strokes a mark's edge.
constexpr int PIXMAP_MARGIN = 2;

// The device pixels of pixmaps kept before they are all made anew: about 16 MB, some screens
// full, enough for every text of a 20 x 20 solve at the natural size.
constexpr qint64 PIXMAP_BUDGET = 4'000'000;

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

QString UPotentialText(int value) {
    return PotentialText(QStringLiteral("u"), value);
}

QString VPotentialText(int value) {
    return PotentialText(QStringLiteral("v"), value);
}

QString ColumnNameText(int customer) {
    return QStringLiteral("C%1").arg(customer + 1);
}

QString RowNameText(int producer) {
    return QStringLiteral("P%1").arg(producer + 1);
}

// A line along a row or a column, one drawing unit wide, from one end to the other, both ends
// included. It is filled as a rectangle: with the drawing zoomed in, a pen one unit wide would be
// stroked as a shape, at many times the cost of the fill.
void DrawRule(QPainter& painter, int x1, int y1, int x2, int y2, const QColor& color) {
    painter.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), color);
}

// Where a line of text width x height stands in the middle of the box, as drawText with
// Qt::AlignCenter would put it: its top-left corner.
QPointF Centered(const QRect& box, int width, int height) {
    return {box.left() + (box.width() - width) / 2.0, box.top() + (box.height() - height) / 2.0};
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

int CStepTableau::TextWidth(Text kind, int number) const {
    TextKind& texts = m_texts[kind];
    auto known = texts.widths.constFind(number);
    if (known == texts.widths.cend()) {
        known = texts.widths.insert(number, texts.metrics.horizontalAdvance(texts.textOf(number)));
    }
    return *known;
}

QPixmap CStepTableau::TextPixmap(Text kind, int number) const {
    TextKind& texts = m_texts[kind];
    auto known = texts.pixmaps.constFind(number);
    if (known == texts.pixmaps.cend()) {
        const QSize line(TextWidth(kind, number), texts.metrics.height());
        known = texts.pixmaps.insert(number, DrawPixmap(line, [&texts, number](QPainter& p) {
                                         p.setFont(texts.font);
                                         p.setPen(texts.color);
                                         p.drawText(QPointF(0, texts.metrics.ascent()),
                                                    texts.textOf(number));
                                     }));
    }
    return *known;
}

QPixmap CStepTableau::DrawPixmap(const QSize& box,
                                 const std::function<void(QPainter&)>& draw) const {
    const auto pixels = [this](int length) {
        return static_cast<int>(
            std::ceil((length + 2 * PIXMAP_MARGIN) * m_zoomShown * m_pixelRatio));
    };
    QPixmap pixmap(pixels(box.width()), pixels(box.height()));
    pixmap.setDevicePixelRatio(m_pixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(m_zoomShown, m_zoomShown);
    painter.translate(PIXMAP_MARGIN, PIXMAP_MARGIN);
    draw(painter);
    painter.end();
    m_pixmapPixels += qint64(pixmap.width()) * pixmap.height();
    return pixmap;
}

CStepTableau::Text CStepTableau::ValueText(int customer, int producer) const {
    if (m_step.basic[customer][producer] == 1) {
        return m_step.allocation[customer][producer] == 1 ? PairValue : BasicValue;
    }
    return m_step.potentials.evaluation[customer][producer] > 0 ? PositiveValue : FreeValue;
}

void CStepTableau::MakeFonts(double scale) {
    if (scale == m_scale) {
        return;
    }
    m_scale = scale;
    const QFont head = ScaledFont(10, scale, true);
    const QFont potential = ScaledFont(10, scale, false);
    const QFont value = ScaledFont(12, scale, false);
    const QFont strong = ScaledFont(12, scale, true);
    const auto kind = [this](Text text, const QFont& font, const QColor& color,
                             QString (*textOf)(int)) {
        TextKind& made = m_texts[text];
        made.font = font;
        made.metrics = QFontMetrics(font);
        made.color = color;
        made.textOf = textOf;
    };
    kind(ColumnName, head, kBasicText, ColumnNameText);
    kind(RowName, head, kBasicText, RowNameText);
    kind(UPotential, potential, kBasicText, UPotentialText);
    kind(VPotential, potential, kBasicText, VPotentialText);
    kind(Price, ScaledFont(10, scale, false), kPriceText, NumberText);
    kind(FreeValue, value, kFreeText, NumberText);
    kind(BasicValue, value, kBasicText, NumberText);
    kind(PairValue, strong, kPairText, NumberText);
    kind(PositiveValue, strong, kPositiveText, NumberText);
    m_signFont = ScaledFont(10, scale, true);
    ForgetTexts();
}

void CStepTableau::ForgetTexts() {
    for (TextKind& texts : m_texts) {
        texts.widths.clear();
    }
    ForgetPixmaps();
}

void CStepTableau::ForgetPixmaps() const {
    for (TextKind& texts : m_texts) {
        texts.pixmaps.clear();
    }
    m_marks.clear();
    m_pixmapPixels = 0;
}

// Sizes the cells and heads to the widest texts of the step, but never below room for two-digit
// prices and evaluations, so that stepping through a usual solve does not resize the tableau.
void CStepTableau::Measure() {
    MakeFonts(m_step.n <= SMALL_PROBLEM ? 1.3 : 1.0);
    const int n = m_step.n;
    int widestPrice = TextWidth(Price, 99);
    int widestValue = TextWidth(FreeValue, -99);
    int widestU = TextWidth(UPotential, -99);
    int widestV = TextWidth(VPotential, -99);
    for (int k = 0; k < n; ++k) {
        widestU = std::max(widestU, TextWidth(UPotential, m_step.potentials.u[k]));
        widestV = std::max(widestV, TextWidth(VPotential, m_step.potentials.v[k]));
        for (int j = 0; j < n; ++j) {
            widestPrice = std::max(widestPrice, TextWidth(Price, m_step.price[k][j]));
            widestValue =
                std::max(widestValue, TextWidth(ValueText(k, j), CellValue(m_step, k, j)));
        }
    }

    const QFontMetrics& head = m_texts[ColumnName].metrics;
    m_priceBoxWidth = widestPrice + 8;
    m_priceBoxHeight = m_texts[Price].metrics.height() + 2;
    m_badge = QFontMetrics(m_signFont).height() + 2;
    m_cellWidth = std::max({m_badge + 8 + m_priceBoxWidth, widestValue + 14, widestU + 6});
    m_cellHeight = m_priceBoxHeight + m_texts[PairValue].metrics.height() + 12;
    m_headWidth = std::max(widestV, head.horizontalAdvance(QStringLiteral("P20"))) + 16;
    m_headHeight = head.height() + m_texts[UPotential].metrics.height() + 10;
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
        // The pixmaps are drawn for the zoom.
        ForgetPixmaps();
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
    // The pixmaps are drawn for the screen's pixel ratio, and made anew when there are too many.
    if (viewport()->devicePixelRatio() != m_pixelRatio || m_pixmapPixels > PIXMAP_BUDGET) {
        ForgetPixmaps();
        m_pixelRatio = viewport()->devicePixelRatio();
    }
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

    PaintCycle(painter);
    PaintPrices(painter, cells);
    PaintValues(painter, cells);
    // A badge with its sign in the top-left corner of each cell of the cycle.
    std::vector<Placed> signs;
    for (const CycleEntry& e : m_step.cycle) {
        const QRect cell = BaseCellRect(e.row, e.col);
        signs.push_back({MarkPixmap(e.minus == 1 ? Mark::Minus : Mark::Plus, {m_badge, m_badge}),
                         QPointF(cell.left() + 5, cell.top() + 5)});
    }
    PaintPixmaps(painter, signs);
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

    // The name at the top of the column, the potential at its bottom, each centred sideways.
    const int potentialHeight = m_texts[UPotential].metrics.height();
    std::vector<Placed> texts;
    for (int k = cells.firstCustomer; k <= cells.lastCustomer; ++k) {
        const QRect column(BaseCellRect(k, 0).left(), 5, m_cellWidth, m_headHeight - 10);
        const int u = m_step.potentials.u[k];
        texts.push_back({TextPixmap(ColumnName, k),
                         QPointF(column.left() + (m_cellWidth - TextWidth(ColumnName, k)) / 2.0,
                                 column.top())});
        texts.push_back({TextPixmap(UPotential, u),
                         QPointF(column.left() + (m_cellWidth - TextWidth(UPotential, u)) / 2.0,
                                 column.bottom() + 1 - potentialHeight)});
    }
    PaintPixmaps(painter, texts);
}

void CStepTableau::PaintRowHeads(QPainter& painter, const CellRange& cells) const {
    const QSize drawing = BaseDrawingSize();
    painter.fillRect(QRect(0, m_headHeight, m_headWidth, drawing.height() - m_headHeight),
                     kHeadFill);
    for (int k = cells.firstProducer; k <= cells.lastProducer; ++k) {
        const int y = m_headHeight + (k + 1) * (m_cellHeight + 1);
        DrawRule(painter, 0, y, m_headWidth, y, kGridLine);
    }

    // The name above the potential, the two together in the middle of the row.
    const int nameHeight = m_texts[RowName].metrics.height();
    const int potentialHeight = m_texts[VPotential].metrics.height();
    std::vector<Placed> texts;
    for (int k = cells.firstProducer; k <= cells.lastProducer; ++k) {
        const QRect cell = BaseCellRect(0, k);
        const int top = cell.top() + (cell.height() - nameHeight - potentialHeight) / 2;
        texts.push_back({TextPixmap(RowName, k), QPointF(8, top)});
        texts.push_back(
            {TextPixmap(VPotential, m_step.potentials.v[k]), QPointF(8, top + nameHeight)});
    }
    PaintPixmaps(painter, texts);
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
    painter.setFont(m_texts[ColumnName].font);
    painter.drawText(QRect(0, 3, m_headWidth - 8, m_headHeight / 2), Qt::AlignRight | Qt::AlignTop,
                     QStringLiteral("C"));
    painter.drawText(QRect(8, m_headHeight / 2, m_headWidth, m_headHeight / 2 - 3),
                     Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("P"));
}

// The cycle list is a closed path whose consecutive cells share a row or a column, so joining
// their middles in list order, and the last to the first, draws it with straight segments, each
// three units wide. They meet at the middles of the cycle's cells, under the chips of their
// numbers.
void CStepTableau::PaintCycle(QPainter& painter) const {
    const auto count = m_step.cycle.size();
    for (size_t k = 0; k < count; ++k) {
        const CycleEntry& from = m_step.cycle[k];
        const CycleEntry& to = m_step.cycle[(k + 1) % count];
        const QPoint a = BaseCellMiddle(from.row, from.col);
        const QPoint b = BaseCellMiddle(to.row, to.col);
        painter.fillRect(QRect(QPoint(std::min(a.x(), b.x()) - 1, std::min(a.y(), b.y()) - 1),
                               QPoint(std::max(a.x(), b.x()) + 1, std::max(a.y(), b.y()) + 1)),
                         kCycle);
    }
}

// Each kind of mark is painted for all cells of the range in turn, so that the painter changes
// its pen, font and hints a few times per paint, not a few times per cell.
void CStepTableau::PaintPrices(QPainter& painter, const CellRange& cells) const {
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
    const int height = m_texts[Price].metrics.height();
    std::vector<Placed> prices;
    for (int i = cells.firstCustomer; i <= cells.lastCustomer; ++i) {
        for (int j = cells.firstProducer; j <= cells.lastProducer; ++j) {
            const int price = m_step.price[i][j];
            prices.push_back({TextPixmap(Price, price),
                              Centered(PriceBox(i, j), TextWidth(Price, price), height)});
        }
    }
    PaintPixmaps(painter, prices);
}

// The number of a cell stands on the cell's fill, or on the cycle in a chip of its own.
void CStepTableau::PaintValues(QPainter& painter, const CellRange& cells) const {
    std::vector<Placed> chips;
    std::vector<Placed> numbers;
    for (int i = cells.firstCustomer; i <= cells.lastCustomer; ++i) {
        for (int j = cells.firstProducer; j <= cells.lastProducer; ++j) {
            const Text kind = ValueText(i, j);
            const int value = CellValue(m_step, i, j);
            const int width = TextWidth(kind, value);
            const int height = m_texts[kind].metrics.height();
            const QPoint middle = BaseCellMiddle(i, j);
            const QRect box(middle.x() - width / 2 - 6, middle.y() - height / 2 - 1, width + 12,
                            height + 2);
            if (m_onCycle[i][j]) {
                chips.push_back({MarkPixmap(Mark::Chip, box.size()), box.topLeft()});
            } else if (m_onPath[i][j]) {
                painter.fillRect(box.adjusted(3, 1, -3, -1), CellFill(i, j));
            }
            numbers.push_back({TextPixmap(kind, value), Centered(box, width, height)});
        }
    }
    PaintPixmaps(painter, chips);
    PaintPixmaps(painter, numbers);
}

// Drawn as the tableau would draw the mark at its box, in a pixmap with a margin around the box.
QPixmap CStepTableau::MarkPixmap(Mark mark, const QSize& box) const {
    QPixmap& pixmap = m_marks[{mark, box.width(), box.height()}];
    if (!pixmap.isNull()) {
        return pixmap;
    }
    pixmap = DrawPixmap(box, [this, mark, shape = QRect(QPoint(0, 0), box)](QPainter& p) {
        p.setFont(m_signFont);
        switch (mark) {
        case Mark::Plus:
            p.setPen(Qt::NoPen);
            p.setBrush(kCycle);
            p.drawEllipse(shape);
            p.setPen(Qt::white);
            p.drawText(shape, Qt::AlignCenter, QStringLiteral("+"));
            break;
        case Mark::Minus:
            p.setPen(QPen(kCycle, 2));
            p.setBrush(Qt::white);
            p.drawEllipse(shape.adjusted(1, 1, -1, -1));
            p.setPen(kCycle);
            p.drawText(shape, Qt::AlignCenter, QStringLiteral("\u2212"));
            break;
        case Mark::Chip:
            p.setPen(QPen(kCycle, 2));
            p.setBrush(Qt::white);
            p.drawRoundedRect(shape, 5, 5);
            break;
        }
    });
    return pixmap;
}

// Each pixmap is copied onto the whole pixels nearest to where the painter would draw it, so that
// it is shown as it was drawn.
void CStepTableau::PaintPixmaps(QPainter& painter, const std::vector<Placed>& placed) const {
    const QTransform toView = painter.worldTransform();
    painter.save();
    painter.resetTransform();
    for (const Placed& p : placed) {
        const QPointF corner = toView.map(p.at - QPointF(PIXMAP_MARGIN, PIXMAP_MARGIN));
        painter.drawPixmap(QPointF(std::round(corner.x()), std::round(corner.y())), p.pixmap);
    }
    painter.restore();
}

void CStepTableau::PaintOutline(QPainter& painter, int customer, int producer, const QColor& color,
                                Qt::PenStyle style) const {
    QPen pen(color, 3, style);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(BaseCellRect(customer, producer).adjusted(1, 1, -2, -2));
}
