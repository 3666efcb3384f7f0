#include "problemreport.h"

#include "kindsteps.h"
#include "kindtext.h"
#include "reportpages.h"
#include "solutiondrawing.h"
#include "steppainter.h"
#include "steptext.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const QColor kHeadFill = CStepPainter::kHeadFill;
const QColor kGrid = CStepPainter::kGridLine;

// Points per drawing unit of a step's tableau at its natural size: a pixel of a 96 dpi screen.
constexpr qreal kPointsPerDrawingUnit = 0.75;

// Fonts on paper keep their designed widths: hinting is meant for screens.
QFont PaperFont() {
    QFont font;
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// The report's typography, in points: the size of each kind of text and the room around it.
namespace Typography {
constexpr qreal TITLE = 18;      // "Appointments problem", bold
constexpr qreal HEADING = 13;    // "Prices", "Solution", "Steps of the method", bold
constexpr qreal SUBHEADING = 11; // "Chosen pairs ...", "Step k of K" (bold), a step's total
constexpr qreal BODY = 10;       // the line under the title, the pairs, the prices at most
constexpr qreal TOTAL = 12;      // the total of the pairs, bold
constexpr qreal NOTICE = 11;     // the sentence of an unsolved problem
constexpr qreal NOTE = 9;        // notes under headings, the steps' introduction
constexpr qreal STEP_TEXT = 9.5; // a step's sentences and cycle
constexpr qreal FOOT = 8;        // the document's name and "Page k of K"
constexpr qreal SMALLEST = 5;    // the prices' font shrinks to fit the width, down to this
constexpr qreal SHRINK_STEP = 0.25;
constexpr qreal COLUMN_GAP = 18;   // between blocks that stand side by side
constexpr qreal BELOW_BLOCK = 16;  // below the prices, the pairs and each step
constexpr qreal BELOW_TITLE = 14;  // below the title's rule
constexpr qreal BELOW_HEADING = 3; // between a heading and what it heads
constexpr qreal BELOW_NOTE = 6;    // between a note and the table or legend under it
constexpr qreal ABOVE_FOOT = 6;    // between the printable area and the page foot
constexpr qreal RULE = 0.75;       // the rule under the title
constexpr qreal GRID = 0.5;        // the lines of the prices table
} // namespace Typography

} // namespace

// Sizes in device units: pt is one point, width the width of the printable area, height its
// height above the page number.
struct CProblemReport::Metrics {
    const QPaintDevice* device;
    qreal pt;
    qreal width;
    qreal height;
    // The height a step's block may take: two of them stand one below the other on a page, the
    // first page of the steps holding their heading too.
    qreal stepHeight = 0;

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

CProblemReport::CProblemReport(const QString& documentName, const QDate& date, int n,
                               std::vector<SolutionStep> steps)
    : m_documentName(documentName), m_date(date), m_n(n), m_steps(std::move(steps)) {
    for (int i = 0; i < n; ++i) {
        std::copy_n(PriceMatrix[i], n, m_prices[i]);
    }
}

void CProblemReport::SetReduction(const Reduction& reduction) {
    if (!IsPlain(reduction.kind)) {
        m_reduction = reduction;
    }
}

bool CProblemReport::HasProfits() const {
    return m_reduction && m_reduction->kind.sense == ProblemSense::GreatestTotal;
}

CSolutionDrawing::Pairs CProblemReport::Solution() const {
    if (m_reduction) {
        // The problem's own producers and customers and prices, unserved ones without a pair.
        return CSolutionDrawing::KindPairs(*m_reduction, ResultOfSteps(*m_reduction, m_steps));
    }
    CSolutionDrawing::Pairs pairs;
    pairs.n = m_n;
    const SolutionStep& optimum = m_steps.back();
    for (int i = 0; i < m_n; ++i) {
        for (int j = 0; j < m_n; ++j) {
            if (optimum.allocation[i][j] == 1) {
                pairs.producerOf[i] = j;
                pairs.price[i] = m_prices[i][j];
            }
        }
    }
    return pairs;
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
    const QFont footFont = m.Font(Typography::FOOT);
    const qreal footHeight = m.Measure(footFont).height() + Typography::ABOVE_FOOT * m.pt;
    m.width = device.width();
    m.height = device.height() - footHeight;
    const std::vector<Block> blocks = Layout(m);

    std::vector<ReportBlockSize> sizes;
    for (const Block& block : blocks) {
        sizes.push_back({block.width, block.height, block.newPage});
    }
    const std::vector<ReportPlacement> placed =
        PlaceBlocks(sizes, QSizeF(m.width, m.height), Typography::COLUMN_GAP * m.pt);
    const int pages = placed.empty() ? 1 : placed.back().page + 1;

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
    if (m_handout.kind == ReportHandout::Kind::Worksheet) {
        blocks.push_back(WorksheetHeadBlock(m));
        Metrics blanks = m;
        blanks.stepHeight = m.height / 2 - m.pt;
        for (int k = 0; k <= m_handout.blankSteps; ++k) {
            blocks.push_back(BlankStepBlock(blanks, k));
        }
        return blocks;
    }
    if (m_steps.empty()) {
        blocks.push_back(UnsolvedBlock(m));
        return blocks;
    }
    blocks.push_back(DrawingBlock(m));
    blocks.push_back(PairsBlock(m));
    if (m_handout.kind == ReportHandout::Kind::Answer) {
        return blocks;
    }
    // The range of steps chosen, within the steps there are.
    const int count = static_cast<int>(m_steps.size());
    const int last = m_handout.lastStep <= 0 ? count : std::min(m_handout.lastStep, count);
    const int first = std::clamp(m_handout.firstStep, 1, last);
    blocks.push_back(StepsHeadBlock(m));
    Metrics steps = m;
    steps.stepHeight = (m.height - blocks.back().height) / 2 - m.pt;
    for (int k = first - 1; k < last; ++k) {
        blocks.push_back(StepBlock(steps, k));
    }
    return blocks;
}

CProblemReport::Block CProblemReport::TitleBlock(const Metrics& m) const {
    const QFont titleFont = m.Font(Typography::TITLE, true);
    const QFont lineFont = m.Font(Typography::BODY);
    const QString title = QStringLiteral("Appointments problem");
    const QString line = QStringLiteral("%1 \u00b7 %2 \u00b7 %3 producers and %4 customers")
                             .arg(m_documentName, QLocale().toString(m_date, QLocale::LongFormat))
                             .arg(m_reduction ? m_reduction->kind.producers : m_n)
                             .arg(m_reduction ? m_reduction->kind.customers : m_n);
    const qreal titleHeight = m.Measure(titleFont).height();
    const qreal lineHeight = m.WrappedHeight(lineFont, line, m.width);
    const qreal gap = Typography::BELOW_TITLE * m.pt;
    return {m.width, titleHeight + 2 * m.pt + lineHeight + gap, false, [=](QPainter& p) {
                p.setPen(Qt::black);
                p.setFont(titleFont);
                p.drawText(QRectF(0, 0, m.width, titleHeight), Qt::AlignLeft, title);
                p.setFont(lineFont);
                p.drawText(QRectF(0, titleHeight + 2 * m.pt, m.width, lineHeight), Qt::TextWordWrap,
                           line);
                p.setPen(QPen(kGrid, Typography::RULE * m.pt));
                const qreal rule = titleHeight + 2 * m.pt + lineHeight + 5 * m.pt;
                p.drawLine(QPointF(0, rule), QPointF(m.width, rule));
            }};
}

// The prices as the prices window shows them: a column for each customer, a row for each
// producer. The font gets smaller until the table fits the width.
//
// A problem of another kind shows its own prices: its customers and producers, without the
// dummies, and "x" for a forbidden pair.
CProblemReport::Block CProblemReport::PricesBlock(const Metrics& m) const {
    const int n = m_n;
    const int columns = m_reduction ? m_reduction->kind.customers : n;
    const int rows = m_reduction ? m_reduction->kind.producers : n;
    const auto priceText = [this](int i, int j) {
        return m_reduction && IsForbiddenCell(*m_reduction, i, j) ? QStringLiteral("x")
                                                                  : QString::number(m_prices[i][j]);
    };
    const QFont headingFont = m.Font(Typography::HEADING, true);
    const QFont noteFont = m.Font(Typography::NOTE);
    // A greatest-total problem's figures are profits; a forbidden pair reads "x", as typed.
    const bool profits = HasProfits();
    const QString heading = profits ? QStringLiteral("Profits") : QStringLiteral("Prices");
    QString note = QStringLiteral("A column for each customer, a row for each producer; a cell "
                                  "holds the %1 of pairing them")
                       .arg(profits ? QStringLiteral("profit") : QStringLiteral("price"));
    note += m_reduction && HasForbiddenPair(m_reduction->kind)
                ? QStringLiteral("; x marks a pair that is not allowed.")
                : QStringLiteral(".");
    QString widest = QStringLiteral("C%1").arg(n);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const QString price = QString::number(m_prices[i][j]);
            if (price.size() > widest.size()) {
                widest = price;
            }
        }
    }
    qreal points = Typography::BODY;
    const auto cellWidth = [&](qreal size) {
        return std::max(m.Measure(m.Font(size, true)).horizontalAdvance(widest) +
                            10 * m.pt * size / 10,
                        28 * m.pt * size / 10);
    };
    while (points > Typography::SMALLEST && cellWidth(points) * (columns + 1) > m.width) {
        points -= Typography::SHRINK_STEP;
    }
    const QFont font = m.Font(points);
    const QFont headFont = m.Font(points, true);
    const qreal cw = cellWidth(points);
    const qreal rh = m.Measure(font).height() * 1.5;
    const qreal headingHeight = m.Measure(headingFont).height() + 2 * m.pt;
    const qreal noteHeight =
        m.WrappedHeight(noteFont, note, m.width) + Typography::BELOW_NOTE * m.pt;
    const qreal top = headingHeight + noteHeight;
    const qreal height = top + rh * (rows + 1) + Typography::BELOW_BLOCK * m.pt;
    return {m.width, height, false, [=](QPainter& p) {
                p.setPen(Qt::black);
                p.setFont(headingFont);
                p.drawText(QRectF(0, 0, m.width, headingHeight), Qt::AlignLeft, heading);
                p.setFont(noteFont);
                p.drawText(QRectF(0, headingHeight, m.width, noteHeight), Qt::TextWordWrap, note);
                p.translate(0, top);
                p.fillRect(QRectF(0, 0, cw * (columns + 1), rh), kHeadFill);
                p.fillRect(QRectF(0, 0, cw, rh * (rows + 1)), kHeadFill);
                p.setFont(headFont);
                for (int k = 0; k < columns; ++k) {
                    p.drawText(QRectF(cw * (k + 1), 0, cw, rh), Qt::AlignCenter,
                               QStringLiteral("C%1").arg(k + 1));
                }
                for (int k = 0; k < rows; ++k) {
                    p.drawText(QRectF(0, rh * (k + 1), cw, rh), Qt::AlignCenter,
                               QStringLiteral("P%1").arg(k + 1));
                }
                p.setFont(font);
                for (int i = 0; i < columns; ++i) {
                    for (int j = 0; j < rows; ++j) {
                        p.drawText(QRectF(cw * (i + 1), rh * (j + 1), cw, rh), Qt::AlignCenter,
                                   priceText(i, j));
                    }
                }
                p.setPen(QPen(kGrid, Typography::GRID * m.pt));
                for (int k = 0; k <= columns + 1; ++k) {
                    p.drawLine(QPointF(cw * k, 0), QPointF(cw * k, rh * (rows + 1)));
                }
                for (int k = 0; k <= rows + 1; ++k) {
                    p.drawLine(QPointF(0, rh * k), QPointF(cw * (columns + 1), rh * k));
                }
            }};
}

// The view's drawing, as large as the width allows up to a point for a pixel, with labels that
// stay readable when it is drawn small. The drawing is 64n pixels wide and the labels of the
// last pictures reach beyond that.
CProblemReport::Block CProblemReport::DrawingBlock(const Metrics& m) const {
    const int n = m_n;
    const CSolutionDrawing::Pairs solution = Solution();
    const QFont headingFont = m.Font(Typography::HEADING, true);
    const qreal headingHeight = m.Measure(headingFont).height() + 6 * m.pt;
    const qreal wide = CSolutionDrawing::InkWidth(n);
    const qreal pointsPerPixel = std::min(1.0, m.width / m.pt / wide);
    const qreal scale = pointsPerPixel * m.pt;
    QFont labelFont;
    labelFont.setPixelSize(std::clamp(int(std::lround(9 / pointsPerPixel)), 12, 16));
    labelFont.setHintingPreference(QFont::PreferNoHinting);
    // A label stands between its picture and the next one: the widest, "C20", must fit there.
    const QString widestLabel = QStringLiteral("C%1").arg(n);
    const qreal room = CSolutionDrawing::PITCH - CSolutionDrawing::PICTURE - 2;
    while (labelFont.pixelSize() > 8 &&
           QFontMetricsF(labelFont, m.device).horizontalAdvance(widestLabel) > room) {
        labelFont.setPixelSize(labelFont.pixelSize() - 1);
    }
    const qreal penWidth = std::max(1.0, 0.8 / pointsPerPixel);
    const qreal left = (m.width - wide * scale) / 2;
    const qreal height = headingHeight + CSolutionDrawing::HEIGHT * scale + 10 * m.pt;
    return {m.width, height, false, [=](QPainter& p) {
                p.setPen(Qt::black);
                p.setFont(headingFont);
                p.drawText(QRectF(0, 0, m.width, headingHeight), Qt::AlignLeft,
                           QStringLiteral("Solution"));
                p.translate(left, headingHeight);
                p.scale(scale, scale);
                p.setFont(labelFont);
                CSolutionDrawing::Paint(p, solution, Qt::white, penWidth);
            }};
}

// "C1 – P2: 5" for every customer, in as many columns as fit, then the total.
CProblemReport::Block CProblemReport::PairsBlock(const Metrics& m) const {
    const CSolutionDrawing::Pairs solution = Solution();
    // One line for each of the problem's customers.
    const int n = solution.customers > 0 ? solution.customers : m_n;
    const QFont headingFont = m.Font(Typography::SUBHEADING, true);
    const QFont font = m.Font(Typography::BODY);
    const QFont totalFont = m.Font(Typography::TOTAL, true);
    const QString heading =
        QStringLiteral("Chosen pairs (customer \u2013 producer: %1)")
            .arg(HasProfits() ? QStringLiteral("profit") : QStringLiteral("price"));
    QStringList pairs;
    int total = 0;
    qreal widest = 0;
    for (int i = 0; i < n; ++i) {
        const int j = solution.producerOf[i];
        total += solution.price[i];
        pairs << (j < 0 ? QStringLiteral("C%1 unserved").arg(i + 1)
                        : QStringLiteral("C%1 \u2013 P%2: %3")
                              .arg(i + 1)
                              .arg(j + 1)
                              .arg(solution.price[i]));
        widest = std::max(widest, m.Measure(font).horizontalAdvance(pairs.back()));
    }
    const qreal columnWidth = widest + 24 * m.pt;
    const int columns = std::clamp(int(m.width / columnWidth), 1, n);
    const int rows = (n + columns - 1) / columns;
    const qreal headingHeight = m.Measure(headingFont).height() + Typography::BELOW_HEADING * m.pt;
    const qreal lineHeight = m.Measure(font).height() * 1.25;
    const qreal totalTop = headingHeight + rows * lineHeight + 6 * m.pt;
    const QString totalText = m_reduction ? QString::fromStdString(DescribeResult(
                                                *m_reduction, ResultOfSteps(*m_reduction, m_steps)))
                                          : QStringLiteral("Total: %1").arg(total);
    const qreal totalHeight = m_reduction ? m.WrappedHeight(totalFont, totalText, m.width)
                                          : m.Measure(totalFont).height();
    const qreal height = totalTop + totalHeight + Typography::BELOW_BLOCK * m.pt;
    return {m.width, height, false, [=](QPainter& p) {
                p.setPen(Qt::black);
                p.setFont(headingFont);
                p.drawText(QRectF(0, 0, m.width, headingHeight), Qt::AlignLeft, heading);
                p.setFont(font);
                for (int k = 0; k < n; ++k) {
                    p.drawText(QRectF(columnWidth * (k / rows),
                                      headingHeight + lineHeight * (k % rows), columnWidth,
                                      lineHeight),
                               Qt::AlignLeft | Qt::AlignVCenter, pairs[k]);
                }
                p.setFont(totalFont);
                p.drawText(QRectF(0, totalTop, m.width, totalHeight),
                           Qt::AlignLeft | Qt::TextWordWrap, totalText);
            }};
}

CProblemReport::Block CProblemReport::UnsolvedBlock(const Metrics& m) const {
    const QFont font = m.Font(Typography::NOTICE);
    const QString text = QStringLiteral("No solution has been found yet: choose Find optimal "
                                        "decision to solve the problem.");
    const qreal height = m.WrappedHeight(font, text, m.width);
    return {m.width, height + 10 * m.pt, false, [=](QPainter& p) {
                p.setPen(Qt::black);
                p.setFont(font);
                p.drawText(QRectF(0, 0, m.width, height), Qt::TextWordWrap, text);
            }};
}

// The heading of the steps and what the marks of their tableaux mean: the legend of the steps
// window, in its words and colours.
CProblemReport::Block CProblemReport::StepsHeadBlock(const Metrics& m) const {
    const QFont headingFont = m.Font(Typography::HEADING, true);
    const QFont font = m.Font(Typography::NOTE);
    const QString intro =
        QStringLiteral("The method of potentials in %1 steps: the staircase start, then one step "
                       "after every shift along a cycle. Each cell shows its price in the corner "
                       "and, in the middle, the allocation of a basic cell or the evaluation "
                       "u + v \u2212 c of a free one; u stands under each customer, v beside each "
                       "producer.")
            .arg(m_steps.size());
    const qreal headingHeight = m.Measure(headingFont).height() + Typography::BELOW_HEADING * m.pt;
    const qreal introHeight = m.WrappedHeight(font, intro, m.width) + Typography::BELOW_NOTE * m.pt;
    // The legend is laid out in the tableau's drawing units, as on the screen.
    const qreal unit = kPointsPerDrawingUnit * m.pt;
    auto legend = std::make_shared<QTextDocument>();
    QFont legendFont = PaperFont();
    legendFont.setPixelSize(12);
    legend->setDefaultFont(legendFont);
    legend->setDocumentMargin(0);
    legend->setHtml(m_reduction ? CStepPainter::LegendHtml(*m_reduction)
                                : CStepPainter::LegendHtml());
    legend->setTextWidth(m.width / unit);
    const qreal legendHeight = legend->size().height() * unit;
    const qreal height = headingHeight + introHeight + legendHeight + 14 * m.pt;
    return {m.width, height, true, [=](QPainter& p) {
                p.setPen(Qt::black);
                p.setFont(headingFont);
                p.drawText(QRectF(0, 0, m.width, headingHeight), Qt::AlignLeft,
                           QStringLiteral("Steps of the method"));
                p.setFont(font);
                p.drawText(QRectF(0, headingHeight, m.width, introHeight), Qt::TextWordWrap, intro);
                p.translate(0, headingHeight + introHeight);
                p.scale(unit, unit);
                legend->drawContents(&p);
            }};
}

// One step as the steps window shows it: "Step k of K" and the total, for the staircase start
// the sentence on it, the tableau as CStepPainter draws it, the line that says what happens and
// the cycle.
CProblemReport::Block CProblemReport::StepBlock(const Metrics& m, int index) const {
    const SolutionStep& step = m_steps[static_cast<size_t>(index)];
    auto tableau = std::make_shared<CStepPainter>(PaperFont());
    tableau->SetStep(step);
    if (m_reduction) {
        tableau->SetReduction(*m_reduction);
    }
    const QSize size = tableau->Size();
    // Small tableaux stand two side by side where they keep their natural size.
    const qreal halfWidth = (m.width - Typography::COLUMN_GAP * m.pt) / 2;
    const qreal natural = kPointsPerDrawingUnit * m.pt;
    const qreal width = halfWidth >= size.width() * natural ? halfWidth : m.width;

    const QFont headFont = m.Font(Typography::SUBHEADING, true);
    const QFont totalFont = m.Font(Typography::SUBHEADING);
    const QFont textFont = m.Font(Typography::STEP_TEXT);
    const QString head = QStringLiteral("Step %1 of %2").arg(index + 1).arg(m_steps.size());
    const QString total = QStringLiteral("%1: %2").arg(
        m_reduction ? QString::fromStdString(StepTotalLabel(*m_reduction))
                    : QStringLiteral("Total"),
        QString::number(step.total));
    QStringList above;
    if (index == 0) {
        if (m_reduction) {
            above << QString::fromStdString(DescribeReduction(*m_reduction));
        }
        above << QString::fromStdString(DescribeStart(step));
    }
    if (const std::string note = DescribeDegenerate(step); !note.empty()) {
        above << QString::fromStdString(note);
    }
    const QString aboveText = above.join(QLatin1Char('\n'));
    QString sentence = QString::fromStdString(DescribeStep(step));
    if (m_reduction && index + 1 == static_cast<int>(m_steps.size())) {
        sentence += QLatin1Char('\n') + QString::fromStdString(DescribeResult(
                                            *m_reduction, ResultOfSteps(*m_reduction, m_steps)));
    }
    const QString cycle = QString::fromStdString(DescribeCycle(step));
    const qreal headHeight = m.Measure(headFont).height() + 4 * m.pt;
    const qreal aboveHeight =
        aboveText.isEmpty() ? 0 : m.WrappedHeight(textFont, aboveText, width) + 4 * m.pt;
    const qreal tableTop = headHeight + aboveHeight;
    const qreal sentenceHeight = m.WrappedHeight(textFont, sentence, width);
    const qreal cycleHeight = cycle.isEmpty() ? 0 : m.WrappedHeight(textFont, cycle, width);
    const qreal textHeight = 5 * m.pt + sentenceHeight + 2 * m.pt + cycleHeight + 18 * m.pt;
    // A large tableau is drawn smaller, so that two steps share a page. The text above the
    // staircase start takes from its tableau only where the tableau is as large as that lets
    // it be: a small tableau keeps the size the other steps have, and its step stands taller.
    const qreal room = (m.stepHeight - headHeight - textHeight) / size.height();
    qreal unit = std::min({natural, width / size.width(), room});
    if (unit >= room) {
        unit = std::min(unit, (m.stepHeight - tableTop - textHeight) / size.height());
    }
    const qreal sentenceTop = tableTop + size.height() * unit + 5 * m.pt;
    const qreal cycleTop = sentenceTop + sentenceHeight + 2 * m.pt;
    const qreal height = cycleTop + cycleHeight + 18 * m.pt;

    return {
        width, height, false, [=](QPainter& p) {
            p.setPen(Qt::black);
            p.setFont(headFont);
            p.drawText(QRectF(0, 0, width, headHeight), Qt::AlignLeft, head);
            p.setFont(totalFont);
            p.drawText(QRectF(m.Measure(headFont).horizontalAdvance(head) + 18 * m.pt, 0, width,
                              headHeight),
                       Qt::AlignLeft, total);
            p.setFont(textFont);
            if (!aboveText.isEmpty()) {
                p.drawText(QRectF(0, headHeight, width, aboveHeight), Qt::TextWordWrap, aboveText);
            }
            p.save();
            p.translate(0, tableTop);
            p.scale(unit, unit);
            tableau->Paint(p);
            p.restore();
            p.setPen(Qt::black);
            p.setFont(textFont);
            p.drawText(QRectF(0, sentenceTop, width, sentenceHeight), Qt::TextWordWrap, sentence);
            if (!cycle.isEmpty()) {
                p.setPen(CStepPainter::kCycle);
                p.drawText(QRectF(0, cycleTop, width, cycleHeight), Qt::TextWordWrap, cycle);
            }
        }};
}

// The heading of a worksheet's tableaux and what to write in them.
CProblemReport::Block CProblemReport::WorksheetHeadBlock(const Metrics& m) const {
    const QFont headingFont = m.Font(Typography::HEADING, true);
    const QFont font = m.Font(Typography::NOTE);
    const QString intro = QStringLiteral(
        "Solve the problem by the method of potentials. Start with the staircase start, then "
        "write in each tableau the potentials u under each customer and v beside each producer, "
        "the allocation of every basic cell and the evaluation u + v \u2212 c of every free "
        "one, and mark the cycle of the shift. Stop when no evaluation is positive.");
    const qreal headingHeight = m.Measure(headingFont).height() + Typography::BELOW_HEADING * m.pt;
    const qreal introHeight = m.WrappedHeight(font, intro, m.width) + Typography::BELOW_NOTE * m.pt;
    return {m.width, headingHeight + introHeight + 8 * m.pt, false, [=](QPainter& p) {
                p.setPen(Qt::black);
                p.setFont(headingFont);
                p.drawText(QRectF(0, 0, m.width, headingHeight), Qt::AlignLeft,
                           QStringLiteral("Tableaux to fill in"));
                p.setFont(font);
                p.drawText(QRectF(0, headingHeight, m.width, introHeight), Qt::TextWordWrap, intro);
            }};
}

// "Step k" over the grid of the tableau with the names of its heads and nothing else.
CProblemReport::Block CProblemReport::BlankStepBlock(const Metrics& m, int index) const {
    SolutionStep blank{};
    blank.n = m_n;
    auto tableau = std::make_shared<CStepPainter>(PaperFont());
    tableau->SetStep(blank);
    tableau->SetBlank(true);
    const QSize size = tableau->Size();
    const qreal halfWidth = (m.width - Typography::COLUMN_GAP * m.pt) / 2;
    const qreal natural = kPointsPerDrawingUnit * m.pt;
    const qreal width = halfWidth >= size.width() * natural ? halfWidth : m.width;
    const QFont headFont = m.Font(Typography::SUBHEADING, true);
    const QString head = index == 0 ? QStringLiteral("Step 1: the staircase start")
                                    : QStringLiteral("Step %1").arg(index + 1);
    const qreal headHeight = m.Measure(headFont).height() + 4 * m.pt;
    const qreal below = 18 * m.pt;
    const qreal unit = std::min(
        {natural, width / size.width(), (m.stepHeight - headHeight - below) / size.height()});
    const qreal height = headHeight + size.height() * unit + below;
    return {width, height, false, [=](QPainter& p) {
                p.setPen(Qt::black);
                p.setFont(headFont);
                p.drawText(QRectF(0, 0, width, headHeight), Qt::AlignLeft, head);
                p.translate(0, headHeight);
                p.scale(unit, unit);
                tableau->Paint(p);
            }};
}
