#include "mainframe.h"
#include "rulecount.h"
#include "solutionstepsdlg.h"
#include "steppainter.h"
#include "stepsummary.h"
#include "steptableau.h"
#include "steptext.h"
#include "testsupport.h"
#include "velkapp.h"

#include <QClipboard>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QtTest>

#include <cstdlib>
#include <map>
#include <tuple>

namespace {

bool NearColor(QRgb pixel, const QColor& expected) {
    const QColor got(pixel);
    return std::abs(got.red() - expected.red()) <= 8 &&
           std::abs(got.green() - expected.green()) <= 8 &&
           std::abs(got.blue() - expected.blue()) <= 8;
}

// The tableau has no meta-object of its own, so it is told apart from other widgets by its type.
std::vector<CStepTableau*> TableausOf(const QWidget& window) {
    std::vector<CStepTableau*> found;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (auto* tableau = dynamic_cast<CStepTableau*>(widget)) {
            found.push_back(tableau);
        }
    }
    return found;
}

CStepTableau* TableauOf(const QWidget& window) {
    const auto found = TableausOf(window);
    return found.size() == 1 ? found.front() : nullptr;
}

QString ColorText(QRgb pixel) {
    return QColor(pixel).name();
}

} // namespace

// The window "Solution steps" on the worked example, owned by the main window as the program
// makes it.
class SolutionStepsTest : public ProgramTest {
    Q_OBJECT

public:
    SolutionStepsTest() : ProgramTest(Start::Itself) {}

private slots:
    void init();
    void cleanup();

    void opensAtFirstStep();
    void placedBesideMainWindowOnScreen_data();
    void placedBesideMainWindowOnScreen();
    void navigation_data();
    void navigation();
    void copiedText_data();
    void copiedText();
    void drawing_data();
    void copiedAllSteps();
    void drawing();
    void zoomAndFit();
    void closesAndOpensAgain_data();
    void closesAndOpensAgain();
    void newStepsShownAtOnce();
    void summaryHoldsItsWrappedText();
    void largeProblemScrollsUnderItsHeads();
    void scrollBarsLookAsAnyOther();
    void largeProblemPaintsAtEveryZoom();
    void widgetPaintsAsThePainter();
    void basicZeroStandsApartFromFreeZero();
    void everyRuleAtSmallZooms_data();
    void everyRuleAtSmallZooms();

private:
    QPushButton* Button(const QString& text) const;
    QString StepLabel() const;
    QString Summary() const;
    CStepSummary* SummaryWidget() const;
    QWidget* KeyTarget() const;
    CStepTableau* Tableau() const { return TableauOf(*m_dlg); }

    QPointer<CSolutionStepsDlg> m_dlg;
    std::vector<SolutionStep> m_steps;
};

void SolutionStepsTest::init() {
    // The program without its main window active: the steps window is made active instead.
    QVERIFY(StartTest());
    QVERIFY(theApp.InitInstance());
    SetWorkedExamplePrices();
    m_steps = RecordStepsKeepingTableau(3);
    QCOMPARE(m_steps.size(), size_t(4));
    m_dlg = new CSolutionStepsDlg(m_steps, AfxGetMainWnd());
    m_dlg->show();
    m_dlg->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_dlg));
}

void SolutionStepsTest::cleanup() {
    delete m_dlg;
    EndTest();
}

QPushButton* SolutionStepsTest::Button(const QString& text) const {
    for (QPushButton* button : m_dlg->findChildren<QPushButton*>()) {
        if (button->text() == text) {
            return button;
        }
    }
    return nullptr;
}

// Where the window system delivers keys: the focus widget, or the active window when the focus
// widget has been disabled.
QWidget* SolutionStepsTest::KeyTarget() const {
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? focus : QApplication::activeWindow();
}

QString SolutionStepsTest::StepLabel() const {
    for (const QLabel* label : m_dlg->findChildren<QLabel*>()) {
        if (label->text().startsWith(QLatin1String("Step "))) {
            return label->text();
        }
    }
    return {};
}

// The paragraphs above the tableau, one per line.
QString SolutionStepsTest::Summary() const {
    const CStepSummary* summary = SummaryWidget();
    return summary != nullptr ? summary->GetParagraphs().join(QLatin1Char('\n')) : QString();
}

CStepSummary* SolutionStepsTest::SummaryWidget() const {
    for (QWidget* widget : m_dlg->findChildren<QWidget*>()) {
        if (auto* summary = dynamic_cast<CStepSummary*>(widget)) {
            return summary;
        }
    }
    return nullptr;
}

void SolutionStepsTest::opensAtFirstStep() {
    QCOMPARE(m_dlg->windowTitle(), QStringLiteral("Solution steps"));
    QVERIFY(m_dlg->isVisible());
    QCOMPARE(m_dlg->parentWidget(), AfxGetMainWnd());
    QVERIFY(m_dlg->isWindow());

    QCOMPARE(m_dlg->GetStepIndex(), 0);
    QCOMPARE(StepLabel(), QStringLiteral("Step 1 of 4"));
    // Step 0 explains the staircase start before saying what happens.
    QCOMPARE(Summary(),
             QStringLiteral("Total: 18\n") + QString::fromStdString(DescribeStart(m_steps[0])) +
                 QStringLiteral("\nCell C2/P3 enters with evaluation 2; θ = 1; C3/P3 leaves; "
                                "total 18 → 16"));
    QCOMPARE(Tableau()->GetStep().total, 18);
}

void SolutionStepsTest::placedBesideMainWindowOnScreen_data() {
    QTest::addColumn<QRect>("mainWindow"); // outer rectangle
    QTest::addColumn<bool>("roomBeside");
    QTest::newRow("room to the right") << QRect(0, 0, 200, 400) << true;
    QTest::newRow("main window at the right edge") << QRect(440, 100, 360, 400) << false;
}

void SolutionStepsTest::placedBesideMainWindowOnScreen() {
    QFETCH(QRect, mainWindow);
    QFETCH(bool, roomBeside);
    delete m_dlg;
    AfxGetMainWnd()->MoveWindow(mainWindow.x(), mainWindow.y(), mainWindow.width(),
                                mainWindow.height());
    QTRY_COMPARE(AfxGetMainWnd()->frameGeometry(), mainWindow);
    m_dlg = new CSolutionStepsDlg(m_steps, AfxGetMainWnd());
    m_dlg->show();

    const QRect placed = m_dlg->frameGeometry();
    const QRect screen = m_dlg->screen()->availableGeometry();
    QVERIFY(screen.contains(placed));
    QVERIFY(!placed.intersects(mainWindow));
    if (roomBeside) {
        QCOMPARE(placed.top(), mainWindow.top());
        QCOMPARE(placed.left(), mainWindow.right() + 1);
        // With room for the window it wants, the whole tableau of a small problem shows without
        // scrolling.
        QCOMPARE(Tableau()->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(Tableau()->verticalScrollBar()->maximum(), 0);
    } else {
        // Left of the main window, where the screen has room.
        QCOMPARE(placed.right(), mainWindow.left() - 1);
    }
}

void SolutionStepsTest::navigation_data() {
    QTest::addColumn<QStringList>("inputs"); // a button's text, or a key's name
    QTest::addColumn<QList<int>>("indices"); // the step shown after each input

    QTest::newRow("Next to the end, then no further")
        << QStringList{"Next", "Next", "Next", "Next"} << QList<int>{1, 2, 3, 3};
    QTest::newRow("Last, Previous, First, then no further back")
        << QStringList{"Last", "Previous", "First", "Previous"} << QList<int>{3, 2, 0, 0};
    QTest::newRow("Right, Down, Page Down forward")
        << QStringList{"Right", "Down", "PgDown", "Right"} << QList<int>{1, 2, 3, 3};
    QTest::newRow("End, then Left, Up, Page Up back")
        << QStringList{"End", "Left", "Up", "PgUp", "Left"} << QList<int>{3, 2, 1, 0, 0};
    QTest::newRow("Home and End") << QStringList{"End", "Home", "Home", "End", "End"}
                                  << QList<int>{3, 0, 0, 3, 3};
}

// Keys work wherever the focus is inside the window; buttons are disabled where they would
// lead past the first or the last step.
void SolutionStepsTest::navigation() {
    QFETCH(QStringList, inputs);
    QFETCH(QList<int>, indices);
    const std::map<QString, Qt::Key> keys = {
        {"Left", Qt::Key_Left}, {"Right", Qt::Key_Right}, {"Up", Qt::Key_Up},
        {"Down", Qt::Key_Down}, {"PgUp", Qt::Key_PageUp}, {"PgDown", Qt::Key_PageDown},
        {"Home", Qt::Key_Home}, {"End", Qt::Key_End},
    };

    for (int k = 0; k < inputs.size(); ++k) {
        const QString& input = inputs[k];
        if (const auto key = keys.find(input); key != keys.end()) {
            QWidget* focus = KeyTarget();
            QVERIFY(focus != nullptr && (focus == m_dlg || m_dlg->isAncestorOf(focus)));
            QTest::keyClick(focus, key->second);
        } else {
            QTest::mouseClick(Button(input), Qt::LeftButton);
        }
        const int index = indices[k];
        QCOMPARE(m_dlg->GetStepIndex(), index);
        QCOMPARE(StepLabel(), QStringLiteral("Step %1 of 4").arg(index + 1));
        QVERIFY(Summary().endsWith(QLatin1Char('\n') +
                                   QString::fromStdString(DescribeStep(m_steps[size_t(index)]))));
        QCOMPARE(Tableau()->GetStep().total, WORKED_EXAMPLE_STEPS[size_t(index)].total);
        QCOMPARE(Button("First")->isEnabled(), index > 0);
        QCOMPARE(Button("Previous")->isEnabled(), index > 0);
        QCOMPARE(Button("Next")->isEnabled(), index < 3);
        QCOMPARE(Button("Last")->isEnabled(), index < 3);
    }
}

void SolutionStepsTest::copiedText_data() {
    QTest::addColumn<int>("index");
    QTest::newRow("staircase start") << 0;
    QTest::newRow("degenerate shift") << 1;
    QTest::newRow("optimum") << 3;
}

// Ctrl+C copies the shown step as StepText writes it (its lines are pinned by the solver's tests)
// and stays on that step.
void SolutionStepsTest::copiedText() {
    QFETCH(int, index);
    m_dlg->ShowStep(index);
    QApplication::clipboard()->clear();
    QTest::keyClick(KeyTarget(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(),
             QString::fromStdString(StepText(m_steps[size_t(index)], index, 4)));
    QCOMPARE(m_dlg->GetStepIndex(), index);
}

// Ctrl+Shift+C and the context menu's "Copy all steps", next to "Copy step", copy every step
// after the legend line, whichever step is shown, and stay on that step.
void SolutionStepsTest::copiedAllSteps() {
    const QString all = QString::fromStdString(AllStepsText(m_steps));
    QVERIFY(all.startsWith(QString::fromStdString(StepLegend()) + QLatin1Char('\n')));
    m_dlg->ShowStep(2);
    QApplication::clipboard()->clear();
    QTest::keyClick(KeyTarget(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QApplication::clipboard()->text(), all);
    QCOMPARE(m_dlg->GetStepIndex(), 2);

    QCOMPARE(m_dlg->contextMenuPolicy(), Qt::ActionsContextMenu);
    QStringList items;
    QList<QKeySequence> keys;
    for (const QAction* action : m_dlg->actions()) {
        items << action->text();
        keys << action->shortcut();
    }
    QCOMPARE(items, (QStringList{"&Copy step", "Copy &all steps", "&Practise this step",
                                 "Practise from the &start"}));
    QCOMPARE(keys, (QList<QKeySequence>{QKeySequence::Copy, QKeySequence("Ctrl+Shift+C"),
                                        QKeySequence(), QKeySequence()}));
    QApplication::clipboard()->clear();
    m_dlg->actions().at(1)->trigger();
    QCOMPARE(QApplication::clipboard()->text(), all);
    m_dlg->actions().at(0)->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QString::fromStdString(StepText(m_steps[2], 2, 4)));
}

void SolutionStepsTest::drawing_data() {
    QTest::addColumn<QSize>("windowSize");
    QTest::addColumn<int>("zoomIn"); // times Ctrl+plus
    QTest::newRow("fitted to a desktop-sized window") << QSize(700, 560) << 0;
    QTest::newRow("fitted to a projector-sized window") << QSize(1000, 720) << 0;
    QTest::newRow("zoomed in beyond the window, scrolling") << QSize(1000, 720) << 1;
}

// The rendered tableau: cell [i][j] in column i, row j; fills by kind; the entering cell's
// outline; the cycle drawn as a path between the middles of its cells, and gone at the optimum.
// CellRect says where the cells are shown at whatever zoom.
void SolutionStepsTest::drawing() {
    QFETCH(QSize, windowSize);
    QFETCH(int, zoomIn);
    CStepTableau* tableau = Tableau();
    m_dlg->resize(windowSize);
    QTRY_VERIFY(tableau->width() > windowSize.width() - 40);
    for (int k = 0; k < zoomIn; ++k) {
        QTest::keyClick(KeyTarget(), Qt::Key_Plus, Qt::ControlModifier);
    }
    QCoreApplication::processEvents(); // the scroll bars settle
    // CellRect is unscrolled; the viewport shows the drawing scrolled.
    const QPoint scroll(tableau->horizontalScrollBar()->value(),
                        tableau->verticalScrollBar()->value());
    const auto cellRect = [tableau, scroll](int i, int j) {
        return tableau->CellRect(i, j).translated(-scroll);
    };
    const auto inside = [&cellRect](int i, int j) {
        const QRect cell = cellRect(i, j);
        return QPoint(cell.left() + 8, cell.bottom() - 4);
    };
    const int middleOffset = tableau->CellMiddle(0, 0).y() - tableau->CellRect(0, 0).top();
    // Where the path from C2/P2 to C3/P2 crosses the grid line between them.
    const QPoint onPath(cellRect(2, 1).left() - 1, cellRect(2, 1).top() + middleOffset);
    // The same grid line one row up, between C2/P1 and C3/P1: no cycle there.
    const QPoint offPath(cellRect(2, 0).left() - 1, cellRect(2, 0).top() + middleOffset);

    QImage image = tableau->viewport()->grab().toImage();
    const QRect entering = cellRect(1, 2);
    const std::vector<std::tuple<const char*, QPoint, QColor>> checks = {
        {"pair C1/P1", inside(0, 0), CStepPainter::kPairFill},
        {"basic C2/P1", inside(1, 0), CStepPainter::kBasicFill},
        {"free C1/P3", inside(0, 2), CStepPainter::kFreeFill},
        {"positive C3/P1", inside(2, 0), CStepPainter::kPositiveFill},
        {"entering outline", QPoint(entering.left() + 2, entering.bottom() - 8),
         CStepPainter::kEnteringOutline},
        {"cycle path", onPath, CStepPainter::kCycle},
    };
    for (const auto& [what, point, color] : checks) {
        QVERIFY2(NearColor(image.pixel(point), color),
                 qPrintable(QStringLiteral("%1: %2").arg(what, ColorText(image.pixel(point)))));
    }
    QVERIFY(!NearColor(image.pixel(offPath), CStepPainter::kCycle));

    m_dlg->OnLast();
    QCOMPARE(tableau->verticalScrollBar()->value(), scroll.y());
    image = tableau->viewport()->grab().toImage();
    QVERIFY2(!NearColor(image.pixel(onPath), CStepPainter::kCycle),
             qPrintable(ColorText(image.pixel(onPath))));
    QVERIFY(NearColor(image.pixel(inside(2, 0)), CStepPainter::kPairFill));
}

// The tableau fits the window by default: its cells grow with the window, lines as well as
// numbers, and the whole drawing shows. Ctrl+plus and Ctrl+minus zoom from there, the zoom stays
// through other steps and other window sizes, and Ctrl+0 fits again.
void SolutionStepsTest::zoomAndFit() {
    CStepTableau* tableau = Tableau();
    QVERIFY(tableau->IsFitted());
    const QSize opened = tableau->CellRect(0, 0).size();

    m_dlg->resize(1000, 720);
    QTRY_VERIFY(tableau->CellRect(0, 0).width() > 2 * opened.width());
    QVERIFY(tableau->CellRect(0, 0).height() > 2 * opened.height());
    const double fitted = tableau->Zoom();
    const QSize fittedCell = tableau->CellRect(0, 0).size();
    const QSize view = tableau->viewport()->size();
    const QSize drawing = tableau->DrawingSize();
    QVERIFY(drawing.width() <= view.width() && drawing.height() <= view.height());
    QVERIFY(drawing.width() >= view.width() - 2 || drawing.height() >= view.height() - 2);
    QCOMPARE(tableau->verticalScrollBar()->maximum(), 0);
    // The cycle path is three drawing units wide, so more than five pixels here.
    QImage image = tableau->viewport()->grab().toImage();
    const QPoint onPath(tableau->CellRect(2, 1).left() - 1, tableau->CellMiddle(2, 1).y());
    for (const int dy : {-2, 0, 2}) {
        QVERIFY2(NearColor(image.pixel(onPath + QPoint(0, dy)), CStepPainter::kCycle),
                 qPrintable(QStringLiteral("%1: %2").arg(dy).arg(ColorText(image.pixel(onPath)))));
    }

    QTest::keyClick(KeyTarget(), Qt::Key_Plus, Qt::ControlModifier);
    QVERIFY(!tableau->IsFitted());
    QCOMPARE(tableau->Zoom(), fitted * 1.25);
    QVERIFY(tableau->CellRect(0, 0).width() > fittedCell.width());
    QTRY_VERIFY(tableau->verticalScrollBar()->maximum() > 0);
    // Kept through another step and another window size.
    QTest::keyClick(KeyTarget(), Qt::Key_Right);
    QCOMPARE(m_dlg->GetStepIndex(), 1);
    m_dlg->resize(900, 700);
    QCoreApplication::processEvents();
    QCOMPARE(tableau->Zoom(), fitted * 1.25);
    QTest::keyClick(KeyTarget(), Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(KeyTarget(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(tableau->Zoom(), fitted / 1.25);
    QVERIFY(tableau->CellRect(0, 0).width() < fittedCell.width());

    m_dlg->resize(1000, 720);
    QTest::keyClick(KeyTarget(), Qt::Key_Home); // the text above the tableau as at the start
    QTest::keyClick(KeyTarget(), Qt::Key_0, Qt::ControlModifier);
    QVERIFY(tableau->IsFitted());
    QTRY_COMPARE(tableau->CellRect(0, 0).size(), fittedCell);
    QCOMPARE(tableau->Zoom(), fitted);
}

// Escape and the close box close the window, which goes with its controls; Enter leaves it open.
// A new window on the same steps is as the first was.
void SolutionStepsTest::closesAndOpensAgain_data() {
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Escape") << false;
    QTest::newRow("close box") << true;
}

void SolutionStepsTest::closesAndOpensAgain() {
    QFETCH(bool, closeBox);
    QTest::keyClick(KeyTarget(), Qt::Key_End);
    QTest::keyClick(KeyTarget(), Qt::Key_Return);
    QVERIFY(m_dlg->isVisible());
    QCOMPARE(m_dlg->GetStepIndex(), 3);
    const QPointer<CStepTableau> tableau = Tableau();
    QTest::keyClick(KeyTarget(), Qt::Key_Plus, Qt::ControlModifier);
    QVERIFY(!tableau->IsFitted());
    if (closeBox) {
        QVERIFY(m_dlg->close());
    } else {
        QTest::keyClick(KeyTarget(), Qt::Key_Escape);
    }
    QVERIFY(!m_dlg->isVisible());
    QTRY_VERIFY(m_dlg == nullptr);
    QVERIFY(tableau == nullptr);

    m_dlg = new CSolutionStepsDlg(m_steps, AfxGetMainWnd());
    m_dlg->show();
    QVERIFY(m_dlg->isVisible());
    QCOMPARE(StepLabel(), QStringLiteral("Step 1 of 4"));
    QCOMPARE(Tableau()->GetStep().total, 18);
    QCOMPARE(TableausOf(*m_dlg).size(), size_t(1));
    // The zoom went with the window; the new one fits again.
    QVERIFY(Tableau()->IsFitted());
    QCOMPARE(m_dlg->parentWidget(), AfxGetMainWnd());
}

// A new solve hands the window its steps; it shows the first of them at once.
void SolutionStepsTest::newStepsShownAtOnce() {
    m_dlg->OnLast();
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            PriceMatrix[i][j] = 1; // every pairing is optimal, the staircase start too
        }
    }
    m_dlg->SetSteps(RecordStepsKeepingTableau(3));
    QCOMPARE(StepLabel(), QStringLiteral("Step 1 of 1"));
    QCOMPARE(Summary(), QStringLiteral("Total: 3\n") +
                            QString::fromStdString(DescribeStart(Tableau()->GetStep())) +
                            QStringLiteral("\nNo free cell has a positive evaluation: the "
                                           "pairing is optimal, total 3"));
    QCOMPARE(Tableau()->GetStep().total, 3);
    QVERIFY(!Button("Next")->isEnabled());
    QVERIFY(!Button("Previous")->isEnabled());
}

// The text above the tableau wraps to the window's width, and the window gives it the height of
// its lines, whether a step has more lines or fewer than the one before and whatever the width;
// the tableau takes the rest. The last line is painted inside the window.
void SolutionStepsTest::summaryHoldsItsWrappedText() {
    CStepSummary* summary = SummaryWidget();
    QVERIFY(summary != nullptr);
    const int lineHeight = summary->fontMetrics().lineSpacing();
    const auto holdsItsText = [&](const QString& where) {
        QCoreApplication::processEvents(); // the window lays itself out
        const int needed = summary->heightForWidth(summary->width());
        QVERIFY2(
            summary->height() == needed,
            qPrintable(
                QStringLiteral("%1: %2 for %3").arg(where).arg(summary->height()).arg(needed)));
        QVERIFY2(Tableau()->geometry().top() >= summary->geometry().bottom(), qPrintable(where));
        // Dark text in the bottom line of the summary, where its last line is.
        const QImage image = summary->grab().toImage();
        bool inked = false;
        for (int y = image.height() - lineHeight; y < image.height() && !inked; ++y) {
            for (int x = 0; x < image.width() && !inked; ++x) {
                inked = qGray(image.pixel(x, y)) < 96;
            }
        }
        QVERIFY2(inked, qPrintable(where));
    };

    m_dlg->resize(1000, 600);
    holdsItsText(QStringLiteral("step 1, wide"));
    const int wideStart = summary->height();
    QTest::keyClick(m_dlg.data(), Qt::Key_Right); // no sentence on the start: fewer lines
    holdsItsText(QStringLiteral("step 2, wide"));
    QVERIFY(summary->height() < wideStart);
    QTest::keyClick(m_dlg.data(), Qt::Key_Left);
    holdsItsText(QStringLiteral("step 1 again, wide"));
    QCOMPARE(summary->height(), wideStart);

    m_dlg->resize(m_dlg->minimumWidth(), 600);
    holdsItsText(QStringLiteral("step 1, narrow"));
    QVERIFY(summary->height() > wideStart);
    QVERIFY(summary->height() >= 5 * lineHeight);

    // Made as short as it will go, narrow or wide, the window keeps room for its whole text and
    // a few rows of the tableau.
    for (const int width : {m_dlg->minimumWidth(), 1000}) {
        m_dlg->resize(width, 100);
        QVERIFY(m_dlg->height() >= m_dlg->MinimumHeightFor(m_dlg->width()));
        holdsItsText(QStringLiteral("step 1, as short as it goes, %1 wide").arg(width));
        QVERIFY(Tableau()->height() >= Tableau()->minimumSizeHint().height());
    }
}

// A 20 x 20 tableau that does not fit scrolls under its heads, and every step scrolls its cycle
// into view where it fits, its entering cell at least; the window stays on the screen.
void SolutionStepsTest::largeProblemScrollsUnderItsHeads() {
    FillRandomPrices(20);
    CSolutionStepsDlg large(RecordStepsKeepingTableau(MAX_SIZE), AfxGetMainWnd());
    QVERIFY(large.GetStepCount() > 10);
    large.show();
    const QRect screen = large.screen()->availableGeometry();
    QVERIFY(screen.contains(large.frameGeometry()));

    // As on a desktop screen: most of the tableau shows, not all of it.
    large.resize(1300, 900);
    CStepTableau* tableau = TableauOf(large);
    QVERIFY(tableau != nullptr);
    QTRY_VERIFY(tableau->viewport()->width() > 15 * tableau->CellRect(0, 0).width());
    QVERIFY(tableau->verticalScrollBar()->maximum() > 0);
    int cyclesFitting = 0;
    for (int k = 0; k < large.GetStepCount(); ++k) {
        large.ShowStep(k);
        const SolutionStep& step = tableau->GetStep();
        if (!step.hasShift) {
            continue;
        }
        const QString where = QStringLiteral("step %1").arg(k + 1);
        const QRect visible = tableau->VisibleCells();
        QVERIFY2(visible.contains(tableau->CellRect(step.enterRow, step.enterCol)),
                 qPrintable(where));
        QRect cycle;
        for (const CycleEntry& e : step.cycle) {
            cycle |= tableau->CellRect(e.row, e.col);
        }
        if (cycle.width() <= visible.width() && cycle.height() <= visible.height()) {
            ++cyclesFitting;
            QVERIFY2(visible.contains(cycle), qPrintable(where));
        }
    }
    QVERIFY(cyclesFitting > 0);

    // Scrolled to the far corner, the heads are still where they were.
    QCoreApplication::processEvents(); // the scroll bars settle
    tableau->horizontalScrollBar()->setValue(tableau->horizontalScrollBar()->maximum());
    tableau->verticalScrollBar()->setValue(tableau->verticalScrollBar()->maximum());
    const QImage image = tableau->viewport()->grab().toImage();
    const QPoint scroll(tableau->horizontalScrollBar()->value(),
                        tableau->verticalScrollBar()->value());
    const QPoint columnHead(tableau->CellRect(MAX_SIZE - 1, 0).left() + 3 - scroll.x(), 2);
    // The row heads lie left of the first column, which moves sideways only with the scrolling.
    const QPoint rowHead(tableau->CellRect(0, 0).left() - 4,
                         tableau->CellRect(0, MAX_SIZE - 1).bottom() - 3 - scroll.y());
    QVERIFY(scroll.x() > 0 || scroll.y() > 0);
    QVERIFY2(NearColor(image.pixel(columnHead), CStepPainter::kHeadFill),
             qPrintable(ColorText(image.pixel(columnHead))));
    QVERIFY2(NearColor(image.pixel(rowHead), CStepPainter::kHeadFill),
             qPrintable(ColorText(image.pixel(rowHead))));
}

// The tableau's scroll bars are drawn in bands (a faster way for tall ones); the bands make up
// the very picture of a scroll bar of the window's own, with the handle at either end and across
// the bands in the middle.
void SolutionStepsTest::scrollBarsLookAsAnyOther() {
    FillRandomPrices(20);
    CSolutionStepsDlg large(RecordStepsKeepingTableau(MAX_SIZE), AfxGetMainWnd());
    large.show();
    large.resize(1300, 900);
    CStepTableau* tableau = TableauOf(large);
    QVERIFY(tableau != nullptr);
    QTRY_VERIFY(tableau->verticalScrollBar()->height() > 300);
    for (QScrollBar* bar : {tableau->verticalScrollBar(), tableau->horizontalScrollBar()}) {
        QVERIFY(bar->isVisible() && bar->maximum() > 0);
        QScrollBar plain(bar->orientation(), &large);
        plain.setRange(bar->minimum(), bar->maximum());
        plain.setPageStep(bar->pageStep());
        plain.resize(bar->size());
        plain.show();
        for (const int value :
             {bar->minimum(), (bar->minimum() + bar->maximum()) / 2, bar->maximum()}) {
            bar->setValue(value);
            plain.setValue(value);
            const QString where =
                QStringLiteral("%1 at %2")
                    .arg(bar->orientation() == Qt::Vertical ? QStringLiteral("vertical")
                                                            : QStringLiteral("horizontal"))
                    .arg(value);
            QVERIFY2(bar->grab().toImage() == plain.grab().toImage(), qPrintable(where));
        }
    }
}

// Each zoom lays every number out anew, hundreds of them in one paint at 20 x 20; the tableau
// paints them all at every zoom, with the pairs of the staircase start in their fill.
void SolutionStepsTest::largeProblemPaintsAtEveryZoom() {
    FillRandomPrices(21);
    delete m_dlg;
    m_dlg = new CSolutionStepsDlg(RecordStepsKeepingTableau(MAX_SIZE), AfxGetMainWnd());
    m_dlg->show();
    // The window's keys work in the active window.
    m_dlg->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_dlg));
    m_dlg->resize(1300, 900);
    CStepTableau* tableau = Tableau();
    QVERIFY(tableau != nullptr);
    QTRY_VERIFY(tableau->width() > 1200);
    const Qt::Key zooms[] = {Qt::Key_Plus,  Qt::Key_Plus,  Qt::Key_Minus,
                             Qt::Key_Minus, Qt::Key_Minus, Qt::Key_0};
    for (size_t k = 0; k < std::size(zooms); ++k) {
        const double before = tableau->Zoom();
        QTest::keyClick(m_dlg.data(), zooms[k], Qt::ControlModifier);
        QVERIFY2(tableau->Zoom() != before, qPrintable(QStringLiteral("zoom %1").arg(k)));
        QCoreApplication::processEvents(); // the scroll bars settle
        const QImage image = tableau->viewport()->grab().toImage();
        const QPoint scroll(tableau->horizontalScrollBar()->value(),
                            tableau->verticalScrollBar()->value());
        const QRect visible = tableau->VisibleCells();
        int pairsSeen = 0;
        for (int d = 0; d < MAX_SIZE; ++d) {
            const QRect cell = tableau->CellRect(d, d);
            if (visible.contains(cell)) {
                const QPoint inside = QPoint(cell.left() + 3, cell.bottom() - 3) - scroll;
                QVERIFY2(NearColor(image.pixel(inside), CStepPainter::kPairFill),
                         qPrintable(QStringLiteral("zoom %1, cell %2: %3")
                                        .arg(k)
                                        .arg(d)
                                        .arg(ColorText(image.pixel(inside)))));
                ++pairsSeen;
            }
        }
        QVERIFY2(pairsSeen > 0, qPrintable(QStringLiteral("zoom %1").arg(k)));
    }
}

// The steps window and the printed report draw a step with one CStepPainter: the tableau's
// viewport shows exactly what the painter paints into an image at the same scale, pixel for
// pixel, at the natural size and fitted to a larger window.
void SolutionStepsTest::widgetPaintsAsThePainter() {
    CStepTableau* tableau = Tableau();
    for (const QSize& window : {QSize(500, 400), QSize(1000, 720)}) {
        m_dlg->resize(window);
        m_dlg->ShowStep(1);
        QCoreApplication::processEvents(); // the scroll bars settle
        QCOMPARE(tableau->horizontalScrollBar()->value(), 0);
        QCOMPARE(tableau->verticalScrollBar()->value(), 0);
        const QImage shown =
            tableau->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);

        CStepPainter painter(QApplication::font());
        painter.SetStep(m_steps[1]);
        QImage painted(shown.size(), QImage::Format_RGB32);
        painted.fill(Qt::white);
        QPainter onImage(&painted);
        const QRect first = tableau->CellRect(0, 0);
        const double zoom = tableau->Zoom();
        // The widget centres the drawing sideways.
        onImage.translate(first.left() - std::lround(painter.CellRect(0, 0).left() * zoom), 0);
        onImage.scale(zoom, zoom);
        painter.Paint(onImage);
        onImage.end();
        const QSize drawn = tableau->DrawingSize();
        int differing = 0;
        for (int y = 0; y < std::min(drawn.height(), shown.height()); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                differing += shown.pixel(x, y) != painted.pixel(x, y) ? 1 : 0;
            }
        }
        QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 x %2: %3 pixels differ")
                                                .arg(window.width())
                                                .arg(window.height())
                                                .arg(differing)));
    }
}

// At the staircase start of the worked example, free cell C1/P2 has the evaluation 0 and basic
// cell C2/P1 the allocation 0. Beyond their fills, the basic 0 stands in a dark frame: its value
// box holds a dark line far wider than the glyph of a free 0.
void SolutionStepsTest::basicZeroStandsApartFromFreeZero() {
    QCOMPARE(m_steps[0].potentials.evaluation[0][1], 0);
    QCOMPARE(m_steps[0].basic[0][1], 0);
    QCOMPARE(m_steps[0].basic[1][0], 1);
    QCOMPARE(m_steps[0].allocation[1][0], 0);
    CStepTableau* tableau = Tableau();
    m_dlg->resize(1000, 720);
    QCoreApplication::processEvents();
    const QImage image = tableau->viewport()->grab().toImage();
    // The longest run of dark pixels along a line of the cell below its price box.
    const auto longestDarkRun = [&](int customer, int producer) {
        const QRect cell = tableau->CellRect(customer, producer);
        int longest = 0;
        for (int y = (cell.top() + tableau->CellMiddle(customer, producer).y()) / 2;
             y < cell.bottom() - 2; ++y) {
            int run = 0;
            for (int x = cell.left() + 2; x < cell.right() - 2; ++x) {
                run = qGray(image.pixel(x, y)) < 128 ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        }
        return longest;
    };
    const int free = longestDarkRun(0, 1);
    const int basic = longestDarkRun(1, 0);
    QVERIFY2(free > 0, "the free 0 is written");
    QVERIFY2(basic > 2 * free,
             qPrintable(QStringLiteral("basic %1, free %2").arg(basic).arg(free)));
}

void SolutionStepsTest::everyRuleAtSmallZooms_data() {
    QTest::addColumn<int>("zoomOuts"); // times Ctrl+minus from the natural size
    QTest::addColumn<double>("zoom");
    QTest::newRow("zoom 0.8") << 1 << 0.8;
    QTest::newRow("zoom 0.5") << 4 << 0.5;
}

// A 20 x 20 tableau zoomed out: every rule between the columns and between the rows, and the
// rules under and beside the heads, cover at least one pixel. Counted along a line through the
// first row's cells below their numbers and a line down the first column beside them, at the
// last step, which has no cycle and no outlines.
void SolutionStepsTest::everyRuleAtSmallZooms() {
    QFETCH(int, zoomOuts);
    QFETCH(double, zoom);
    FillRandomPrices(20);
    delete m_dlg;
    m_dlg = new CSolutionStepsDlg(RecordStepsKeepingTableau(MAX_SIZE), AfxGetMainWnd());
    m_dlg->show();
    // The window's keys work in the active window.
    m_dlg->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_dlg));
    // Narrower than the drawing at its natural size, tall enough for it zoomed out.
    m_dlg->resize(1300, 1300);
    CStepTableau* tableau = Tableau();
    QTRY_VERIFY(tableau->width() > 1200);
    m_dlg->OnLast();
    for (int k = 0; k < zoomOuts; ++k) {
        QTest::keyClick(m_dlg.data(), Qt::Key_Minus, Qt::ControlModifier);
    }
    QCOMPARE(tableau->Zoom(), zoom);
    QCoreApplication::processEvents();
    QCOMPARE(tableau->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(tableau->verticalScrollBar()->maximum(), 0);
    const QImage image = tableau->viewport()->grab().toImage();
    const QRect first = tableau->CellRect(0, 0);
    const QRect last = tableau->CellRect(MAX_SIZE - 1, MAX_SIZE - 1);
    // From the rule beside the heads to the one after the last column: 21 rules.
    QCOMPARE(CountRules(image, QPoint(first.left() - 2, first.bottom() - 1), QPoint(1, 0),
                        last.right() + 3 - (first.left() - 2)),
             MAX_SIZE + 1);
    QCOMPARE(CountRules(image, QPoint(first.left() + 1, first.top() - 2), QPoint(0, 1),
                        last.bottom() + 3 - (first.top() - 2)),
             MAX_SIZE + 1);
}

QTEST_MAIN(SolutionStepsTest)
#include "tst_solutionsteps.moc"
