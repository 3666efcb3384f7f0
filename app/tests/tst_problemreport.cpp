#include "assignment.h"
#include "handoutchoice.h"
#include "platform/commandids.h"
#include "platform/printdialog.h"
#include "platform/winapp.h"
#include "problemreport.h"
#include "steppainter.h"
#include "steptext.h"
#include "testsupport.h"
#include "viewsupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextDocument>
#include <QtTest>

#include <cmath>
#include <set>

namespace {

// Runs a tool of poppler-utils and returns what it wrote; empty when it failed.
QByteArray RunTool(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return {};
    }
    return process.readAllStandardOutput();
}

enum class TextOrder {
    Lines,   // line by line across the page, as laid out: a table's row stays one line
    Reading, // in reading order: a block's wrapped lines stay together
};

// The text of each page of the PDF file, its white space made single spaces.
QStringList PageTexts(const QString& pdf, TextOrder order = TextOrder::Lines) {
    QStringList arguments{pdf, QStringLiteral("-")};
    if (order == TextOrder::Lines) {
        arguments.prepend(QStringLiteral("-layout"));
    }
    const QString text = QString::fromUtf8(RunTool(QStringLiteral("pdftotext"), arguments));
    QStringList pages = text.split(QLatin1Char('\f'));
    pages.removeLast(); // every page ends with a form feed
    for (QString& page : pages) {
        page = page.simplified();
    }
    return pages;
}

// A word of the PDF's text with its box, in points from the top-left corner of its page.
struct Word {
    int page;
    QString text;
    QRectF box;
};

struct PdfWords {
    QSizeF pageSize;
    std::vector<Word> words;
};

PdfWords WordsOf(const QString& pdf) {
    const QString html = QString::fromUtf8(
        RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    PdfWords result;
    int page = -1;
    static const QRegularExpression tag(
        QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">|<word xMin=\"([\\d.]+)\" "
                       "yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (const QRegularExpressionMatch& match : tag.globalMatch(html)) {
        if (!match.captured(1).isEmpty()) {
            ++page;
            result.pageSize = QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble());
            continue;
        }
        result.words.push_back(
            {page, match.captured(7),
             QRectF(QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()),
                    QPointF(match.captured(5).toDouble(), match.captured(6).toDouble()))});
    }
    return result;
}

// Every word lies inside the margins of 15 mm (42.5 points) of an A4 page, none cut at an edge.
void VerifyWordsInside(const PdfWords& words) {
    QCOMPARE(words.pageSize.toSize(), QSize(595, 842));
    const QRectF inside = QRectF(QPointF(0, 0), words.pageSize).adjusted(42, 42, -42, -42);
    for (const Word& word : words.words) {
        QVERIFY2(inside.contains(word.box),
                 qPrintable(QStringLiteral("\"%1\" on page %2 at %3, %4 - %5, %6")
                                .arg(word.text)
                                .arg(word.page + 1)
                                .arg(word.box.left())
                                .arg(word.box.top())
                                .arg(word.box.right())
                                .arg(word.box.bottom())));
    }
}

bool WriteFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QString Sentence(const SolutionStep& step) {
    return QString::fromStdString(DescribeStep(step)).simplified();
}

} // namespace

// The report of a problem as a PDF file, read back with poppler's tools as a reader would see
// it; and the commands Print... and Export as PDF... in the running program.
class ProblemReportTest : public ProgramTest {
    Q_OBJECT

public:
    ProblemReportTest() : ProgramTest(Start::Itself) {}

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void workedExample();
    void unsolvedProblem();
    void largeProblemKeepsEveryStepWhole();
    void drawingShowsThePairLines();
    void stepsAsTheStepsWindowShowsThem();
    void handouts_data();
    void handouts();
    void largeWorksheet();

    void exportCommand_data();
    void exportCommand();
    void exportRemembersTheHandout();
    void printCommand_data();
    void printCommand();

private:
    QString FilePath(const QString& name) const { return m_files->filePath(name); }
    QString Render(const CProblemReport& report, const QString& name) const;
    QStringList FolderListing() const { return ::FolderListing(*m_files); }

    std::unique_ptr<QTemporaryDir> m_files;
};

void ProblemReportTest::initTestCase() {
    ProgramTest::initTestCase();
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) {
        QSKIP("pdftotext and pdftoppm (poppler-utils) are needed to read the PDF back");
    }
}

void ProblemReportTest::init() {
    QVERIFY(StartTest());
    m_files = std::make_unique<QTemporaryDir>();
    QVERIFY(m_files->isValid());
}

void ProblemReportTest::cleanup() {
    EndTest();
    m_files.reset();
}

QString ProblemReportTest::Render(const CProblemReport& report, const QString& name) const {
    const QString path = FilePath(name);
    const QByteArray pdf = report.ToPdf();
    if (!pdf.startsWith("%PDF-") || !WriteFile(path, pdf)) {
        return {};
    }
    return path;
}

// Page 1: the title with the file's name and the date, the prices with the producers as rows,
// the pairs and the total. Page 2: the four steps, two side by side, each with its total, its
// line and its cycle.
void ProblemReportTest::workedExample() {
    SetWorkedExamplePrices();
    SolveAssignment(3);
    const QDate date(2026, 12, 15);
    const QString pdf = Render(
        CProblemReport(QStringLiteral("exercise.vlk"), date, 3, RecordStepsKeepingTableau(3)),
        QStringLiteral("exercise.pdf"));
    QVERIFY(!pdf.isEmpty());
    const QStringList pages = PageTexts(pdf);
    QCOMPARE(pages.size(), qsizetype(2));

    const QString& first = pages[0];
    for (const QString& expected :
         {QStringLiteral("Appointments problem"), QStringLiteral("exercise.vlk"),
          QLocale().toString(date, QLocale::LongFormat),
          // Producer j's row lists the prices of customers 1..3.
          QStringLiteral("C1 C2 C3"), QStringLiteral("P1 2 5 3"), QStringLiteral("P2 5 8 8"),
          QStringLiteral("P3 6 6 8"),
          // The pairs, each with its price, and the total.
          QStringLiteral("C1 \u2013 P2: 5"), QStringLiteral("C2 \u2013 P3: 6"),
          QStringLiteral("C3 \u2013 P1: 3"), QStringLiteral("Total: 14"),
          QStringLiteral("Page 1 of 2")}) {
        QVERIFY2(first.contains(expected), qPrintable(expected + QStringLiteral(" in ") + first));
    }
    QVERIFY(!first.contains(QStringLiteral("Step 1")));

    const QString& second = pages[1];
    const QString secondRead = PageTexts(pdf, TextOrder::Reading).value(1);
    QCOMPARE(WORKED_EXAMPLE_STEPS.size(), size_t(4));
    qsizetype at = 0;
    for (int k = 0; k < 4; ++k) {
        const WorkedExampleStep& step = WORKED_EXAMPLE_STEPS[size_t(k)];
        const QString head = QStringLiteral("Step %1 of 4 Total: %2").arg(k + 1).arg(step.total);
        const qsizetype found = second.indexOf(head, at);
        QVERIFY2(found >= at, qPrintable(head + QStringLiteral(" in ") + second));
        at = found;
        const QString sentence = QString::fromStdString(step.sentence).simplified();
        QVERIFY2(secondRead.contains(sentence),
                 qPrintable(sentence + QStringLiteral(" in ") + secondRead));
    }
    QVERIFY(
        secondRead.contains(QStringLiteral("Cycle: C2/P3 +, C2/P2 \u2212, C3/P2 +, C3/P3 \u2212")));
    QVERIFY(second.contains(QStringLiteral("Page 2 of 2")));
}

// Without a solution: the title and the prices on one page, and the sentence that says so.
void ProblemReportTest::unsolvedProblem() {
    SetWorkedExamplePrices();
    const QString pdf = Render(CProblemReport(QStringLiteral("Untitled"), QDate(2026, 1, 2), 3, {}),
                               QStringLiteral("unsolved.pdf"));
    QVERIFY(!pdf.isEmpty());
    const QStringList pages = PageTexts(pdf);
    QCOMPARE(pages.size(), qsizetype(1));
    QVERIFY(pages[0].contains(QStringLiteral("P1 2 5 3 P2 5 8 8 P3 6 6 8")));
    QVERIFY(pages[0].contains(QStringLiteral("No solution has been found yet")));
    QVERIFY(!pages[0].contains(QStringLiteral("Total")));
    QVERIFY(!pages[0].contains(QStringLiteral("Step")));
    QVERIFY(pages[0].contains(QStringLiteral("Page 1 of 1")));
}

// A 20 x 20 problem: the problem and its solution on the first page, two steps on each page after
// it, every step's line whole on its step's page, and no word beyond the margins.
void ProblemReportTest::largeProblemKeepsEveryStepWhole() {
    FillRandomPrices(20);
    const std::vector<SolutionStep> steps = RecordStepsKeepingTableau(MAX_SIZE);
    QVERIFY(steps.size() > 10);
    SolveAssignment(MAX_SIZE);
    const QString pdf = Render(CProblemReport(QStringLiteral("large.vlk"), QDate(2026, 12, 15),
                                              MAX_SIZE, RecordStepsKeepingTableau(MAX_SIZE)),
                               QStringLiteral("large.pdf"));
    QVERIFY(!pdf.isEmpty());
    const QStringList pages = PageTexts(pdf);
    const QStringList pagesRead = PageTexts(pdf, TextOrder::Reading);
    const int count = int(steps.size());
    const int pageCount = 1 + (count + 1) / 2;
    QCOMPARE(pages.size(), qsizetype(pageCount));
    QVERIFY(pages[0].contains(QStringLiteral("Total: %1").arg(steps.back().total)));
    for (int k = 0; k < count; ++k) {
        const int p = 1 + k / 2;
        const QString& page = pages[p];
        const QString where = QStringLiteral("step %1").arg(k + 1);
        QVERIFY2(page.contains(QStringLiteral("Step %1 of %2 Total: %3")
                                   .arg(k + 1)
                                   .arg(count)
                                   .arg(steps[size_t(k)].total)),
                 qPrintable(where));
        QVERIFY2(pagesRead.value(p).contains(Sentence(steps[size_t(k)])),
                 qPrintable(where + ": " + pagesRead.value(p)));
        QVERIFY2(page.contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(pageCount)),
                 qPrintable(where));
    }

    const PdfWords words = WordsOf(pdf);
    QVERIFY(words.words.size() > size_t(count) * 400);
    VerifyWordsInside(words);

    // The drawing's customer labels stand beside their pictures: each label is narrower than
    // the room between its picture and the next, half the distance from one label to the next
    // (a picture is half the pitch wide), less a unit of the drawing's 64 to the pitch.
    std::vector<QRectF> labels;
    for (int k = 1; k <= MAX_SIZE; ++k) {
        const auto label = std::find_if(words.words.begin(), words.words.end(), [k](const Word& w) {
            return w.page == 0 && w.text == QStringLiteral("C%1").arg(k) && w.box.top() > 300;
        });
        QVERIFY2(label != words.words.end(), qPrintable(QStringLiteral("C%1").arg(k)));
        labels.push_back(label->box);
    }
    for (size_t k = 0; k + 1 < labels.size(); ++k) {
        const qreal pitch = labels[k + 1].left() - labels[k].left();
        QVERIFY2(labels[k].width() <= pitch * 31 / 64,
                 qPrintable(QStringLiteral("C%1 is %2 wide, the room %3")
                                .arg(k + 1)
                                .arg(labels[k].width())
                                .arg(pitch * 31 / 64)));
    }
}

// A step on paper is the picture of the steps window: u in the column heads under the
// customers' names and v in the row heads under the producers' names, each cell in the fill the
// window gives it (pair, other basic cell, free cell, positive evaluation), and the window's
// legend. Read back from the PDF for the first step of the worked example: the words' places from
// pdftotext and the fills from the page rendered by pdftoppm.
void ProblemReportTest::stepsAsTheStepsWindowShowsThem() {
    SetWorkedExamplePrices();
    SolveAssignment(3);
    const std::vector<SolutionStep> steps = RecordStepsKeepingTableau(3);
    const QString pdf =
        Render(CProblemReport(QStringLiteral("exercise.vlk"), QDate(2026, 12, 15), 3, steps),
               QStringLiteral("exercise.pdf"));
    QVERIFY(!pdf.isEmpty());
    const PdfWords words = WordsOf(pdf);
    // The heads of step k's tableau on page 2: the topmost of each name below the step's heading
    // "Step k of 4" and within its column, as small tableaux stand two side by side.
    QRectF headings[2];
    for (size_t w = 0; w + 1 < words.words.size(); ++w) {
        const Word& word = words.words[w];
        const Word& next = words.words[w + 1];
        for (int k = 0; k < 2; ++k) {
            if (word.page == 1 && word.text == QStringLiteral("Step") &&
                next.text == QString::number(k + 1) && headings[k].isNull()) {
                headings[k] = word.box;
            }
        }
    }
    QVERIFY(!headings[0].isNull() && !headings[1].isNull());
    const auto headsOf = [&](int step, QRectF(&customers)[3], QRectF(&producers)[3]) {
        const QRectF& heading = headings[step];
        const QRectF& other = headings[1 - step];
        // The column of the step: up to the other step's heading where it stands to the right.
        const qreal right = other.left() > heading.right() && other.top() < heading.bottom() + 200
                                ? other.left()
                                : words.pageSize.width();
        const auto topmost = [&](const QString& text) {
            QRectF found;
            for (const Word& word : words.words) {
                if (word.page == 1 && word.text == text && word.box.top() > heading.bottom() &&
                    word.box.left() >= heading.left() - 2 && word.box.right() <= right &&
                    (found.isNull() || word.box.top() < found.top())) {
                    found = word.box;
                }
            }
            return found;
        };
        for (int k = 0; k < 3; ++k) {
            customers[k] = topmost(QStringLiteral("C%1").arg(k + 1));
            producers[k] = topmost(QStringLiteral("P%1").arg(k + 1));
        }
    };
    QRectF customers[3];
    QRectF producers[3];
    QRectF nextCustomers[3];
    QRectF nextProducers[3];
    headsOf(0, customers, producers);
    headsOf(1, nextCustomers, nextProducers);
    for (int k = 0; k < 3; ++k) {
        QVERIFY(!customers[k].isNull() && !producers[k].isNull());
        QVERIFY(!nextCustomers[k].isNull() && !nextProducers[k].isNull());
    }
    const qreal columnPitch = customers[1].center().x() - customers[0].center().x();
    // The staircase start's tableau is as large as the next step's, though text stands above it.
    const qreal nextPitch = nextCustomers[1].center().x() - nextCustomers[0].center().x();
    QVERIFY2(std::abs(nextPitch - columnPitch) < 0.5,
             qPrintable(QStringLiteral("%1, then %2").arg(columnPitch).arg(nextPitch)));
    const qreal rowPitch = producers[1].center().y() - producers[0].center().y();
    QVERIFY(columnPitch > 0 && rowPitch > 0);
    const qreal headsBottom = producers[0].top() - rowPitch / 4;
    const qreal cellsLeft = customers[0].center().x() - columnPitch / 2;

    // u and v: one for each customer and each producer, in the head of its column or row.
    const QRectF tableau(
        QPointF(producers[0].left() - 4, customers[0].top() - 4),
        QPointF(customers[2].center().x() + columnPitch / 2, producers[2].top() + rowPitch));
    std::set<int> uColumns;
    std::set<int> vRows;
    for (const Word& word : words.words) {
        const QPointF at = word.box.center();
        if (word.page != 1 || !tableau.contains(at)) {
            continue;
        }
        const QString where = QStringLiteral("%1 at %2, %3").arg(word.text).arg(at.x()).arg(at.y());
        if (word.text.startsWith(QLatin1Char('u'))) {
            QVERIFY2(at.y() > customers[0].bottom() && at.y() < headsBottom, qPrintable(where));
            uColumns.insert(qRound((at.x() - customers[0].center().x()) / columnPitch));
        } else if (word.text.startsWith(QLatin1Char('v'))) {
            QVERIFY2(at.x() < cellsLeft, qPrintable(where));
            const int row = static_cast<int>(std::floor((at.y() - producers[0].top()) / rowPitch));
            QVERIFY2(row >= 0 && row < 3, qPrintable(where));
            QVERIFY2(at.y() > producers[row].bottom(), qPrintable(where)); // under its name
            vRows.insert(row);
        }
    }
    QCOMPARE(uColumns, (std::set<int>{0, 1, 2}));
    QCOMPARE(vRows, (std::set<int>{0, 1, 2}));

    // The fills, in the lower left of each cell, clear of its numbers, the cycle and the marks.
    const int dpi = 144;
    const QString prefix = FilePath(QStringLiteral("steps"));
    RunTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QStringLiteral("2"),
             QStringLiteral("-l"), QStringLiteral("2"), QStringLiteral("-singlefile"),
             QStringLiteral("-png"), pdf, prefix});
    const QImage image(prefix + QStringLiteral(".png"));
    QVERIFY(!image.isNull());
    const SolutionStep& step = steps[0];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const QColor fill = step.allocation[i][j] == 1             ? CStepPainter::kPairFill
                                : step.basic[i][j] == 1                ? CStepPainter::kBasicFill
                                : step.potentials.evaluation[i][j] > 0 ? CStepPainter::kPositiveFill
                                                                       : CStepPainter::kFreeFill;
            // A row head holds the producer's name above its v, the two in the middle of the row.
            const qreal rowTop = producers[j].top() - (rowPitch - 2 * producers[j].height()) / 2;
            const QPointF at(customers[i].center().x() - columnPitch * 0.38,
                             rowTop + rowPitch * 0.8);
            const QRgb shown = image.pixel((at * dpi / 72).toPoint());
            QVERIFY2(QColor(shown) == fill,
                     qPrintable(QStringLiteral("C%1/P%2: %3, not %4")
                                    .arg(i + 1)
                                    .arg(j + 1)
                                    .arg(QColor(shown).name(), fill.name())));
        }
    }

    // The window's legend, word for word.
    QTextDocument legend;
    legend.setHtml(CStepPainter::LegendHtml());
    const QString legendText = legend.toPlainText().replace(QChar::Nbsp, QLatin1Char(' '));
    QVERIFY2(PageTexts(pdf).value(1).contains(legendText.simplified()),
             qPrintable(legendText.simplified()));
}

void ProblemReportTest::handouts_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("blankSteps");
    QTest::addColumn<int>("firstStep");
    QTest::addColumn<int>("lastStep");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    const auto kind = [](ReportHandout::Kind k) { return int(k); };
    QTest::newRow("worksheet of the start and three steps")
        << kind(ReportHandout::Kind::Worksheet) << 3 << 1 << 0
        << QStringList{"Appointments problem",
                       "P1 2 5 3",
                       "Tableaux to",
                       "Step 1: the staircase start",
                       "Step 2",
                       "Step 3",
                       "Step 4"}
        << QStringList{"Total", "Solution", "Step 5", "C1 \u2013 P2", "Cycle", "enters"};
    QTest::newRow("worksheet of the start alone")
        << kind(ReportHandout::Kind::Worksheet) << 0 << 1 << 0
        << QStringList{"Step 1: the staircase start"} << QStringList{"Step 2", "Total"};
    QTest::newRow("answer") << kind(ReportHandout::Kind::Answer) << 3 << 1 << 0
                            << QStringList{"P1 2 5 3", "Solution", "C1 \u2013 P2: 5", "Total: 14"}
                            << QStringList{"Steps of the method", "Step 1", "Cycle", "Tableaux"};
    QTest::newRow("full, steps 2 to 3")
        << kind(ReportHandout::Kind::Full) << 3 << 2 << 3
        << QStringList{"Total: 14", "Steps of the method", "Step 2 of 4", "Step 3 of 4"}
        << QStringList{"Step 1 of 4", "Step 4 of 4"};
    QTest::newRow("full, from step 4 to beyond the last")
        << kind(ReportHandout::Kind::Full) << 3 << 4 << 9 << QStringList{"Step 4 of 4"}
        << QStringList{"Step 1 of 4", "Step 3 of 4"};
}

// The worked example's handouts hold what the teacher chose and nothing of the rest.
void ProblemReportTest::handouts() {
    QFETCH(int, kind);
    QFETCH(int, blankSteps);
    QFETCH(int, firstStep);
    QFETCH(int, lastStep);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    SetWorkedExamplePrices();
    SolveAssignment(3);
    CProblemReport report(QStringLiteral("exercise.vlk"), QDate(2026, 12, 15), 3,
                          RecordStepsKeepingTableau(3));
    report.SetHandout({ReportHandout::Kind(kind), blankSteps, firstStep, lastStep});
    const QString pdf = Render(report, QStringLiteral("handout.pdf"));
    QVERIFY(!pdf.isEmpty());
    const QString text = PageTexts(pdf).join(QLatin1Char(' '));
    for (const QString& expected : present) {
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" in ") + text));
    }
    for (const QString& unexpected : absent) {
        QVERIFY2(!text.contains(unexpected),
                 qPrintable(unexpected + QStringLiteral(" in ") + text));
    }
    VerifyWordsInside(WordsOf(pdf));
}

// A 20 x 20 worksheet: blank tableaux two to a page, each with its heads' names and no number
// in it, every word inside the margins.
void ProblemReportTest::largeWorksheet() {
    FillRandomPrices(20);
    CProblemReport report(QStringLiteral("large.vlk"), QDate(2026, 12, 15), MAX_SIZE, {});
    report.SetHandout({ReportHandout::Kind::Worksheet, 5, 1, 0});
    const QString pdf = Render(report, QStringLiteral("worksheet.pdf"));
    QVERIFY(!pdf.isEmpty());
    const QStringList pages = PageTexts(pdf);
    // The prices, then six tableaux two to a page.
    QVERIFY2(pages.size() <= 4, qPrintable(QString::number(pages.size())));
    const PdfWords words = WordsOf(pdf);
    VerifyWordsInside(words);
    // After the prices' page, the words are the heads' names, the steps' heads and the feet.
    static const QRegularExpression allowed(QStringLiteral(
        "^(C\\d+|P\\d+|C|P|Step|\\d+|\\d+:|the|staircase|start|large\\.vlk|Page|of)$"));
    for (const Word& word : words.words) {
        if (word.page > 0) {
            QVERIFY2(allowed.match(word.text).hasMatch(), qPrintable(word.text));
        }
    }
    for (int k = 1; k <= 6; ++k) {
        QVERIFY(pages.join(QLatin1Char(' ')).contains(QStringLiteral("Step %1").arg(k)));
    }
}

// The first page as an image: the line of each chosen pair runs from its producer's picture down
// to its customer's, and no line where no pair is. The drawing is found by its row of producer
// labels.
void ProblemReportTest::drawingShowsThePairLines() {
    SetWorkedExamplePrices();
    SolveAssignment(3);
    const QString pdf = Render(CProblemReport(QStringLiteral("exercise.vlk"), QDate(2026, 12, 15),
                                              3, RecordStepsKeepingTableau(3)),
                               QStringLiteral("drawing.pdf"));
    QVERIFY(!pdf.isEmpty());

    // The labels P1, P2 and P3 that stand in one row are the drawing's (the prices table has
    // them in a column); P1 starts at x = 52 and P2 at x = 116 pixels of the drawing.
    const PdfWords words = WordsOf(pdf);
    QRectF labels[3];
    for (const Word& word : words.words) {
        for (int k = 0; k < 3; ++k) {
            if (word.page == 0 && word.text == QStringLiteral("P%1").arg(k + 1)) {
                for (const Word& other : words.words) {
                    if (other.page == 0 &&
                        other.text == QStringLiteral("P%1").arg((k + 1) % 3 + 1) &&
                        qAbs(other.box.top() - word.box.top()) < 1) {
                        labels[k] = word.box;
                    }
                }
            }
        }
    }
    QVERIFY(!labels[0].isNull() && !labels[1].isNull() && !labels[2].isNull());
    const qreal pointsPerPixel = (labels[1].left() - labels[0].left()) / 64;
    QVERIFY(pointsPerPixel > 0.3 && pointsPerPixel <= 1.01);
    const QPointF origin(labels[0].left() - 52 * pointsPerPixel,
                         labels[0].top() - 30 * pointsPerPixel);

    const int dpi = 144;
    const QString prefix = FilePath(QStringLiteral("page"));
    RunTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QStringLiteral("1"),
             QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
             QStringLiteral("-png"), pdf, prefix});
    const QImage image(prefix + QStringLiteral(".png"));
    QVERIFY(!image.isNull());
    QCOMPARE(image.width(), qRound(words.pageSize.width() * dpi / 72));

    // Whether a dark pixel lies within 3 image pixels of the drawing's point (x, y).
    const auto darkNear = [&](qreal x, qreal y) {
        const QPointF at = (origin + QPointF(x, y) * pointsPerPixel) * dpi / 72;
        for (int dy = -3; dy <= 3; ++dy) {
            for (int dx = -3; dx <= 3; ++dx) {
                const QPoint p = at.toPoint() + QPoint(dx, dy);
                if (image.valid(p) && qGray(image.pixel(p)) < 110) {
                    return true;
                }
            }
        }
        return false;
    };
    // Customer i with producer j: a line from (36 + 64j, 65) to (36 + 64i, 197).
    const int pairs[3][2] = {{0, 1}, {1, 2}, {2, 0}};
    for (const auto& pair : pairs) {
        const qreal fromX = 36 + 64 * pair[1];
        const qreal toX = 36 + 64 * pair[0];
        for (const qreal t : {0.25, 0.5, 0.75}) {
            QVERIFY2(
                darkNear(fromX + (toX - fromX) * t, 65 + 132 * t),
                qPrintable(
                    QStringLiteral("C%1 with P%2 at %3").arg(pair[0] + 1).arg(pair[1] + 1).arg(t)));
        }
    }
    // Halfway down under P1 and under P3 no line passes.
    QVERIFY(!darkNear(36, 131));
    QVERIFY(!darkNear(164, 131));
}

void ProblemReportTest::exportCommand_data() {
    QTest::addColumn<QString>("answer");   // the name given in the file dialog; empty: cancelled
    QTest::addColumn<QString>("written");  // the file that must exist afterwards; empty: none
    QTest::addColumn<QString>("obstacle"); // "folder" or "file": made before the export
    QTest::newRow("a name without .pdf") << "handout"
                                         << "handout.pdf"
                                         << "";
    QTest::newRow("a name with .PDF") << "Handout.PDF"
                                      << "Handout.PDF"
                                      << "";
    QTest::newRow("cancelled") << ""
                               << ""
                               << "";
    QTest::newRow("a folder in the way") << "handout.pdf"
                                         << ""
                                         << "folder";
    QTest::newRow("a folder where no file can be made") << "blocked/handout.pdf"
                                                        << ""
                                                        << "file";
}

// Export as PDF... writes the report of the problem on the screen, named after the document,
// and adds .pdf to a name without it. A failed export says where and why and leaves the folder
// as it was: no half-written file and no temporary one.
void ProblemReportTest::exportCommand() {
    QFETCH(QString, answer);
    QFETCH(QString, written);
    QFETCH(QString, obstacle);
    QVERIFY(StartProgram());
    SaveNumber(QStringLiteral("3"));
    QVERIFY(!IsEnabled(ID_FILE_EXPORT_PDF));
    Command(ID_SHOW_HIDE_MATRIX);
    SetWorkedExamplePrices();
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            PriceField(i, j)->setText(QString::number(PriceMatrix[i][j]));
        }
    }
    Command(ID_READ_MATRIX);
    Command(ID_SHOW_HIDE_MATRIX);
    Command(ID_FIND_OPTIMAL);

    if (obstacle == QLatin1String("folder")) {
        QVERIFY(QDir(m_files->path()).mkdir(answer));
    } else if (obstacle == QLatin1String("file")) {
        QVERIFY(WriteFile(FilePath(answer.section(QLatin1Char('/'), 0, 0)), "not a folder\n"));
    }
    const QStringList listing = FolderListing();

    FileDialogAnswer files;
    files.m_saveName = answer.isEmpty() ? QString() : FilePath(answer);
    MessageBoxAnswers answers;
    QVERIFY(IsEnabled(ID_FILE_EXPORT_PDF));
    Command(ID_FILE_EXPORT_PDF);
    QCOMPARE(files.m_asked, 1);

    if (written.isEmpty()) {
        QCOMPARE(FolderListing(), listing);
        QCOMPARE(answers.Requests().size(), size_t(obstacle.isEmpty() ? 0 : 1));
        if (!obstacle.isEmpty()) {
            const QStringList message = answers.Requests()[0].text.split(QLatin1Char('\n'));
            QCOMPARE(message.size(), qsizetype(3));
            QCOMPARE(message[0], FilePath(answer));
            QCOMPARE(message[1], QStringLiteral("Failed to export the report."));
            QVERIFY2(!message[2].isEmpty(), qPrintable(message.join(QLatin1Char('|'))));
        }
        return;
    }
    QCOMPARE(answers.Requests().size(), size_t(0));
    QCOMPARE(FolderListing(), QStringList{FilePath(written)});
    const QStringList pages = PageTexts(FilePath(written));
    QCOMPARE(pages.size(), qsizetype(2));
    QVERIFY(pages[0].contains(QStringLiteral("Untitled")));
    QVERIFY(pages[0].contains(QStringLiteral("C3 \u2013 P1: 3 Total: 14")));
}

// Export as PDF... makes the handout last chosen in its dialog, kept in the program's settings,
// and keeps the choice for the next time.
void ProblemReportTest::exportRemembersTheHandout() {
    QVERIFY(StartProgram());
    SaveNumber(QStringLiteral("3"));
    Command(ID_SHOW_HIDE_MATRIX);
    SetWorkedExamplePrices();
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            PriceField(i, j)->setText(QString::number(PriceMatrix[i][j]));
        }
    }
    Command(ID_READ_MATRIX);
    Command(ID_SHOW_HIDE_MATRIX);
    Command(ID_FIND_OPTIMAL);
    AfxGetApp()->WriteProfileInt(QStringLiteral("Handout"), QStringLiteral("Kind"),
                                 int(ReportHandout::Kind::Answer));
    FileDialogAnswer files;
    files.m_saveName = FilePath(QStringLiteral("answer.pdf"));
    MessageBoxAnswers answers;
    Command(ID_FILE_EXPORT_PDF);
    QCOMPARE(files.m_asked, 1);
    const QString text = PageTexts(FilePath(QStringLiteral("answer.pdf"))).join(QLatin1Char(' '));
    QVERIFY2(text.contains(QStringLiteral("Total: 14")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("Step")), qPrintable(text));
    QCOMPARE(CHandoutChoice::Load().kind, ReportHandout::Kind::Answer);
    AfxGetApp()->WriteProfileInt(QStringLiteral("Handout"), QStringLiteral("Kind"),
                                 int(ReportHandout::Kind::Full));
}

void ProblemReportTest::printCommand_data() {
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("blocked"); // the printer's file cannot be made
    QTest::newRow("printed") << true << false;
    QTest::newRow("cancelled in the print dialog") << false << false;
    QTest::newRow("a printer that cannot print") << true << true;
}

// Ctrl+P prints the report on the printer the print dialog sets up, here a PDF file; cancelled,
// nothing is printed; a printer that fails is reported. Unsolved, the report says so.
void ProblemReportTest::printCommand() {
    QFETCH(bool, accepted);
    QFETCH(bool, blocked);
    QVERIFY(StartProgram());
    QVERIFY(!IsEnabled(ID_FILE_PRINT));
    SaveNumber(QStringLiteral("4"));
    QVERIFY(!IsEnabled(ID_FILE_PRINT));
    {
        MessageBoxAnswers answers;
        Command(ID_RANDOMIZE_PRICES);
    }
    QVERIFY(IsEnabled(ID_FILE_PRINT));

    if (blocked) {
        QVERIFY(WriteFile(FilePath(QStringLiteral("blocked")), "not a folder\n"));
    }
    const QString output =
        FilePath(blocked ? QStringLiteral("blocked/printed.pdf") : QStringLiteral("printed.pdf"));
    int asked = 0;
    const PrintDialogHook previous = SetPrintDialogHook([&](QPrinter& printer) {
        ++asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(output);
        return accepted;
    });
    MessageBoxAnswers answers;
    View()->setFocus();
    QTest::keyClick(View(), Qt::Key_P, Qt::ControlModifier);
    SetPrintDialogHook(previous);

    QCOMPARE(asked, 1);
    QCOMPARE(answers.Requests().size(), size_t(blocked ? 1 : 0));
    if (blocked) {
        QCOMPARE(answers.Requests()[0].text, QStringLiteral("Failed to print the report."));
    }
    QCOMPARE(QFile::exists(output), accepted && !blocked);
    if (accepted && !blocked) {
        const QStringList pages = PageTexts(output);
        QCOMPARE(pages.size(), qsizetype(1));
        QVERIFY(pages[0].contains(QStringLiteral("No solution has been found yet")));
        QVERIFY(pages[0].contains(QStringLiteral("C1 C2 C3 C4")));
    }
}

QTEST_MAIN(ProblemReportTest)
#include "tst_problemreport.moc"
