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
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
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
    // "M" stands alone in the tableau only where a pair is forbidden.
    QCOMPARE(text.contains(QStringLiteral(" M ")), forbid);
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
