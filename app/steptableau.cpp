#include "steptableau.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include <algorithm>

const QColor CStepTableau::kPairFill(200, 230, 201);
const QColor CStepTableau::kBasicFill(255, 255, 255);
const QColor CStepTableau::kFreeFill(236, 236, 236);
const QColor CStepTableau::kPositiveFill(255, 224, 178);
const QColor CStepTableau::kPositiveText(191, 54, 12);
const QColor CStepTableau::kEnteringOutline(230, 81, 0);
const QColor CStepTableau::kLeavingOutline(33, 33, 33);
const QColor CStepTableau::kCycle(21, 101, 192);

namespace {

const QColor kHeadFill(227, 234, 242);
const QColor kGridLine(150, 150, 150);
const QColor kPriceText(66, 66, 66);
const QColor kPairText(27, 94, 32);
const QColor kBasicText(33, 33, 33);
const QColor kFreeText(97, 97, 97);

QFont ScaledFont(double factor, double smallest, bool bold) {
    QFont font = QApplication::font();
    font.setPointSizeF(std::max(smallest, font.pointSizeF() * factor));
    font.setBold(bold);
    return font;
}

// The number in the middle of a cell: the allocation of a basic cell, the evaluation of a free
// one.
int CellValue(const SolutionStep& step, int customer, int producer) {
    return step.basic[customer][producer] == 1 ? step.allocation[customer][producer]
                                               : step.potentials.evaluation[customer][producer];
}

} // namespace

CStepTableau::CStepTableau(QWidget* parent)
    : QWidget(parent), m_headFont(ScaledFont(1.1, 10, true)),
      m_priceFont(ScaledFont(1.0, 9, false)), m_valueFont(ScaledFont(1.3, 12, false)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    Measure();
}

QString CStepTableau::NumberText(int value) {
    return value < 0 ? QStringLiteral("\u2212") + QString::number(-static_cast<qint64>(value))
                     : QString::number(value);
}

void CStepTableau::SetStep(const SolutionStep& step) {
    m_step = step;
    Measure();
    updateGeometry();
    resize(sizeHint());
    update();
}

// Sizes the cells and heads to the widest texts of the step, but never below room for two-digit
// prices and evaluations, so that stepping through a usual solve does not resize the tableau.
void CStepTableau::Measure() {
    const QFontMetrics head(m_headFont);
    const QFontMetrics price(m_priceFont);
    const QFontMetrics value(m_valueFont);
    const int n = m_step.n;

    int widestPrice = price.horizontalAdvance(QStringLiteral("99"));
    int widestValue = value.horizontalAdvance(NumberText(-99));
    int widestColumnHead = head.horizontalAdvance(QStringLiteral("u = ") + NumberText(-99));
    int widestRowHead = head.horizontalAdvance(QStringLiteral("v = ") + NumberText(-99));
    for (int k = 0; k < n; ++k) {
        widestColumnHead =
            std::max(widestColumnHead, head.horizontalAdvance(QStringLiteral("u = ") +
                                                              NumberText(m_step.potentials.u[k])));
        widestRowHead =
            std::max(widestRowHead, head.horizontalAdvance(QStringLiteral("v = ") +
                                                           NumberText(m_step.potentials.v[k])));
        for (int j = 0; j < n; ++j) {
            widestPrice =
                std::max(widestPrice, price.horizontalAdvance(QString::number(m_step.price[k][j])));
            widestValue =
                std::max(widestValue, value.horizontalAdvance(NumberText(CellValue(m_step, k, j))));
        }
    }

    m_priceBoxWidth = widestPrice + 8;
    m_priceBoxHeight = price.height() + 2;
    m_badge = value.height();
    m_cellWidth = std::max({m_badge + 8 + m_priceBoxWidth, widestValue + 20, widestColumnHead + 8});
    m_cellHeight = m_priceBoxHeight + value.height() + 14;
    m_headWidth = widestRowHead + 16;
    m_headHeight = 2 * head.height() + 10;
}

QSize CStepTableau::sizeHint() const {
    const int n = m_step.n;
    return {m_headWidth + n * (m_cellWidth + 1) + 1, m_headHeight + n * (m_cellHeight + 1) + 1};
}

QRect CStepTableau::CellRect(int customer, int producer) const {
    return {m_headWidth + 1 + customer * (m_cellWidth + 1),
            m_headHeight + 1 + producer * (m_cellHeight + 1), m_cellWidth, m_cellHeight};
}

QPoint CStepTableau::CellMiddle(int customer, int producer) const {
    const QRect cell = CellRect(customer, producer);
    return {cell.left() + cell.width() / 2,
            cell.top() + m_priceBoxHeight + (cell.height() - m_priceBoxHeight) / 2};
}

QRect CStepTableau::PriceBox(int customer, int producer) const {
    const QRect cell = CellRect(customer, producer);
    return {cell.right() + 1 - m_priceBoxWidth, cell.top(), m_priceBoxWidth, m_priceBoxHeight};
}

void CStepTableau::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintHeads(painter);

    const int n = m_step.n;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            PaintCell(painter, i, j);
        }
    }
    PaintCycle(painter);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const bool onCycle =
                std::any_of(m_step.cycle.begin(), m_step.cycle.end(),
                            [i, j](const CycleEntry& e) { return e.row == i && e.col == j; });
            PaintValue(painter, i, j, onCycle);
        }
    }
    for (const CycleEntry& e : m_step.cycle) {
        PaintSign(painter, e.row, e.col, e.minus == 1);
    }
    if (m_step.hasShift) {
        PaintOutline(painter, m_step.leaveRow, m_step.leaveCol, kLeavingOutline, Qt::DashLine);
        PaintOutline(painter, m_step.enterRow, m_step.enterCol, kEnteringOutline, Qt::SolidLine);
    }
}

void CStepTableau::PaintHeads(QPainter& painter) const {
    const int n = m_step.n;
    const QFontMetrics metrics(m_headFont);
    const int width = m_headWidth + n * (m_cellWidth + 1) + 1;
    const int height = m_headHeight + n * (m_cellHeight + 1) + 1;
    painter.fillRect(0, 0, width, m_headHeight, kHeadFill);
    painter.fillRect(0, 0, m_headWidth, height, kHeadFill);
    painter.setFont(m_headFont);
    painter.setPen(kBasicText);

    // The corner: customers along the top, producers down the side.
    painter.setPen(QPen(kGridLine, 1));
    painter.drawLine(0, 0, m_headWidth, m_headHeight);
    painter.setPen(kBasicText);
    painter.drawText(QRect(0, 2, m_headWidth - 6, m_headHeight / 2), Qt::AlignRight | Qt::AlignTop,
                     QStringLiteral("C"));
    painter.drawText(QRect(6, m_headHeight / 2, m_headWidth, m_headHeight / 2 - 2),
                     Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("P"));

    for (int k = 0; k < n; ++k) {
        const QRect column(CellRect(k, 0).left(), 4, m_cellWidth, m_headHeight - 8);
        painter.drawText(column, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("C%1").arg(k + 1));
        painter.drawText(column, Qt::AlignHCenter | Qt::AlignBottom,
                         QStringLiteral("u = ") + NumberText(m_step.potentials.u[k]));

        const QRect cell = CellRect(0, k);
        const int middle = cell.top() + cell.height() / 2;
        const QRect row(8, middle - metrics.height(), m_headWidth - 8, 2 * metrics.height());
        painter.drawText(row, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("P%1").arg(k + 1));
        painter.drawText(row, Qt::AlignLeft | Qt::AlignBottom,
                         QStringLiteral("v = ") + NumberText(m_step.potentials.v[k]));
    }

    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(kGridLine, 1));
    for (int k = 0; k <= n; ++k) {
        const int x = m_headWidth + k * (m_cellWidth + 1);
        const int y = m_headHeight + k * (m_cellHeight + 1);
        painter.drawLine(x, 0, x, height - 1);
        painter.drawLine(0, y, width - 1, y);
    }
    painter.setRenderHint(QPainter::Antialiasing);
}

void CStepTableau::PaintCell(QPainter& painter, int customer, int producer) const {
    const QRect cell = CellRect(customer, producer);
    QColor fill = kFreeFill;
    if (m_step.allocation[customer][producer] == 1) {
        fill = kPairFill;
    } else if (m_step.basic[customer][producer] == 1) {
        fill = kBasicFill;
    } else if (m_step.potentials.evaluation[customer][producer] > 0) {
        fill = kPositiveFill;
    }
    painter.fillRect(cell, fill);

    const QRect box = PriceBox(customer, producer);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(kGridLine, 1));
    painter.drawLine(box.left(), box.top(), box.left(), box.bottom());
    painter.drawLine(box.left(), box.bottom(), box.right(), box.bottom());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(m_priceFont);
    painter.setPen(kPriceText);
    painter.drawText(box, Qt::AlignCenter, QString::number(m_step.price[customer][producer]));
}

// The cycle list is a closed path whose consecutive cells share a row or a column, so joining
// their middles in list order, and the last to the first, draws it with straight segments.
void CStepTableau::PaintCycle(QPainter& painter) const {
    if (m_step.cycle.empty()) {
        return;
    }
    QPolygon path;
    for (const CycleEntry& e : m_step.cycle) {
        path << CellMiddle(e.row, e.col);
    }
    painter.setPen(QPen(kCycle, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(path);
}

void CStepTableau::PaintValue(QPainter& painter, int customer, int producer, bool onCycle) const {
    const bool basic = m_step.basic[customer][producer] == 1;
    const int value = CellValue(m_step, customer, producer);
    QFont font = m_valueFont;
    QColor color = kFreeText;
    if (basic) {
        color = value == 1 ? kPairText : kBasicText;
        font.setBold(value == 1);
    } else if (value > 0) {
        color = kPositiveText;
        font.setBold(true);
    }
    const QString text = NumberText(value);
    const QFontMetrics metrics(font);
    const QPoint middle = CellMiddle(customer, producer);
    const QRect box(middle.x() - metrics.horizontalAdvance(text) / 2 - 6,
                    middle.y() - metrics.height() / 2 - 1, metrics.horizontalAdvance(text) + 12,
                    metrics.height() + 2);
    if (onCycle) {
        // The number sits on the path in a chip of its own, so that the line does not cross it.
        painter.setPen(QPen(kCycle, 2));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(box, 5, 5);
        painter.setBrush(Qt::NoBrush);
    }
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(box, Qt::AlignCenter, text);
}

void CStepTableau::PaintSign(QPainter& painter, int customer, int producer, bool minus) const {
    const QRect cell = CellRect(customer, producer);
    const QRect badge(cell.left() + 5, cell.top() + 5, m_badge, m_badge);
    QFont font = m_valueFont;
    font.setBold(true);
    painter.setFont(font);
    if (minus) {
        painter.setPen(QPen(kCycle, 2));
        painter.setBrush(Qt::white);
        painter.drawEllipse(badge.adjusted(1, 1, -1, -1));
        painter.setPen(kCycle);
        painter.drawText(badge, Qt::AlignCenter, QStringLiteral("\u2212"));
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(kCycle);
        painter.drawEllipse(badge);
        painter.setPen(Qt::white);
        painter.drawText(badge, Qt::AlignCenter, QStringLiteral("+"));
    }
    painter.setBrush(Qt::NoBrush);
}

void CStepTableau::PaintOutline(QPainter& painter, int customer, int producer, const QColor& color,
                                Qt::PenStyle style) const {
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(color, 3, style);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(CellRect(customer, producer).adjusted(1, 1, -2, -2));
    painter.setRenderHint(QPainter::Antialiasing);
}
