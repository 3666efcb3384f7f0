#include "steppainter.h"

#include <QGlyphRun>
#include <QList>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>
#include <utility>
#include <vector>

const QColor CStepPainter::kPairFill(200, 230, 201);
const QColor CStepPainter::kBasicFill(255, 255, 255);
const QColor CStepPainter::kFreeFill(236, 236, 236);
const QColor CStepPainter::kPositiveFill(255, 224, 178);
const QColor CStepPainter::kPositiveText(191, 54, 12);
const QColor CStepPainter::kHeadFill(220, 230, 242);
const QColor CStepPainter::kGridLine(150, 150, 150);
const QColor CStepPainter::kEnteringOutline(230, 81, 0);
const QColor CStepPainter::kLeavingOutline(33, 33, 33);
const QColor CStepPainter::kCycle(21, 101, 192);
const QColor CStepPainter::kMarked(170, 0, 170);

namespace {

const QColor kPriceText(66, 66, 66);
const QColor kPairText(27, 94, 32);
const QColor kBasicText(33, 33, 33);
const QColor kFreeText(97, 97, 97);

// Problems up to this size are drawn larger.
constexpr int SMALL_PROBLEM = 8;
// Drawing units per point of a font: a drawing unit is a pixel of a 96 dpi screen.
constexpr double UNITS_PER_POINT = 96.0 / 72.0;

// The widest texts the cells and heads always have room for.
constexpr int ROOM_FOR_PRICE = 99;
constexpr int ROOM_FOR_VALUE = -99;

QString PotentialText(const QString& name, int value) {
    return name + QStringLiteral("\u2009=\u2009") + CStepPainter::NumberText(value);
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

QString DummyColumnNameText(int customer) {
    return QStringLiteral("C%1 (none)").arg(customer + 1);
}

QString DummyRowNameText(int producer) {
    return QStringLiteral("P%1 (none)").arg(producer + 1);
}

QString BigMText(int) {
    return QStringLiteral("M");
}

QString ProfitText(int profit) {
    return QStringLiteral("{%1}").arg(profit);
}

QString PlusText(int) {
    return QStringLiteral("+");
}

QString MinusText(int) {
    return QStringLiteral("\u2212");
}

// The profit in a cell's bottom strip stands this far from the cell's left edge and the strip's
// bottom, clear of the entering and leaving outlines and of practice's marked frame; and this
// far left of the cell's middle, where the cycle path runs.
constexpr int PROFIT_LEFT = 10;
constexpr int PROFIT_BELOW = 8;
constexpr int PROFIT_BESIDE_PATH = 4;

// A rule along a row or a column, from one end to the other, both ends included: one drawing unit
// wide, and never narrower than one device pixel, so that no rule vanishes from a picture drawn
// small. It is filled as a rectangle without smoothing: a pen would be stroked as a shape, at many
// times the cost, and a smoothed edge would blur.
QRectF RuleRect(const QPainter& painter, int x1, int y1, int x2, int y2) {
    const QTransform& toDevice = painter.deviceTransform();
    const auto atLeastAPixel = [](qreal pixelsPerUnit) {
        return std::max(1.0, 1.0 / std::max(std::abs(pixelsPerUnit), 1e-6));
    };
    QRectF rule(QPointF(x1, y1), QPointF(x2 + 1, y2 + 1));
    if (x1 == x2) {
        rule.setWidth(atLeastAPixel(toDevice.m11()));
    }
    if (y1 == y2) {
        rule.setHeight(atLeastAPixel(toDevice.m22()));
    }
    return rule;
}

void DrawRule(QPainter& painter, int x1, int y1, int x2, int y2, const QColor& color) {
    painter.fillRect(RuleRect(painter, x1, y1, x2, y2), color);
}

// Rectangles gathered by colour and filled together, one fill per colour: on paper each fill is
// an operation of its own in the page, and a 20 x 20 tableau has some twelve hundred cell fills
// and price-box rules but only a handful of colours. Colours are filled in the order they were
// first added; rectangles of one batch must not overlap where their colours differ.
class RectFills {
public:
    void Add(const QRectF& rect, const QColor& color) {
        const QRgb rgb = color.rgba();
        auto same = std::find_if(m_byColor.begin(), m_byColor.end(),
                                 [rgb](const auto& batch) { return batch.first == rgb; });
        if (same == m_byColor.end()) {
            m_byColor.emplace_back(rgb, QList<QRectF>());
            same = m_byColor.end() - 1;
        }
        same->second.append(rect);
    }
    void Fill(QPainter& painter) const {
        painter.save();
        painter.setPen(Qt::NoPen);
        for (const auto& [rgb, rects] : m_byColor) {
            painter.setBrush(QColor::fromRgba(rgb));
            painter.drawRects(rects.constData(), static_cast<int>(rects.size()));
        }
        painter.restore();
    }

private:
    std::vector<std::pair<QRgb, QList<QRectF>>> m_byColor;
};

// Where a line of text width x height stands in the middle of the box: its top-left corner.
QPointF Centered(const QRect& box, int width, int height) {
    return {box.left() + (box.width() - width) / 2.0, box.top() + (box.height() - height) / 2.0};
}

QString Swatch(const QColor& fill, const QString& text, const QString& style = QString()) {
    return QStringLiteral("<span style=\"background-color:%1;%2\">&nbsp;%3&nbsp;</span>")
        .arg(fill.name(), style, text);
}

} // namespace

CStepPainter::CStepPainter(const QFont& base) : m_base(base) {
    SetStep(SolutionStep{});
}

QString CStepPainter::NumberText(int value) {
    return value < 0 ? QStringLiteral("\u2212") + QString::number(-static_cast<qint64>(value))
                     : QString::number(value);
}

QString CStepPainter::LegendHtml() {
    const QString gap = QStringLiteral("&nbsp;&nbsp; ");
    const auto colored = [](const QColor& color, const QString& text) {
        return QStringLiteral("<b style=\"color:%1\">%2</b>").arg(color.name(), text);
    };
    return Swatch(kHeadFill, QStringLiteral("u")) + QStringLiteral(" ") +
           Swatch(kHeadFill, QStringLiteral("v")) +
           QStringLiteral(" potentials of customer, producer") + gap +
           Swatch(kFreeFill, NumberText(-1)) + QStringLiteral(" free cell: u + v \u2212 c") + gap +
           Swatch(kPositiveFill, QStringLiteral("<b>2</b>"),
                  QStringLiteral("color:") + kPositiveText.name()) +
           QStringLiteral(" positive: may enter") + gap +
           Swatch(kPairFill, QStringLiteral("<b>[1]</b>")) + QStringLiteral(" pair") + gap +
           Swatch(kBasicFill, QStringLiteral("<b>[0]</b>")) +
           QStringLiteral(" basic (framed, bold)") + gap +
           colored(kEnteringOutline, QStringLiteral("frame")) +
           QStringLiteral(" enters, <b>dashed</b> leaves") + gap +
           colored(kCycle, QStringLiteral("path")) + QStringLiteral(" cycle") + gap +
           QStringLiteral("box: price");
}

QString CStepPainter::LegendHtml(const Reduction& reduction) {
    if (reduction.kind.sense != ProblemSense::GreatestTotal) {
        return LegendHtml();
    }
    return LegendHtml() + QStringLiteral("&nbsp;&nbsp; <span style=\"color:%1\">{c}</span> "
                                         "profit as given, price %2 \u2212 c")
                              .arg(kFreeText.name(), NumberText(reduction.largestPrice));
}

void CStepPainter::SetReduction(const Reduction& reduction) {
    const bool greatest = reduction.kind.sense == ProblemSense::GreatestTotal;
    m_hasProfits = false;
    for (int k = 0; k < MAX_SIZE; ++k) {
        m_dummyCustomer[k] = k < reduction.size && k >= reduction.kind.customers;
        m_dummyProducer[k] = k < reduction.size && k >= reduction.kind.producers;
        for (int j = 0; j < MAX_SIZE; ++j) {
            m_forbidden[k][j] =
                k < reduction.size && j < reduction.size && IsForbiddenCell(reduction, k, j);
            m_showsProfit[k][j] = greatest && k < reduction.size && j < reduction.size &&
                                  !m_forbidden[k][j] && !IsDummyCell(reduction, k, j);
            m_profit[k][j] = m_showsProfit[k][j] ? reduction.given[k][j] : 0;
            m_hasProfits = m_hasProfits || m_showsProfit[k][j];
        }
    }
    SetStep(SolutionStep(m_step));
}

void CStepPainter::SetStep(const SolutionStep& step) {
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

    MakeFonts(m_step.n <= SMALL_PROBLEM ? 1.3 : 1.0);
    const int n = m_step.n;
    int widestPrice = TextWidth(Price, ROOM_FOR_PRICE);
    int widestValue = std::max(TextWidth(FreeValue, ROOM_FOR_VALUE), TextWidth(BasicValue, 0));
    int widestU = TextWidth(UPotential, ROOM_FOR_VALUE);
    int widestV = TextWidth(VPotential, ROOM_FOR_VALUE);
    int widestProfit = 0;
    for (int k = 0; k < n; ++k) {
        widestU = std::max(widestU, TextWidth(UPotential, m_step.potentials.u[k]));
        widestV = std::max(widestV, TextWidth(VPotential, m_step.potentials.v[k]));
        if (m_dummyCustomer[k]) {
            widestU = std::max(widestU, TextWidth(DummyColumnName, k));
        }
        if (m_dummyProducer[k]) {
            widestV = std::max(widestV, TextWidth(DummyRowName, k));
        }
        for (int j = 0; j < n; ++j) {
            widestPrice = std::max(widestPrice, TextWidth(PriceOf(k, j), m_step.price[k][j]));
            widestValue = std::max(widestValue, TextWidth(ValueText(k, j), CellValue(k, j)));
            if (m_showsProfit[k][j]) {
                widestProfit = std::max(widestProfit, TextWidth(Profit, m_profit[k][j]));
            }
        }
    }
    const QFontMetrics& head = m_texts[ColumnName].metrics;
    m_priceBoxWidth = widestPrice + 8;
    m_priceBoxHeight = m_texts[Price].metrics.height() + 2;
    m_badge = m_texts[PlusSign].metrics.height() + 2;
    m_cellWidth =
        std::max({m_badge + 8 + m_priceBoxWidth, widestValue + 16, widestU + 6,
                  m_hasProfits ? 2 * (PROFIT_LEFT + widestProfit + PROFIT_BESIDE_PATH) : 0});
    m_profitStrip = m_hasProfits ? m_texts[Profit].metrics.height() + PROFIT_BELOW : 0;
    m_cellHeight = m_priceBoxHeight + m_texts[PairValue].metrics.height() + 12 + m_profitStrip;
    m_headWidth = std::max(widestV, head.horizontalAdvance(QStringLiteral("P20"))) + 16;
    m_headHeight = head.height() + m_texts[UPotential].metrics.height() + 10;
}

void CStepPainter::MakeFonts(double scale) {
    if (scale == m_scale) {
        return;
    }
    m_scale = scale;
    // At least the given points, or the base font's size where it is larger, times the scale.
    const auto font = [this, scale](double smallest, bool bold) {
        QFont made = m_base;
        const double points = std::max(smallest, m_base.pointSizeF());
        made.setPixelSize(static_cast<int>(std::lround(points * scale * UNITS_PER_POINT)));
        made.setBold(bold);
        return made;
    };
    const QFont head = font(10, true);
    const QFont potential = font(10, false);
    const QFont value = font(12, false);
    const QFont strong = font(12, true);
    const auto kind = [this](Text text, const QFont& f, const QColor& color,
                             QString (*textOf)(int)) {
        TextKind& made = m_texts[text];
        made.font = f;
        made.metrics = QFontMetrics(f);
        made.raw = QRawFont::fromFont(f);
        made.color = color;
        made.textOf = textOf;
        made.laidOut.clear();
    };
    kind(ColumnName, head, kBasicText, ColumnNameText);
    kind(RowName, head, kBasicText, RowNameText);
    kind(UPotential, potential, kBasicText, UPotentialText);
    kind(VPotential, potential, kBasicText, VPotentialText);
    kind(Price, potential, kPriceText, NumberText);
    kind(FreeValue, value, kFreeText, NumberText);
    kind(BasicValue, strong, kBasicText, NumberText);
    kind(PairValue, strong, kPairText, NumberText);
    kind(PositiveValue, strong, kPositiveText, NumberText);
    kind(DummyColumnName, head, kFreeText, DummyColumnNameText);
    kind(DummyRowName, head, kFreeText, DummyRowNameText);
    kind(BigM, head, kPositiveText, BigMText);
    QFont small = potential;
    small.setPixelSize(std::max(1, static_cast<int>(std::lround(potential.pixelSize() * 0.85))));
    kind(Profit, small, kFreeText, ProfitText);
    kind(PlusSign, head, Qt::white, PlusText);
    kind(MinusSign, head, kCycle, MinusText);
}

// A number is laid out from the font's own glyphs and advances, which needs no shaping: its
// texts are digits, signs and Latin letters. A text with a glyph the font lacks is measured and
// written by the painter's text layout, which finds the glyph in another font.
const CStepPainter::Glyphs& CStepPainter::LaidOut(Text kind, int number) const {
    TextKind& texts = m_texts[kind];
    auto known = texts.laidOut.constFind(number);
    if (known == texts.laidOut.cend()) {
        const QString text = texts.textOf(number);
        Glyphs made;
        made.indexes = texts.raw.glyphIndexesForString(text);
        made.whole = !made.indexes.isEmpty() && !made.indexes.contains(0);
        QPointF at;
        for (const QPointF& advance :
             texts.raw.advancesForGlyphIndexes(made.indexes, QRawFont::KernedAdvances)) {
            made.offsets.append(at);
            at += advance;
        }
        made.width = made.whole ? static_cast<int>(std::ceil(at.x()))
                                : texts.metrics.horizontalAdvance(text);
        known = texts.laidOut.insert(number, made);
    }
    return *known;
}

int CStepPainter::TextWidth(Text kind, int number) const {
    return LaidOut(kind, number).width;
}

// The painter's font and pen are those of the kind; the caller sets them once for many texts and
// calls FlushTexts after them. A 20 x 20 tableau writes some two thousand texts at every paint:
// the texts of a kind are drawn together as one run of glyphs, which on paper is one text
// operation instead of one per number.
void CStepPainter::DrawText(QPainter& painter, Text kind, int number,
                            const QPointF& topLeft) const {
    TextKind& texts = m_texts[kind];
    const Glyphs& glyphs = LaidOut(kind, number);
    const QPointF baseline = topLeft + QPointF(0, texts.metrics.ascent());
    if (!glyphs.whole) {
        painter.drawText(baseline, texts.textOf(number));
        return;
    }
    texts.runIndexes.append(glyphs.indexes);
    for (const QPointF& offset : glyphs.offsets) {
        texts.runPositions.append(baseline + offset);
    }
}

void CStepPainter::FlushTexts(QPainter& painter, Text kind) const {
    TextKind& texts = m_texts[kind];
    if (texts.runIndexes.isEmpty()) {
        return;
    }
    QGlyphRun run;
    run.setRawFont(texts.raw);
    run.setGlyphIndexes(texts.runIndexes);
    run.setPositions(texts.runPositions);
    painter.drawGlyphRun(QPointF(0, 0), run);
    texts.runIndexes.clear();
    texts.runPositions.clear();
}

int CStepPainter::CellValue(int customer, int producer) const {
    return m_step.basic[customer][producer] == 1 ? m_step.allocation[customer][producer]
                                                 : m_step.potentials.evaluation[customer][producer];
}

CStepPainter::Text CStepPainter::ColumnNameOf(int customer) const {
    return m_dummyCustomer[customer] ? DummyColumnName : ColumnName;
}

CStepPainter::Text CStepPainter::RowNameOf(int producer) const {
    return m_dummyProducer[producer] ? DummyRowName : RowName;
}

CStepPainter::Text CStepPainter::PriceOf(int customer, int producer) const {
    return m_forbidden[customer][producer] ? BigM : Price;
}

CStepPainter::Text CStepPainter::ValueText(int customer, int producer) const {
    if (m_step.basic[customer][producer] == 1) {
        return m_step.allocation[customer][producer] == 1 ? PairValue : BasicValue;
    }
    return m_step.potentials.evaluation[customer][producer] > 0 ? PositiveValue : FreeValue;
}

QColor CStepPainter::CellFill(int customer, int producer) const {
    if (m_step.allocation[customer][producer] == 1) {
        return kPairFill;
    }
    if (m_step.basic[customer][producer] == 1) {
        return kBasicFill;
    }
    // A hidden evaluation does not show through its fill either.
    if (m_masked && !m_mask.evaluation[customer][producer]) {
        return kFreeFill;
    }
    return m_step.potentials.evaluation[customer][producer] > 0 ? kPositiveFill : kFreeFill;
}

QSize CStepPainter::Size() const {
    const int n = m_step.n;
    return {m_headWidth + n * ColumnPitch() + 1, m_headHeight + n * RowPitch() + 1};
}

QRect CStepPainter::CellRect(int customer, int producer) const {
    return {m_headWidth + 1 + customer * ColumnPitch(), m_headHeight + 1 + producer * RowPitch(),
            m_cellWidth, m_cellHeight};
}

QPoint CStepPainter::CellMiddle(int customer, int producer) const {
    const QRect cell = CellRect(customer, producer);
    return {cell.left() + cell.width() / 2,
            cell.top() + m_priceBoxHeight + (cell.height() - m_priceBoxHeight - m_profitStrip) / 2};
}

QRect CStepPainter::PotentialBox(bool u, int index) const {
    if (u) {
        const int height = m_texts[UPotential].metrics.height();
        return {CellRect(index, 0).left() + 3, m_headHeight - 5 - height - 2, m_cellWidth - 6,
                height + 4};
    }
    const int nameHeight = m_texts[RowName].metrics.height();
    const int height = m_texts[VPotential].metrics.height();
    const QRect cell = CellRect(0, index);
    const int top = cell.top() + (cell.height() - nameHeight - height) / 2;
    return {4, top + nameHeight - 2, m_headWidth - 8, height + 4};
}

QRect CStepPainter::AnswerBox(int customer, int producer) const {
    const QRect cell = CellRect(customer, producer);
    const int height = m_texts[PairValue].metrics.height() + 4;
    const QPoint middle = CellMiddle(customer, producer);
    return {cell.left() + 6, middle.y() - height / 2, cell.width() - 12, height};
}

void CStepPainter::PaintMarkedFrame(QPainter& painter, const QRect& box) const {
    painter.save();
    painter.setPen(QPen(kMarked, 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
    painter.restore();
}

QRect CStepPainter::PriceBox(int customer, int producer) const {
    const QRect cell = CellRect(customer, producer);
    return {cell.right() + 1 - m_priceBoxWidth, cell.top(), m_priceBoxWidth, m_priceBoxHeight};
}

QRect CStepPainter::ValueBox(int customer, int producer) const {
    const int width = TextWidth(ValueText(customer, producer), CellValue(customer, producer));
    const int height = m_texts[PairValue].metrics.height();
    const QPoint middle = CellMiddle(customer, producer);
    return {middle.x() - width / 2 - 6, middle.y() - height / 2 - 1, width + 12, height + 2};
}

CStepPainter::CellRange CStepPainter::CellsIn(const QRect& part) const {
    const int n = m_step.n;
    const auto first = [n](int from, int origin, int pitch) {
        return std::clamp((from - origin) / pitch, 0, n);
    };
    const auto last = [n](int to, int origin, int pitch) {
        return to < origin ? -1 : std::min((to - origin) / pitch, n - 1);
    };
    const int x0 = m_headWidth + 1;
    const int y0 = m_headHeight + 1;
    return {first(std::max(part.left(), x0), x0, ColumnPitch()),
            last(part.right(), x0, ColumnPitch()), first(std::max(part.top(), y0), y0, RowPitch()),
            last(part.bottom(), y0, RowPitch())};
}

void CStepPainter::SetMask(const Mask* mask) {
    m_masked = mask != nullptr;
    m_mask = mask != nullptr ? *mask : Mask{};
}

// The cycle's cells are shown in list order, from the entering cell on.
bool CStepPainter::ShowsCycleCell(size_t k) const {
    return !m_masked || static_cast<int>(k) < m_mask.cycleCells;
}

void CStepPainter::Paint(QPainter& painter) const {
    const CellRange all{0, m_step.n - 1, 0, m_step.n - 1};
    PaintCells(painter, all);
    PaintColumnHeads(painter, all);
    PaintRowHeads(painter, all);
    PaintCorner(painter, Size());
}

// In drawing order: fills, grid, the cycle path, then what is written in the cells on top of it,
// each text on its cell's fill so that the path passes behind it, then the badges and outlines.
void CStepPainter::PaintCells(QPainter& painter, const CellRange& cells) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QSize size = Size();
    // The range in the free cells' fill, the rules' places included, which the rules then
    // cover; then each cell of another fill.
    if (cells.firstCustomer <= cells.lastCustomer && cells.firstProducer <= cells.lastProducer) {
        painter.fillRect(CellRect(cells.firstCustomer, cells.firstProducer)
                             .united(CellRect(cells.lastCustomer, cells.lastProducer)),
                         m_blank ? QColor(Qt::white) : kFreeFill);
    }
    if (!m_blank) {
        RectFills fills;
        for (int i = cells.firstCustomer; i <= cells.lastCustomer; ++i) {
            for (int j = cells.firstProducer; j <= cells.lastProducer; ++j) {
                if (CellFill(i, j) != kFreeFill) {
                    fills.Add(CellRect(i, j), CellFill(i, j));
                }
            }
        }
        fills.Fill(painter);
    }
    // The rule to the right of each column and below each row of the range.
    RectFills rules;
    for (int i = cells.firstCustomer; i <= cells.lastCustomer; ++i) {
        const int x = m_headWidth + (i + 1) * ColumnPitch();
        rules.Add(RuleRect(painter, x, m_headHeight, x, size.height() - 1), kGridLine);
    }
    for (int j = cells.firstProducer; j <= cells.lastProducer; ++j) {
        const int y = m_headHeight + (j + 1) * RowPitch();
        rules.Add(RuleRect(painter, m_headWidth, y, size.width() - 1, y), kGridLine);
    }
    rules.Fill(painter);
    if (m_blank) {
        painter.restore();
        return;
    }
    PaintCycle(painter);
    PaintPrices(painter, cells);
    PaintProfits(painter, cells);
    PaintValues(painter, cells);
    PaintBadges(painter);
    if (m_step.hasShift) {
        if (!m_masked || m_mask.leaving) {
            PaintOutline(painter, m_step.leaveRow, m_step.leaveCol, kLeavingOutline, Qt::DashLine);
        }
        if (!m_masked || m_mask.entering) {
            PaintOutline(painter, m_step.enterRow, m_step.enterCol, kEnteringOutline,
                         Qt::SolidLine);
        }
    }
    if (m_masked && m_mask.markedRow >= 0) {
        const QRect cell = CellRect(m_mask.markedRow, m_mask.markedCol);
        painter.setPen(QPen(kMarked, 3, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cell.adjusted(5, 5, -6, -6));
    }
    painter.restore();
}

// The name at the top of the column, the potential at its bottom, each centred sideways.
void CStepPainter::PaintColumnHeads(QPainter& painter, const CellRange& cells) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QSize size = Size();
    painter.fillRect(QRect(m_headWidth, 0, size.width() - m_headWidth, m_headHeight), kHeadFill);
    for (int k = cells.firstCustomer; k <= cells.lastCustomer; ++k) {
        const int x = m_headWidth + (k + 1) * ColumnPitch();
        DrawRule(painter, x, 0, x, m_headHeight, kGridLine);
    }
    const int top = 5;
    const int bottom = m_headHeight - 5;
    for (const Text kind : {ColumnName, DummyColumnName, UPotential}) {
        if (m_blank && kind == UPotential) {
            continue;
        }
        const TextKind& texts = m_texts[kind];
        painter.setFont(texts.font);
        painter.setPen(texts.color);
        for (int k = cells.firstCustomer; k <= cells.lastCustomer; ++k) {
            if (kind != UPotential && ColumnNameOf(k) != kind) {
                continue;
            }
            const int number = kind == UPotential ? m_step.potentials.u[k] : k;
            const int left = CellRect(k, 0).left();
            const qreal y = kind == UPotential ? bottom - texts.metrics.height() : top;
            if (kind == UPotential && m_masked && m_mask.markedU == k) {
                PaintMarkedFrame(painter, PotentialBox(true, k));
            }
            if (kind == UPotential && m_masked && !m_mask.u[k]) {
                continue;
            }
            DrawText(painter, kind, number,
                     QPointF(left + (m_cellWidth - TextWidth(kind, number)) / 2.0, y));
        }
        FlushTexts(painter, kind);
    }
    painter.restore();
}

// The name above the potential, the two together in the middle of the row.
void CStepPainter::PaintRowHeads(QPainter& painter, const CellRange& cells) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QSize size = Size();
    painter.fillRect(QRect(0, m_headHeight, m_headWidth, size.height() - m_headHeight), kHeadFill);
    for (int k = cells.firstProducer; k <= cells.lastProducer; ++k) {
        const int y = m_headHeight + (k + 1) * RowPitch();
        DrawRule(painter, 0, y, m_headWidth, y, kGridLine);
    }
    const int nameHeight = m_texts[RowName].metrics.height();
    const int potentialHeight = m_texts[VPotential].metrics.height();
    for (const Text kind : {RowName, DummyRowName, VPotential}) {
        if (m_blank && kind == VPotential) {
            continue;
        }
        const TextKind& texts = m_texts[kind];
        painter.setFont(texts.font);
        painter.setPen(texts.color);
        for (int k = cells.firstProducer; k <= cells.lastProducer; ++k) {
            if (kind != VPotential && RowNameOf(k) != kind) {
                continue;
            }
            const QRect cell = CellRect(0, k);
            const int top = cell.top() + (cell.height() - nameHeight - potentialHeight) / 2;
            if (kind == VPotential && m_masked && m_mask.markedV == k) {
                PaintMarkedFrame(painter, PotentialBox(false, k));
            }
            if (kind == VPotential && m_masked && !m_mask.v[k]) {
                continue;
            }
            DrawText(painter, kind, kind == VPotential ? m_step.potentials.v[k] : k,
                     QPointF(8, kind == VPotential ? top + nameHeight : top));
        }
        FlushTexts(painter, kind);
    }
    painter.restore();
}

// The corner names the heads: customers along the top, producers down the side. Its edges are
// the rules along which the cells scroll under the heads.
void CStepPainter::PaintCorner(QPainter& painter, const QSize& shown) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(0, 0, m_headWidth, m_headHeight), kHeadFill);
    painter.setPen(QPen(kGridLine, 0));
    painter.drawLine(0, 0, m_headWidth, m_headHeight);
    const QSize size = Size();
    DrawRule(painter, m_headWidth, 0, m_headWidth, std::min(shown.height(), size.height()) - 1,
             kBasicText);
    DrawRule(painter, 0, m_headHeight, std::min(shown.width(), size.width()) - 1, m_headHeight,
             kBasicText);
    painter.setPen(kBasicText);
    painter.setFont(m_texts[ColumnName].font);
    painter.drawText(QRect(0, 3, m_headWidth - 8, m_headHeight / 2), Qt::AlignRight | Qt::AlignTop,
                     QStringLiteral("C"));
    painter.drawText(QRect(8, m_headHeight / 2, m_headWidth, m_headHeight / 2 - 3),
                     Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("P"));
    painter.restore();
}

// The cycle list is a closed path whose consecutive cells share a row or a column, so joining
// their middles in list order, and the last to the first, draws it with straight segments, each
// three units wide. They meet at the middles of the cycle's cells, under the chips of their
// numbers.
void CStepPainter::PaintCycle(QPainter& painter) const {
    const auto count = m_step.cycle.size();
    for (size_t k = 0; k < count; ++k) {
        // A partly shown cycle is an open path through its shown cells.
        if (!ShowsCycleCell(k + 1 < count ? k + 1 : k)) {
            continue;
        }
        const CycleEntry& from = m_step.cycle[k];
        const CycleEntry& to = m_step.cycle[(k + 1) % count];
        const QPoint a = CellMiddle(from.row, from.col);
        const QPoint b = CellMiddle(to.row, to.col);
        painter.fillRect(QRect(QPoint(std::min(a.x(), b.x()) - 1, std::min(a.y(), b.y()) - 1),
                               QPoint(std::max(a.x(), b.x()) + 1, std::max(a.y(), b.y()) + 1)),
                         kCycle);
    }
}

void CStepPainter::PaintPrices(QPainter& painter, const CellRange& cells) const {
    RectFills fills;
    RectFills rules;
    for (int i = cells.firstCustomer; i <= cells.lastCustomer; ++i) {
        for (int j = cells.firstProducer; j <= cells.lastProducer; ++j) {
            const QRect box = PriceBox(i, j);
            // Over the path, where it passes; elsewhere the cell's fill is there already.
            if (m_onPath[i][j]) {
                fills.Add(box, CellFill(i, j));
            }
            rules.Add(RuleRect(painter, box.left(), box.top(), box.left(), box.bottom()),
                      kGridLine);
            rules.Add(RuleRect(painter, box.left(), box.bottom(), box.right(), box.bottom()),
                      kGridLine);
        }
    }
    fills.Fill(painter);
    rules.Fill(painter);
    for (const Text kind : {Price, BigM}) {
        const TextKind& texts = m_texts[kind];
        painter.setFont(texts.font);
        painter.setPen(texts.color);
        const int height = texts.metrics.height();
        for (int i = cells.firstCustomer; i <= cells.lastCustomer; ++i) {
            for (int j = cells.firstProducer; j <= cells.lastProducer; ++j) {
                if (PriceOf(i, j) != kind) {
                    continue;
                }
                const int price = m_step.price[i][j];
                DrawText(painter, kind, price,
                         Centered(PriceBox(i, j), TextWidth(kind, price), height));
            }
        }
        FlushTexts(painter, kind);
    }
}

// The profit of a greatest-total problem's pair in the strip at the bottom of its cell, left of
// the cycle's path.
void CStepPainter::PaintProfits(QPainter& painter, const CellRange& cells) const {
    if (!m_hasProfits) {
        return;
    }
    const TextKind& texts = m_texts[Profit];
    painter.setFont(texts.font);
    painter.setPen(texts.color);
    for (int i = cells.firstCustomer; i <= cells.lastCustomer; ++i) {
        for (int j = cells.firstProducer; j <= cells.lastProducer; ++j) {
            if (m_showsProfit[i][j]) {
                const QRect cell = CellRect(i, j);
                DrawText(painter, Profit, m_profit[i][j],
                         QPointF(cell.left() + PROFIT_LEFT, cell.bottom() + 1 - m_profitStrip));
            }
        }
    }
    FlushTexts(painter, Profit);
}

// The number of a cell stands on the cell's fill, or on the cycle in a chip of its own. The
// number of a basic cell stands in a frame: a chip on the cycle, a thin dark frame elsewhere.
void CStepPainter::PaintValues(QPainter& painter, const CellRange& cells) const {
    RectFills fills;
    for (int i = cells.firstCustomer; i <= cells.lastCustomer; ++i) {
        for (int j = cells.firstProducer; j <= cells.lastProducer; ++j) {
            if (m_onPath[i][j] && !m_onCycle[i][j]) {
                fills.Add(ValueBox(i, j).adjusted(3, 1, -3, -1), CellFill(i, j));
            }
        }
    }
    fills.Fill(painter);
    // A chip is a white rounded box in a ring of the cycle's colour two units wide: the ring's
    // outside filled, then the box inside it, which costs far less than stroking the ring.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const auto& [fill, inset, radius] :
         {std::tuple(kCycle, 0, 6), std::tuple(QColor(Qt::white), 2, 4)}) {
        painter.setBrush(fill);
        for (size_t k = 0; k < m_step.cycle.size(); ++k) {
            const CycleEntry& e = m_step.cycle[k];
            if (ShowsCycleCell(k) && e.row >= cells.firstCustomer && e.row <= cells.lastCustomer &&
                e.col >= cells.firstProducer && e.col <= cells.lastProducer) {
                painter.drawRoundedRect(
                    QRectF(ValueBox(e.row, e.col)).adjusted(inset, inset, -inset, -inset), radius,
                    radius);
            }
        }
    }
    painter.restore();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kBasicText, 1));
    for (int i = cells.firstCustomer; i <= cells.lastCustomer; ++i) {
        for (int j = cells.firstProducer; j <= cells.lastProducer; ++j) {
            if (m_step.basic[i][j] == 1 && (!m_onCycle[i][j] || m_masked)) {
                painter.drawRect(ValueBox(i, j).adjusted(2, 0, -3, -1));
            }
        }
    }
    for (const Text kind : {FreeValue, PositiveValue, BasicValue, PairValue}) {
        const TextKind& texts = m_texts[kind];
        painter.setFont(texts.font);
        painter.setPen(texts.color);
        for (int i = cells.firstCustomer; i <= cells.lastCustomer; ++i) {
            for (int j = cells.firstProducer; j <= cells.lastProducer; ++j) {
                if (ValueText(i, j) != kind ||
                    (m_masked && m_step.basic[i][j] != 1 && !m_mask.evaluation[i][j])) {
                    continue;
                }
                const int value = CellValue(i, j);
                DrawText(painter, kind, value,
                         Centered(ValueBox(i, j), TextWidth(kind, value), texts.metrics.height()));
            }
        }
        FlushTexts(painter, kind);
    }
}

// A badge with its sign in the top-left corner of each cell of the cycle: a filled one for +,
// an open one for -, whose ring, two units wide, is filled as the chips' are.
void CStepPainter::PaintBadges(QPainter& painter) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const auto badgeOf = [this](const CycleEntry& e) {
        const QRect cell = CellRect(e.row, e.col);
        return QRect(cell.left() + 5, cell.top() + 5, m_badge, m_badge);
    };
    for (size_t k = 0; k < m_step.cycle.size(); ++k) {
        if (ShowsCycleCell(k)) {
            const QRect badge = badgeOf(m_step.cycle[k]);
            painter.setBrush(kCycle);
            painter.drawEllipse(badge);
            if (m_step.cycle[k].minus == 1) {
                painter.setBrush(Qt::white);
                painter.drawEllipse(QRectF(badge).adjusted(2, 2, -2, -2));
            }
        }
    }
    for (const Text kind : {PlusSign, MinusSign}) {
        const TextKind& texts = m_texts[kind];
        painter.setFont(texts.font);
        painter.setPen(texts.color);
        for (size_t k = 0; k < m_step.cycle.size(); ++k) {
            if (ShowsCycleCell(k) && (m_step.cycle[k].minus == 1) == (kind == MinusSign)) {
                DrawText(
                    painter, kind, 0,
                    Centered(badgeOf(m_step.cycle[k]), TextWidth(kind, 0), texts.metrics.height()));
            }
        }
        FlushTexts(painter, kind);
    }
    painter.restore();
}

void CStepPainter::PaintOutline(QPainter& painter, int customer, int producer, const QColor& color,
                                Qt::PenStyle style) const {
    QPen pen(color, 3, style);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(CellRect(customer, producer).adjusted(1, 1, -2, -2));
}
