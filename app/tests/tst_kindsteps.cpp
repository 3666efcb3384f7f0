#include "assignment.h"
#include "kindtext.h"
#include "problemreport.h"
#include "reduction.h"
#include "solutionstepsdlg.h"
#include "steppainter.h"
#include "stepsummary.h"
#include "steptext.h"
#include "testsupport.h"
#include "viewsupport.h"

#include <QAction>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

namespace {

// The text of the PDF as pdftotext reads it in reading order, its white space made single
// spaces; empty when the tool failed.
QString PdfText(const QByteArray& pdf) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("report.pdf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) {
        return {};
    }
    file.close();
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        return {};
    }
    // As a reader copies it: the fonts' ligatures (the "fi" of "profit") as their letters.
    return QString::fromUtf8(process.readAllStandardOutput())
        .normalized(QString::NormalizationForm_KC)
        .simplified();
}

// A problem of m producers and n customers with prices 1 + (3i + 7j) mod 10, so that the optimum
// is one of a few.
ProblemKind MakeKind(int producers, int customers, ProblemSense sense) {
    ProblemKind kind;
    kind.producers = producers;
    kind.customers = customers;
    kind.sense = sense;
    return kind;
}

void FillPrices(int size) {
    FillPriceMatrix(0);
    for (int i = 0; i < size; ++i) {
        for (int j = 0; j < size; ++j) {
            PriceMatrix[i][j] = 1 + (3 * i + 7 * j) % 10;
        }
    }
}

// Pixels of the picture, in the top-right quarter of the cell (its price box), that are red
// like "M": the prices are written in grey.
int RedPixelsInPriceBox(const QImage& image, const QRect& cell) {
    int count = 0;
    for (int y = cell.top(); y < cell.top() + cell.height() / 3; ++y) {
        for (int x = cell.left() + cell.width() / 2; x <= cell.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.red() > 150 && c.green() < 130 && c.blue() < 110 ? 1 : 0;
        }
    }
    return count;
}

CStepSummary* Summary(const CSolutionStepsDlg& dlg) {
    return dlg.findChild<CStepSummary*>();
}

QPushButton* OtherPairingButton(const CSolutionStepsDlg& dlg) {
    for (QPushButton* button : dlg.findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("Show an&other optimal pairing")) {
            return button;
        }
    }
    return nullptr;
}

} // namespace

// The steps of a problem of another kind as the steps window, its copy and the report show
// them: the reduction in a sentence and in the tableau (dummies by name, forbidden pairs as M),
// the result in the problem's own terms; and the other optimal pairings of a solve.
class KindStepsTest : public ProgramTest {
    Q_OBJECT

private slots:
    void reductionShown_data();
    void reductionShown();
    void plainProblemUnchanged();
    void profitsBesideLosses();
    void anotherOptimalPairing();
};

void KindStepsTest::reductionShown_data() {
    QTest::addColumn<int>("producers");
    QTest::addColumn<int>("customers");
    QTest::addColumn<bool>("greatest");
    QTest::addColumn<bool>("forbid");
    QTest::addColumn<QString>("dummyName");
    QTest::newRow("3 producers, 5 customers") << 3 << 5 << false << false << "P4 (none)";
    QTest::newRow("5 producers, 3 customers") << 5 << 3 << false << false << "C4 (none)";
    QTest::newRow("maximise, a forbidden pair") << 3 << 3 << true << true << QString();
}

void KindStepsTest::reductionShown() {
    QFETCH(int, producers);
    QFETCH(int, customers);
    QFETCH(bool, greatest);
    QFETCH(bool, forbid);
    QFETCH(QString, dummyName);
    ProblemKind kind = MakeKind(producers, customers,
                                greatest ? ProblemSense::GreatestTotal : ProblemSense::LeastTotal);
    kind.forbidden[0][1] = forbid; // C1/P2
    const int size = std::max(producers, customers);
    FillPrices(size);
    const Reduction r = ReduceProblem(kind, PriceMatrix);
    PairingResult result;
    const std::vector<SolutionStep> steps = SolveReducedRecordingSteps(r, result);
    const QString reduction = QString::fromStdString(DescribeReduction(r));
    const QString outcome = QString::fromStdString(DescribeResult(r, result));
    QVERIFY(!reduction.isEmpty());

    // The tableau: dummies make the heads wider, and the forbidden pair's price is "M" in red
    // where its number would be grey.
    CStepPainter plain(QApplication::font());
    plain.SetStep(steps.front());
    CStepPainter painter(QApplication::font());
    painter.SetStep(steps.front());
    painter.SetReduction(r);
    if (producers < customers) {
        QVERIFY(painter.HeadWidth() > plain.HeadWidth());
    } else if (producers > customers) {
        QVERIFY(painter.ColumnPitch() > plain.ColumnPitch());
    } else if (greatest) {
        // The strip of the profits under each row.
        QVERIFY(painter.Size().width() >= plain.Size().width());
        QVERIFY(painter.Size().height() > plain.Size().height());
    } else {
        QCOMPARE(painter.Size(), plain.Size());
    }
    QImage image(painter.Size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        painter.Paint(p);
    }
    QCOMPARE(RedPixelsInPriceBox(image, painter.CellRect(0, 1)) > 0, forbid);
    QCOMPARE(RedPixelsInPriceBox(image, painter.CellRect(1, 0)), 0);

    // The steps window: the sentence at step 0, the result at the last step, both in the copy.
    CSolutionStepsDlg dlg(steps, nullptr);
    dlg.SetReduction(r);
    QVERIFY(Summary(dlg)->GetParagraphs().contains(reduction));
    QVERIFY(!Summary(dlg)->GetParagraphs().contains(outcome));
    dlg.OnLast();
    QVERIFY(Summary(dlg)->GetParagraphs().contains(outcome));
    QVERIFY(outcome.startsWith(greatest ? QStringLiteral("Greatest total ")
                                        : QStringLiteral("Least total ")));
    const QString all = dlg.AllStepsText();
    QVERIFY(all.startsWith(reduction + QLatin1Char('\n')));
    QVERIFY(all.endsWith(QLatin1Char('\n') + outcome + QLatin1Char('\n')));
    QVERIFY(all.contains(QString::fromStdString(AllStepsText(steps, r))));
    QCOMPARE(dlg.StepText().toStdString(),
             StepText(steps.back(), dlg.GetStepCount() - 1, dlg.GetStepCount(), r));

    // The report, as pdftotext reads it.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        QSKIP("pdftotext (poppler-utils) is needed to read the report back");
    }
    CProblemReport report(QStringLiteral("kind.vlk"), QDate(2024, 5, 1), size, steps);
    report.SetReduction(r);
    const QString text = PdfText(report.ToPdf());
    QVERIFY(!text.isEmpty());
    QVERIFY2(text.contains(reduction.left(40)), qPrintable(text.left(400)));
    QVERIFY(text.contains(outcome.section(QLatin1Char(' '), 0, 2)));
    QVERIFY(text.contains(
        QStringLiteral("%1 producers and %2 customers").arg(producers).arg(customers)));
    if (!dummyName.isEmpty()) {
        QVERIFY2(text.contains(dummyName), qPrintable(dummyName));
    }
    // "M" stands alone in the tableau only where a pair is forbidden; a profit is written in
    // braces beside its loss.
    QCOMPARE(text.contains(QStringLiteral(" M ")), forbid);
    QCOMPARE(text.contains(QStringLiteral("{%1}").arg(PriceMatrix[1][0])), greatest);
    QCOMPARE(text.contains(QStringLiteral("as given, price")), greatest);
    // Page 1 names a greatest-total problem's figures profits, and the x of a forbidden pair.
    QCOMPARE(text.contains(QStringLiteral("Profits")), greatest);
    QCOMPARE(text.contains(QStringLiteral("producer: profit)")), greatest);
    QCOMPARE(text.contains(QStringLiteral("x marks a pair that is not allowed")), forbid);
    // The chosen pairs are the problem's own: a customer left to a dummy producer is unserved,
    // and no pair names a dummy.
    for (int i = 0; i < customers; ++i) {
        const int j = result.producerOf[i];
        const QString pair =
            j < 0
                ? QStringLiteral("C%1 unserved").arg(i + 1)
                : QStringLiteral("C%1 \u2013 P%2: %3").arg(i + 1).arg(j + 1).arg(PriceMatrix[i][j]);
        QVERIFY2(text.contains(pair), qPrintable(pair));
    }
    QVERIFY(!text.contains(QStringLiteral("\u2013 P%1:").arg(producers + 1)));
}

// A plain problem's reduction changes nothing: the steps window, its copy and the report are
// what they are without it.
void KindStepsTest::plainProblemUnchanged() {
    FillPrices(4);
    const Reduction r = ReduceProblem(PlainKind(4), PriceMatrix);
    const std::vector<SolutionStep> steps = RecordStepsKeepingTableau(4);
    CSolutionStepsDlg with(steps, nullptr);
    with.SetReduction(r);
    CSolutionStepsDlg without(steps, nullptr);
    QCOMPARE(with.AllStepsText(), without.AllStepsText());
    for (int k = 0; k < with.GetStepCount(); ++k) {
        with.ShowStep(k);
        without.ShowStep(k);
        QCOMPARE(Summary(with)->GetParagraphs(), Summary(without)->GetParagraphs());
    }
    CStepPainter painter(QApplication::font());
    painter.SetStep(steps.front());
    const QSize size = painter.Size();
    painter.SetReduction(r);
    QCOMPARE(painter.Size(), size);

    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        QSKIP("pdftotext (poppler-utils) is needed to read the report back");
    }
    CProblemReport reduced(QStringLiteral("plain.vlk"), QDate(2024, 5, 1), 4, steps);
    reduced.SetReduction(r);
    const CProblemReport report(QStringLiteral("plain.vlk"), QDate(2024, 5, 1), 4, steps);
    QCOMPARE(PdfText(reduced.ToPdf()), PdfText(report.ToPdf()));
}

// A greatest-total problem's tableau shows each pair's own profit beside its loss: in the cell's
// bottom strip, left of the cycle's path and below the framed value, clear of the outlines; not
// in a dummy's cell nor a forbidden one. The legend says what it is, for such a problem only.
void KindStepsTest::profitsBesideLosses() {
    ProblemKind kind = MakeKind(4, 5, ProblemSense::GreatestTotal);
    kind.forbidden[1][2] = true; // C2/P3
    FillPrices(5);
    const Reduction r = ReduceProblem(kind, PriceMatrix);
    PairingResult result;
    const std::vector<SolutionStep> steps = SolveReducedRecordingSteps(r, result);
    QVERIFY(steps.size() >= 2);
    const SolutionStep& step = steps.front();
    QVERIFY(step.hasShift);
    // Other profits of the same widths (x ^ 1 never crosses a power of ten): the pixels that
    // differ between the two pictures are the profits' own.
    Reduction other = r;
    for (int i = 0; i < r.size; ++i) {
        for (int j = 0; j < r.size; ++j) {
            other.given[i][j] ^= 1;
        }
    }
    const auto picture = [](const SolutionStep& shown, const Reduction& reduction,
                            CStepPainter& painter) {
        painter.SetStep(shown);
        painter.SetReduction(reduction);
        QImage image(painter.Size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        painter.Paint(p);
        return image;
    };
    CStepPainter painter(QApplication::font());
    CStepPainter otherPainter(QApplication::font());
    // How far the framed value reaches below the cell's middle: the frame's dark rule, in the
    // last step, which has no cycle over the frames.
    CStepPainter lastPainter(QApplication::font());
    const QImage last = picture(steps.back(), r, lastPainter);
    int valueBottom = -1;
    const int pairOfC1 = static_cast<int>(
        std::find(steps.back().allocation[0], steps.back().allocation[0] + r.size, 1) -
        steps.back().allocation[0]);
    const QPoint pairMiddle = lastPainter.CellMiddle(0, pairOfC1);
    for (int y = pairMiddle.y(); y <= lastPainter.CellRect(0, pairOfC1).bottom(); ++y) {
        const QColor c = last.pixelColor(pairMiddle.x(), y);
        if (c.red() < 60 && c.green() < 60 && c.blue() < 60) {
            valueBottom = y - pairMiddle.y();
        }
    }
    QVERIFY(valueBottom > 0);

    const QImage image = picture(step, r, painter);
    const QImage otherImage = picture(step, other, otherPainter);
    QCOMPARE(image.size(), otherImage.size());

    int inkOutside = 0;
    for (int i = 0; i < r.size; ++i) {
        for (int j = 0; j < r.size; ++j) {
            const QRect cell = painter.CellRect(i, j);
            const QPoint middle = painter.CellMiddle(i, j);
            int ink = 0;
            for (int y = cell.top(); y <= cell.bottom(); ++y) {
                for (int x = cell.left(); x <= cell.right(); ++x) {
                    if (image.pixel(x, y) == otherImage.pixel(x, y)) {
                        continue;
                    }
                    ++ink;
                    const bool clear = x < middle.x() - 2 && x > cell.left() + 4 &&
                                       y > middle.y() + valueBottom && y < cell.bottom() - 4;
                    inkOutside += clear ? 0 : 1;
                }
            }
            const bool shows = !IsDummyCell(r, i, j) && !IsForbiddenCell(r, i, j);
            QVERIFY2((ink > 0) == shows,
                     qPrintable(QStringLiteral("C%1/P%2").arg(i + 1).arg(j + 1)));
        }
    }
    QCOMPARE(inkOutside, 0);

    // The legend: the profit's mark for a greatest-total problem only.
    QVERIFY(CStepPainter::LegendHtml(r).startsWith(CStepPainter::LegendHtml()));
    QVERIFY(CStepPainter::LegendHtml(r).contains(QStringLiteral("{c}")));
    kind.sense = ProblemSense::LeastTotal;
    QCOMPARE(CStepPainter::LegendHtml(ReduceProblem(kind, PriceMatrix)),
             CStepPainter::LegendHtml());
    QCOMPARE(CStepPainter::LegendHtml(ReduceProblem(PlainKind(5), PriceMatrix)),
             CStepPainter::LegendHtml());
}

// All prices equal: every pairing is optimal. The steps window says so at its last step, and its
// button draws another pairing of the same total, and the first one again, without touching the
// prices.
void KindStepsTest::anotherOptimalPairing() {
    SaveNumber(QStringLiteral("3"));
    Command(ID_RANDOMIZE_PRICES);
    FillPriceMatrix(5);
    Command(ID_FIND_OPTIMAL);
    QVERIFY(View()->m_solved);
    Command(ID_SHOW_STEPS);
    CSolutionStepsDlg& dlg = *View()->m_pStepsDlg;
    QPushButton* button = OtherPairingButton(dlg);
    QVERIFY(button != nullptr);
    QVERIFY(button->isVisible());
    dlg.OnLast();
    const QStringList paragraphs = Summary(dlg)->GetParagraphs();
    QVERIFY2(paragraphs.last().startsWith(QStringLiteral("Other pairings reach the same total 15")),
             qPrintable(paragraphs.join(QLatin1Char('\n'))));
    QVERIFY(dlg.AllStepsText().endsWith(paragraphs.last() + QLatin1Char('\n')));

    const CSolutionDrawing::Pairs solved = CSolutionDrawing::SolvedPairs(3);
    QVERIFY(View()->m_otherPairs.has_value());
    const CSolutionDrawing::Pairs& other = *View()->m_otherPairs;
    int total = 0;
    bool differs = false;
    std::vector<bool> producerUsed(3, false);
    for (int i = 0; i < 3; ++i) {
        total += other.price[i];
        differs = differs || other.producerOf[i] != solved.producerOf[i];
        producerUsed[static_cast<size_t>(other.producerOf[i])] = true;
    }
    QCOMPARE(total, 15);
    QVERIFY(differs);
    QCOMPARE(producerUsed, std::vector<bool>(3, true));

    const auto drawing = [] {
        QImage image(View()->viewport()->size(), QImage::Format_RGB32);
        View()->viewport()->render(&image);
        return image;
    };
    const QImage first = drawing();
    QVERIFY(!View()->m_showingOther);
    button->click();
    QVERIFY(View()->m_showingOther);
    QVERIFY(drawing() != first);
    // Its mnemonic, Alt+O, is the only one of the window's commands with that key.
    QCOMPARE(button->shortcut(), QKeySequence(Qt::ALT | Qt::Key_O));
    for (const QAction* action : dlg.actions()) {
        QVERIFY(!action->shortcuts().contains(button->shortcut()));
    }
    button->click();
    QVERIFY(!View()->m_showingOther);
    QCOMPARE(drawing(), first);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            QCOMPARE(PriceMatrix[i][j], 5);
        }
    }
}

QTEST_MAIN(KindStepsTest)
#include "tst_kindsteps.moc"
