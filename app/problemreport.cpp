#include "problemreport.h"

#include "steptableau.h"
#include "steptext.h"
#include "velkview.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace {

// Colours of the tableau's marks, chosen to stay apart when printed in grey.
const QColor kHeadFill(232, 232, 232);
const QColor kPairFill(190, 222, 190);
const QColor kBasicFill(238, 238, 238);
const QColor kPositiveFill(253, 220, 180);
const QColor kGrid(150, 150, 150);
const QColor kPriceText(90, 90, 90);
const QColor kEntering(217, 72, 15);
const QColor kCycle(31, 78, 154);

// Points between blocks that stand side by side.
constexpr qreal kColumnGap = 18;

// Numbers are written as the steps tableau writes them, with a real minus sign.
constexpr auto Number = &CStepTableau::NumberText;

} // namespace

// Sizes in device units: pt is one point, width the width of the printable area, height its
// height above the page number.
struct CProblemReport::Metrics {
    const QPaintDevice* device;
    qreal pt;
    qreal width;
    qreal height;

    QFont Font(qreal points, bool bold = false) const {
        QFont font;
        font.setPointSizeF(points);
        font.setBold(bold);
        // Hinting is meant for screens; printed glyphs keep their designed widths.
        font.setHintingPreference(QFont::PreferNoHinting);
        return font;
    }
    QFontMetricsF Measure(const QFont& font) const { return QFontMetricsF(font, device); }
    // The height of the text wrapped at the width.
    qreal WrappedHeight(const QFont& font, const QString& text, qreal wrapWidth) const {
        return Measure(font)
            .boundingRect(QRectF(0, 0, wrapWidth, 1e9), Qt::TextWordWrap, text)
            .height();
    }
};

CProblemReport::CProblemReport(const QString& documentName, const QDate& date, int n, bool solved)
    : m_documentName(documentName), m_date(date), m_n(n), m_solved(solved) {
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            m_prices[i][j] = PriceMatrix[i][j];
            if (solved && AssignmentTableau.cells[i][j].allocation == 1) {
                m_producerOf[i] = j;
            }
        }
    }
    if (solved) {
        m_steps = RecordSolutionSteps(n);
    }
}

QByteArray CProblemReport::ToPdf() const {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        writer.setTitle(QStringLiteral("Appointments problem \u2013 %1").arg(m_documentName));
        writer.setCreator(QStringLiteral("Velk"));
        if (Paint(writer) == 0) {
            return {};
        }
    }
    return buffer.data();
}

int CProblemReport::Paint(QPagedPaintDevice& device) const {
    Metrics m{&device, device.logicalDpiY() / 72.0, 0, 0};
    const QFont footFont = m.Font(8);
    const qreal footHeight = m.Measure(footFont).height() + 6 * m.pt;
    m.width = device.width();
    m.height = device.height() - footHeight;
    const std::vector<Block> blocks = Layout(m);

    // Where each block goes: its page and its top-left corner. Blocks narrower than the page
    // stand side by side while they fit the width; a block that does not fit below the row
    // before starts a new page.
    struct Placed {
        int page;
        QPointF at;
        qreal scale;
    };
    std::vector<Placed> placed;
    const qreal gap = kColumnGap * m.pt;
    int page = 0;
    qreal rowTop = 0;
    qreal rowHeight = 0;
    qreal x = 0;
    for (const Block& block : blocks) {
        const qreal scale = std::min({1.0, m.width / block.width, m.height / block.height});
        const QSizeF size(block.width * scale, block.height * scale);
        if (x > 0 && !block.newPage && x + size.width() <= m.width + 0.01 &&
            rowTop + size.height() <= m.height) {
            placed.push_back({page, QPointF(x, rowTop), scale});
            rowHeight = std::max(rowHeight, size.height());
            x += size.width() + gap;
            continue;
        }
        rowTop += rowHeight;
        if (rowTop > 0 && (block.newPage || rowTop + size.height() > m.height)) {
            ++page;
            rowTop = 0;
        }
        placed.push_back({page, QPointF(0, rowTop), scale});
        rowHeight = size.height();
        x = size.width() + gap;
    }
    const int pages = page + 1;

    QPainter painter;
    if (!painter.begin(&device)) {
        return 0;
    }
    for (int p = 0; p < pages; ++p) {
        if (p > 0) {
            device.newPage();
        }
        for (size_t k = 0; k < blocks.size(); ++k) {
            if (placed[k].page != p) {
                continue;
            }
            painter.save();
            painter.translate(placed[k].at);
            painter.scale(placed[k].scale, placed[k].scale);
            blocks[k].paint(painter);
            painter.restore();
        }
        painter.setFont(footFont);
        painter.setPen(Qt::black);
        const QRectF foot(0, device.height() - m.Measure(footFont).height(), m.width,
                          m.Measure(footFont).height());
        painter.drawText(foot, Qt::AlignLeft | Qt::AlignVCenter, m_documentName);
        painter.drawText(foot, Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages));
    }
    return painter.end() ? pages : 0;
}

std::vector<CProblemReport::Block> CProblemReport::Layout(const Metrics& m) const {
    std::vector<Block> blocks;
    blocks.push_back(TitleBlock(m));
    blocks.push_back(PricesBlock(m));
    if (!m_solved) {
        blocks.push_back(UnsolvedBlock(m));
        return blocks;
    }
    blocks.push_back(DrawingBlock(m));
    blocks.push_back(PairsBlock(m));
    blocks.push_back(StepsHeadBlock(m));
    for (int k = 0; k < static_cast<int>(m_steps.size()); ++k) {
        blocks.push_back(StepBlock(m, k));
    }
    return blocks;
}

CProblemReport::Block CProblemReport::TitleBlock(const Metrics& m) const {
    const QFont titleFont = m.Font(18, true);
    const QFont lineFont = m.Font(10);
    const QString title = QStringLiteral("Appointments problem");
    const QString line = QStringLiteral("%1 \u00b7 %2 \u00b7 %3 producers and %3 customers")
                             .arg(m_documentName, QLocale().toString(m_date, QLocale::LongFormat))
                             .arg(m_n);
    const qreal titleHeight = m.Measure(titleFont).height();
    const qreal lineHeight = m.WrappedHeight(lineFont, line, m.width);
    const qreal gap = 14 * m.pt;
    return {m.width, titleHeight + 2 * m.pt + lineHeight + gap, false, [=](QPainter& p) {
                p.setPen(Qt::black);
                p.setFont(titleFont);
                p.drawText(QRectF(0, 0, m.width, titleHeight), Qt::AlignLeft, title);
                p.setFont(lineFont);
                p.drawText(QRectF(0, titleHeight + 2 * m.pt, m.width, lineHeight), Qt::TextWordWrap,
                           line);
                p.setPen(QPen(kGrid, 0.75 * m.pt));
                const qreal rule = titleHeight + 2 * m.pt + lineHeight + 5 * m.pt;
                p.drawLine(QPointF(0, rule), QPointF(m.width, rule));
            }};
}

// The prices as the prices window shows them: a column for each customer, a row for each
// producer. The font gets smaller until the table fits the width.
CProblemReport::Block CProblemReport::PricesBlock(const Metrics& m) const {
    const int n = m_n;
    const QFont headingFont = m.Font(13, true);
    const QFont noteFont = m.Font(9);
    const QString note = QStringLiteral("A column for each customer, a row for each producer; a "
                                        "cell holds the price of pairing them.");
    QString widest = QStringLiteral("C%1").arg(n);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const QString price = QString::number(m_prices[i][j]);
            if (price.size() > widest.size()) {
                widest = price;
            }
        }
    }
    qreal points = 10;
    const auto cellWidth = [&](qreal size) {
        return std::max(m.Measure(m.Font(size, true)).horizontalAdvance(widest) +
                            10 * m.pt * size / 10,
                        28 * m.pt * size / 10);
    };
    while (points > 5 && cellWidth(points) * (n + 1) > m.width) {
        points -= 0.25;
    }
    const QFont font = m.Font(points);
    const QFont headFont = m.Font(points, true);
    const qreal cw = cellWidth(points);
    const qreal rh = m.Measure(font).height() * 1.5;
    const qreal headingHeight = m.Measure(headingFont).height() + 2 * m.pt;
    const qreal noteHeight = m.WrappedHeight(noteFont, note, m.width) + 6 * m.pt;
    const qreal top = headingHeight + noteHeight;
    const qreal height = top + rh * (n + 1) + 16 * m.pt;
    return {m.width, height, false, [=, this](QPainter& p) {
                p.setPen(Qt::black);
                p.setFont(headingFont);
                p.drawText(QRectF(0, 0, m.width, headingHeight), Qt::AlignLeft,
                           QStringLiteral("Prices"));
                p.setFont(noteFont);
                p.drawText(QRectF(0, headingHeight, m.width, noteHeight), Qt::TextWordWrap, note);
                p.translate(0, top);
                p.fillRect(QRectF(0, 0, cw * (n + 1), rh), kHeadFill);
                p.fillRect(QRectF(0, 0, cw, rh * (n + 1)), kHeadFill);
                p.setFont(headFont);
                for (int k = 0; k < n; ++k) {
                    p.drawText(QRectF(cw * (k + 1), 0, cw, rh), Qt::AlignCenter,
                               QStringLiteral("C%1").arg(k + 1));
                    p.drawText(QRectF(0, rh * (k + 1), cw, rh), Qt::AlignCenter,
                               QStringLiteral("P%1").arg(k + 1));
                }
                p.setFont(font);
                for (int i = 0; i < n; ++i) {
                    for (int j = 0; j < n; ++j) {
                        p.drawText(QRectF(cw * (i + 1), rh * (j + 1), cw, rh), Qt::AlignCenter,
                                   QString::number(m_prices[i][j]));
                    }
                }
                p.setPen(QPen(kGrid, 0.5 * m.pt));
                for (int k = 0; k <= n + 1; ++k) {
                    p.drawLine(QPointF(cw * k, 0), QPointF(cw * k, rh * (n + 1)));
                    p.drawLine(QPointF(0, rh * k), QPointF(cw * (n + 1), rh * k));
                }
            }};
}

// The view's drawing, as large as the width allows up to a point for a pixel, with labels that
// stay readable when it is drawn small. The drawing is 64n pixels wide and the labels of the
// last pictures reach beyond that.
CProblemReport::Block CProblemReport::DrawingBlock(const Metrics& m) const {
    const int n = m_n;
    const QFont headingFont = m.Font(13, true);
    const qreal headingHeight = m.Measure(headingFont).height() + 6 * m.pt;
    const qreal wide = 52 + 64 * (n - 1) + 40;
    const qreal pointsPerPixel = std::min(1.0, m.width / m.pt / wide);
    const qreal scale = pointsPerPixel * m.pt;
    QFont labelFont;
    labelFont.setPixelSize(std::clamp(int(std::lround(9 / pointsPerPixel)), 12, 16));
    labelFont.setHintingPreference(QFont::PreferNoHinting);
    const qreal penWidth = std::max(1.0, 0.8 / pointsPerPixel);
    const qreal left = (m.width - wide * scale) / 2;
    const qreal height = headingHeight + 270 * scale + 10 * m.pt;
    return {m.width, height, false, [=](QPainter& p) {
                p.setPen(Qt::black);
                p.setFont(headingFont);
                p.drawText(QRectF(0, 0, m.width, headingHeight), Qt::AlignLeft,
                           QStringLiteral("Solution"));
                p.translate(left, headingHeight);
                p.scale(scale, scale);
                p.setFont(labelFont);
                CVelkView::PaintSolution(&p, n, Qt::white, penWidth);
            }};
}

// "C1 – P2: 5" for every customer, in as many columns as fit, then the total.
CProblemReport::Block CProblemReport::PairsBlock(const Metrics& m) const {
    const int n = m_n;
    const QFont headingFont = m.Font(11, true);
    const QFont font = m.Font(10);
    const QFont totalFont = m.Font(12, true);
    QStringList pairs;
    int total = 0;
    qreal widest = 0;
    for (int i = 0; i < n; ++i) {
        const int j = m_producerOf[i];
        total += m_prices[i][j];
        pairs << QStringLiteral("C%1 \u2013 P%2: %3").arg(i + 1).arg(j + 1).arg(m_prices[i][j]);
        widest = std::max(widest, m.Measure(font).horizontalAdvance(pairs.back()));
    }
    const qreal columnWidth = widest + 24 * m.pt;
    const int columns = std::clamp(int(m.width / columnWidth), 1, n);
    const int rows = (n + columns - 1) / columns;
    const qreal headingHeight = m.Measure(headingFont).height() + 3 * m.pt;
    const qreal lineHeight = m.Measure(font).height() * 1.25;
    const qreal totalTop = headingHeight + rows * lineHeight + 6 * m.pt;
    const qreal height = totalTop + m.Measure(totalFont).height() + 16 * m.pt;
    return {m.width, height, false, [=](QPainter& p) {
                p.setPen(Qt::black);
                p.setFont(headingFont);
                p.drawText(QRectF(0, 0, m.width, headingHeight), Qt::AlignLeft,
                           QStringLiteral("Chosen pairs (customer \u2013 producer: price)"));
                p.setFont(font);
                for (int k = 0; k < n; ++k) {
                    p.drawText(QRectF(columnWidth * (k / rows),
                                      headingHeight + lineHeight * (k % rows), columnWidth,
                                      lineHeight),
                               Qt::AlignLeft | Qt::AlignVCenter, pairs[k]);
                }
                p.setFont(totalFont);
                p.drawText(QRectF(0, totalTop, m.width, m.Measure(totalFont).height()),
                           Qt::AlignLeft, QStringLiteral("Total: %1").arg(total));
            }};
}

CProblemReport::Block CProblemReport::UnsolvedBlock(const Metrics& m) const {
    const QFont font = m.Font(11);
    const QString text = QStringLiteral("No solution has been found yet: choose Find optimal "
                                        "decision to solve the problem.");
    const qreal height = m.WrappedHeight(font, text, m.width);
    return {m.width, height + 10 * m.pt, false, [=](QPainter& p) {
                p.setPen(Qt::black);
                p.setFont(font);
                p.drawText(QRectF(0, 0, m.width, height), Qt::TextWordWrap, text);
            }};
}

// The heading of the steps and what the marks of their tableaux mean.
CProblemReport::Block CProblemReport::StepsHeadBlock(const Metrics& m) const {
    const QFont headingFont = m.Font(13, true);
    const QFont font = m.Font(9);
    const QString intro =
        QStringLiteral("The method of potentials in %1 steps: the staircase start, then one step "
                       "after every shift along a cycle. Each cell shows its price in the corner "
                       "and, in the middle, the allocation of a basic cell or the evaluation "
                       "u + v \u2212 c of a free one; u heads the last row, v the last column.")
            .arg(m_steps.size());
    const qreal headingHeight = m.Measure(headingFont).height() + 3 * m.pt;
    const qreal introHeight = m.WrappedHeight(font, intro, m.width) + 6 * m.pt;
    const qreal box = m.Measure(font).height();
    struct Key {
        QColor fill;
        QString sample;
        bool bold;
        QString meaning;
    };
    const Key keys[] = {
        {kPairFill, QStringLiteral("1"), true, QStringLiteral("pair")},
        {kBasicFill, QStringLiteral("0"), false, QStringLiteral("other basic cell")},
        {Qt::white, Number(-1), false, QStringLiteral("free cell")},
        {kPositiveFill, QStringLiteral("2"), true, QStringLiteral("positive evaluation")},
    };
    const QString marks = QStringLiteral("+ \u2212 the cycle\u2019s signs, blue line the cycle, "
                                         "solid frame enters, dashed frame leaves");
    const qreal keysTop = headingHeight + introHeight;
    const qreal marksTop = keysTop + box + 5 * m.pt;
    const qreal marksHeight = m.WrappedHeight(font, marks, m.width - box * 4);
    const qreal height = marksTop + marksHeight + 14 * m.pt;
    return {m.width, height, true, [=](QPainter& p) {
                p.setPen(Qt::black);
                p.setFont(headingFont);
                p.drawText(QRectF(0, 0, m.width, headingHeight), Qt::AlignLeft,
                           QStringLiteral("Steps of the method"));
                p.setFont(font);
                p.drawText(QRectF(0, headingHeight, m.width, introHeight), Qt::TextWordWrap, intro);
                qreal x = 0;
                for (const Key& key : keys) {
                    const QRectF swatch(x, keysTop, box * 2, box);
                    p.fillRect(swatch, key.fill);
                    p.setPen(QPen(kGrid, 0.5 * m.pt));
                    p.drawRect(swatch);
                    p.setPen(Qt::black);
                    QFont sampleFont = font;
                    sampleFont.setBold(key.bold);
                    p.setFont(sampleFont);
                    p.drawText(swatch, Qt::AlignCenter, key.sample);
                    p.setFont(font);
                    const qreal textWidth = m.Measure(font).horizontalAdvance(key.meaning);
                    p.drawText(QRectF(x + box * 2 + 4 * m.pt, keysTop, textWidth + m.pt, box),
                               Qt::AlignLeft | Qt::AlignVCenter, key.meaning);
                    x += box * 2 + 4 * m.pt + textWidth + 14 * m.pt;
                }
                // A sample frame of each kind, then what the other marks mean.
                const QRectF entering(0, marksTop, box * 1.6, box);
                const QRectF leaving(box * 2, marksTop, box * 1.6, box);
                p.setPen(QPen(kEntering, 1.6 * m.pt));
                p.drawRect(entering);
                p.setPen(QPen(Qt::black, 1.2 * m.pt, Qt::DashLine));
                p.drawRect(leaving);
                p.setPen(Qt::black);
                p.drawText(QRectF(box * 4, marksTop, m.width - box * 4, marksHeight),
                           Qt::TextWordWrap, marks);
            }};
}

// One step as the steps window shows it: "Step k of K" and the total, the tableau, the line that
// says what happens and the cycle. The tableau is laid out as the text of the step: customers as
// columns with u in a last row, producers as rows with v in a last column.
CProblemReport::Block CProblemReport::StepBlock(const Metrics& m, int index) const {
    const SolutionStep& step = m_steps[static_cast<size_t>(index)];
    const int n = step.n;
    // Small tableaux stand two side by side where their cells stay large enough.
    const qreal halfWidth = (m.width - kColumnGap * m.pt) / 2;
    const bool half = halfWidth / (n + 2) >= 28 * m.pt;
    const qreal width = half ? halfWidth : m.width;
    const qreal cw = std::min(40 * m.pt, width / (n + 2));

    // Every value, potential and head must fit its cell.
    QStringList values;
    for (int i = 0; i < n; ++i) {
        values << Number(step.potentials.u[i]) << Number(step.potentials.v[i])
               << QStringLiteral("C%1").arg(i + 1);
        for (int j = 0; j < n; ++j) {
            values << Number(step.potentials.evaluation[i][j]);
        }
    }
    qreal points = 10;
    const auto widest = [&](qreal size) {
        qreal w = 0;
        const QFontMetricsF metrics = m.Measure(m.Font(size, true));
        for (const QString& value : values) {
            w = std::max(w, metrics.horizontalAdvance(value));
        }
        return w;
    };
    while (points > 5 && widest(points) > cw - 5 * m.pt) {
        points -= 0.25;
    }
    const QFont valueFont = m.Font(points);
    const QFont boldFont = m.Font(points, true);
    const QFont priceFont = m.Font(std::max(5.0, points * 0.72));
    const QFont signFont = m.Font(std::max(5.5, points * 0.85), true);
    const qreal rh = std::max(cw * 0.62, m.Measure(priceFont).height() +
                                             m.Measure(valueFont).height() + 3 * m.pt);

    const QFont headFont = m.Font(11, true);
    const QFont textFont = m.Font(9.5);
    const QString head = QStringLiteral("Step %1 of %2").arg(index + 1).arg(m_steps.size());
    const QString total = QStringLiteral("Total: %1").arg(step.total);
    const QString sentence = QString::fromStdString(DescribeStep(step));
    const QString cycle = QString::fromStdString(DescribeCycle(step));
    const qreal headHeight = m.Measure(headFont).height() + 4 * m.pt;
    const qreal tableWidth = cw * (n + 2);
    const qreal tableHeight = rh * (n + 2);
    const qreal sentenceTop = headHeight + tableHeight + 5 * m.pt;
    const qreal sentenceHeight = m.WrappedHeight(textFont, sentence, width);
    const qreal cycleTop = sentenceTop + sentenceHeight + 2 * m.pt;
    const qreal cycleHeight = cycle.isEmpty() ? 0 : m.WrappedHeight(textFont, cycle, width);
    const qreal height = cycleTop + cycleHeight + 18 * m.pt;

    const auto cellRect = [=](int customer, int producer) {
        return QRectF(cw * (customer + 1), headHeight + rh * (producer + 1), cw, rh);
    };

    return {
        width, height, false, [=](QPainter& p) {
            p.setPen(Qt::black);
            p.setFont(headFont);
            p.drawText(QRectF(0, 0, width, headHeight), Qt::AlignLeft, head);
            p.setFont(m.Font(11));
            p.drawText(QRectF(m.Measure(headFont).horizontalAdvance(head) + 18 * m.pt, 0, width,
                              headHeight),
                       Qt::AlignLeft, total);

            // Heads and fills.
            const QRectF whole(0, headHeight, tableWidth, tableHeight);
            p.fillRect(QRectF(0, headHeight, tableWidth, rh), kHeadFill);
            p.fillRect(QRectF(0, headHeight, cw, tableHeight), kHeadFill);
            p.fillRect(QRectF(0, headHeight + rh * (n + 1), tableWidth, rh), kHeadFill);
            p.fillRect(QRectF(cw * (n + 1), headHeight, cw, tableHeight), kHeadFill);
            for (int i = 0; i < n; ++i) {
                for (int j = 0; j < n; ++j) {
                    const bool basic = step.basic[i][j] == 1;
                    QColor fill = Qt::white;
                    if (basic) {
                        fill = step.allocation[i][j] == 1 ? kPairFill : kBasicFill;
                    } else if (step.potentials.evaluation[i][j] > 0) {
                        fill = kPositiveFill;
                    }
                    p.fillRect(cellRect(i, j), fill);
                }
            }
            p.setPen(QPen(kGrid, 0.5 * m.pt));
            for (int k = 0; k <= n + 2; ++k) {
                p.drawLine(QPointF(cw * k, whole.top()), QPointF(cw * k, whole.bottom()));
                p.drawLine(QPointF(0, headHeight + rh * k),
                           QPointF(tableWidth, headHeight + rh * k));
            }

            p.setPen(Qt::black);
            p.setFont(boldFont);
            for (int k = 0; k < n; ++k) {
                p.drawText(QRectF(cw * (k + 1), headHeight, cw, rh), Qt::AlignCenter,
                           QStringLiteral("C%1").arg(k + 1));
                p.drawText(QRectF(0, headHeight + rh * (k + 1), cw, rh), Qt::AlignCenter,
                           QStringLiteral("P%1").arg(k + 1));
            }
            p.drawText(QRectF(cw * (n + 1), headHeight, cw, rh), Qt::AlignCenter,
                       QStringLiteral("v"));
            p.drawText(QRectF(0, headHeight + rh * (n + 1), cw, rh), Qt::AlignCenter,
                       QStringLiteral("u"));
            p.setFont(valueFont);
            for (int k = 0; k < n; ++k) {
                p.drawText(QRectF(cw * (k + 1), headHeight + rh * (n + 1), cw, rh), Qt::AlignCenter,
                           Number(step.potentials.u[k]));
                p.drawText(QRectF(cw * (n + 1), headHeight + rh * (k + 1), cw, rh), Qt::AlignCenter,
                           Number(step.potentials.v[k]));
            }

            // The cycle: a closed path through the middles of its cells.
            if (!step.cycle.empty()) {
                QPainterPath path;
                for (size_t k = 0; k < step.cycle.size(); ++k) {
                    const QPointF middle = cellRect(step.cycle[k].row, step.cycle[k].col).center();
                    k == 0 ? path.moveTo(middle) : path.lineTo(middle);
                }
                path.closeSubpath();
                p.setPen(QPen(kCycle, 1.2 * m.pt));
                p.drawPath(path);
            }

            const qreal priceHeight = m.Measure(priceFont).height();
            for (int i = 0; i < n; ++i) {
                for (int j = 0; j < n; ++j) {
                    const QRectF cell = cellRect(i, j);
                    const bool basic = step.basic[i][j] == 1;
                    const int value =
                        basic ? step.allocation[i][j] : step.potentials.evaluation[i][j];
                    const bool strong = value > 0;
                    p.setPen(kPriceText);
                    p.setFont(priceFont);
                    p.drawText(cell.adjusted(0, 0, -1.5 * m.pt, 0), Qt::AlignRight | Qt::AlignTop,
                               QString::number(step.price[i][j]));
                    // The value stands on a box of its cell's fill, so that the cycle's
                    // line does not run through it.
                    const QFont& font = strong ? boldFont : valueFont;
                    const QString text = Number(value);
                    const QRectF valueRect = cell.adjusted(0, priceHeight * 0.6, 0, 0);
                    QRectF box = m.Measure(font).boundingRect(valueRect, Qt::AlignCenter, text);
                    box.adjust(-1 * m.pt, 0, 1 * m.pt, 0);
                    QColor fill = Qt::white;
                    if (basic) {
                        fill = step.allocation[i][j] == 1 ? kPairFill : kBasicFill;
                    } else if (value > 0) {
                        fill = kPositiveFill;
                    }
                    p.fillRect(box, fill);
                    p.setPen(Qt::black);
                    p.setFont(font);
                    p.drawText(valueRect, Qt::AlignCenter, text);
                }
            }
            p.setFont(signFont);
            p.setPen(kCycle);
            for (const CycleEntry& e : step.cycle) {
                p.drawText(cellRect(e.row, e.col).adjusted(1.5 * m.pt, 0, 0, 0),
                           Qt::AlignLeft | Qt::AlignTop,
                           e.minus == 1 ? QStringLiteral("\u2212") : QStringLiteral("+"));
            }
            if (step.hasShift) {
                const qreal inset = 1.2 * m.pt;
                p.setBrush(Qt::NoBrush);
                p.setPen(QPen(kEntering, 1.6 * m.pt));
                p.drawRect(
                    cellRect(step.enterRow, step.enterCol).adjusted(inset, inset, -inset, -inset));
                p.setPen(QPen(Qt::black, 1.2 * m.pt, Qt::DashLine));
                p.drawRect(
                    cellRect(step.leaveRow, step.leaveCol).adjusted(inset, inset, -inset, -inset));
            }

            p.setPen(Qt::black);
            p.setFont(textFont);
            p.drawText(QRectF(0, sentenceTop, width, sentenceHeight), Qt::TextWordWrap, sentence);
            if (!cycle.isEmpty()) {
                p.setPen(kCycle);
                p.drawText(QRectF(0, cycleTop, width, cycleHeight), Qt::TextWordWrap, cycle);
            }
        }};
}
