#include "assignment.h"
#include "methodhelpdlg.h"
#include "platform/commandids.h"
#include "platform/printdialog.h"
#include "solutionstepsdlg.h"
#include "testsupport.h"
#include "velkapp.h"
#include "viewsupport.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QToolBar>
#include <QtTest>

namespace {

CSolutionStepsDlg& StepsDlg() {
    return *View()->m_pStepsDlg;
}

bool StepsWindowOpen() {
    return View()->m_pStepsDlg != nullptr && View()->m_pStepsDlg->isVisible();
}

QString StepLabel() {
    for (const QLabel* label : StepsDlg().findChildren<QLabel*>()) {
        if (label->text().startsWith(QLatin1String("Step "))) {
            return label->text();
        }
    }
    return {};
}

// The worked example typed into the prices window and read; its solve takes four steps.
void EnterWorkedExample() {
    const auto& prices = WORKED_EXAMPLE_PRICES;
    SaveNumber(QStringLiteral("3"));
    Command(ID_SHOW_HIDE_MATRIX);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            PriceField(i, j)->setText(QString::number(prices[i][j]));
        }
    }
    Command(ID_READ_MATRIX);
    Command(ID_SHOW_HIDE_MATRIX);
}

} // namespace

// The command Show solution steps in the running program: its rule, the window it opens for the
// last solve, and the window following the problem.
class ShowStepsTest : public ProgramTest {
    Q_OBJECT

private slots:
    void initTestCase();

    void enabledExactlyWhileSolved();
    void opensForLastSolveAndComesToFront();
    void opensClearOfMainAndPricesWindows();
    void closesWhenSolutionHidden_data();
    void closesWhenSolutionHidden();
    void newSolveRefreshes();
    void mainWindowKeysInStepsWindow_data();
    void mainWindowKeysInStepsWindow();

private:
    QTemporaryDir m_files;
};

void ShowStepsTest::initTestCase() {
    ProgramTest::initTestCase();
    QVERIFY(m_files.isValid());
}

// Along the road of one problem: disabled until the solve, whether the prices window is open
// or not, and a disabled command is dropped. Menu item and toolbar button follow the rule.
void ShowStepsTest::enabledExactlyWhileSolved() {
    QAction* action = MainFrame()->CommandAction(ID_SHOW_STEPS);
    const auto check = [action](bool enabled) {
        MainFrame()->UpdateCmdUI();
        QCOMPARE(IsEnabled(ID_SHOW_STEPS), enabled);
        QCOMPARE(action->isEnabled(), enabled);
        QCOMPARE(View()->m_solved, enabled);
    };
    check(false);
    SaveNumber(QStringLiteral("3"));
    check(false);
    Command(ID_RANDOMIZE_PRICES);
    check(false);
    Command(ID_SHOW_STEPS);
    QVERIFY(!StepsWindowOpen());

    Command(ID_FIND_OPTIMAL);
    check(true);
    Command(ID_SHOW_HIDE_MATRIX);
    QVERIFY(PricesWindowOpen());
    check(true);
    QVERIFY(MainFrame()->findChild<QToolBar*>()->actions().contains(action));
    action->trigger();
    QVERIFY(StepsWindowOpen());
}

void ShowStepsTest::opensForLastSolveAndComesToFront() {
    EnterWorkedExample();
    Command(ID_FIND_OPTIMAL);
    Command(ID_SHOW_STEPS);
    QVERIFY(StepsWindowOpen());
    QCOMPARE(StepsDlg().parentWidget(), MainFrame());
    QCOMPARE(StepsDlg().windowTitle(), QStringLiteral("Solution steps"));
    QCOMPARE(StepLabel(), QStringLiteral("Step 1 of 4"));
    // The worked example's first step; the copied text itself is pinned by the window's tests.
    QVERIFY(StepsDlg().StepText().endsWith(QStringLiteral(
        "Cell C2/P3 enters with evaluation 2; θ = 1; C3/P3 leaves; total 18 → 16\n")));

    // Chosen again while open, it brings the same window to the front where the learner was.
    StepsDlg().ShowStep(2);
    MainFrame()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(MainFrame()));
    Command(ID_SHOW_STEPS);
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&StepsDlg()));
    QCOMPARE(StepLabel(), QStringLiteral("Step 3 of 4"));
}

// With the prices window open beside the main window, the steps window covers neither; the
// screen (800 x 800 on the offscreen platform) has room below the prices window.
void ShowStepsTest::opensClearOfMainAndPricesWindows() {
    EnterWorkedExample();
    Command(ID_SHOW_HIDE_MATRIX);
    QVERIFY(PricesWindowOpen());
    Command(ID_FIND_OPTIMAL);
    Command(ID_SHOW_STEPS);
    QVERIFY(StepsWindowOpen());
    const QRect steps = StepsDlg().frameGeometry();
    QVERIFY(StepsDlg().screen()->availableGeometry().contains(steps));
    QVERIFY(!steps.intersects(MainFrame()->frameGeometry()));
    QVERIFY(!steps.intersects(View()->m_pPricesDlg->frameGeometry()));
}

void ShowStepsTest::closesWhenSolutionHidden_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("Clear matrix prices") << "clear";
    QTest::newRow("a new size") << "size 4";
    QTest::newRow("the same size again") << "size 3";
    QTest::newRow("Randomize prices") << "randomize";
    QTest::newRow("Read matrix prices") << "read";
    QTest::newRow("New") << "new";
    QTest::newRow("Open") << "open";
}

// Whatever hides the drawn solution closes the window; the command is then disabled and dropped.
void ShowStepsTest::closesWhenSolutionHidden() {
    QFETCH(QString, action);
    FileDialogAnswer files;
    files.m_openName = m_files.filePath(QStringLiteral("problem.vlk"));
    QFile file(files.m_openName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    EnterWorkedExample();
    Command(ID_FIND_OPTIMAL);
    Command(ID_SHOW_STEPS);
    QVERIFY(StepsWindowOpen());

    // The questions are answered so that the solution goes: Yes to clearing or replacing the
    // prices, No to saving the changed problem before New or Open.
    MessageBoxAnswers answers;
    answers.Queue(action == QLatin1String("new") || action == QLatin1String("open") ? IDNO : IDYES);
    if (action == QLatin1String("clear")) {
        Command(ID_CLEAR_MATRIX);
    } else if (action.startsWith(QLatin1String("size "))) {
        SaveNumber(action.mid(5));
    } else if (action == QLatin1String("randomize")) {
        Command(ID_RANDOMIZE_PRICES);
    } else if (action == QLatin1String("read")) {
        Command(ID_SHOW_HIDE_MATRIX);
        Command(ID_READ_MATRIX);
    } else if (action == QLatin1String("new")) {
        Command(ID_FILE_NEW);
    } else {
        Command(ID_FILE_OPEN);
    }

    QVERIFY(!View()->m_solved);
    QVERIFY(!StepsWindowOpen());
    QVERIFY(!IsEnabled(ID_SHOW_STEPS));
    Command(ID_SHOW_STEPS);
    QVERIFY(!StepsWindowOpen());
}

// A solve while the window is open shows its steps from the first, recorded afresh.
void ShowStepsTest::newSolveRefreshes() {
    EnterWorkedExample();
    Command(ID_FIND_OPTIMAL);
    Command(ID_SHOW_STEPS);
    StepsDlg().OnLast();
    QCOMPARE(StepLabel(), QStringLiteral("Step 4 of 4"));

    Command(ID_FIND_OPTIMAL);
    QVERIFY(StepsWindowOpen());
    QCOMPARE(StepLabel(), QStringLiteral("Step 1 of 4"));

    // Prices changed behind the view's back, where no command can: the refresh solves what is
    // there now, every pairing of equal prices being optimal from the start.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            PriceMatrix[i][j] = 7;
        }
    }
    Command(ID_FIND_OPTIMAL);
    QVERIFY(StepsWindowOpen());
    QCOMPARE(StepLabel(), QStringLiteral("Step 1 of 1"));
    QVERIFY(StepsDlg().StepText().endsWith(QStringLiteral(
        "No free cell has a positive evaluation: the pairing is optimal, total 21\n")));
}

void ShowStepsTest::mainWindowKeysInStepsWindow_data() {
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QString>("asks"); // what the command asks for, or opens
    QTest::newRow("Ctrl+S: Save asks for a name") << (Qt::CTRL | Qt::Key_S) << "file name";
    QTest::newRow("Ctrl+Shift+S: Save As") << (Qt::CTRL | Qt::SHIFT | Qt::Key_S) << "file name";
    QTest::newRow("Ctrl+O: Open asks for a file") << (Qt::CTRL | Qt::Key_O) << "file name";
    QTest::newRow("Ctrl+N: New") << (Qt::CTRL | Qt::Key_N) << "save changes";
    QTest::newRow("Ctrl+P: Print") << (Qt::CTRL | Qt::Key_P) << "printer";
    QTest::newRow("F1: the method's page") << QKeyCombination(Qt::Key_F1) << "help page";
}

// The main window's keys for its file commands and its help page work while the steps window is
// the active window, as they do in the main window. Each command is cancelled where it asks.
void ShowStepsTest::mainWindowKeysInStepsWindow() {
    QFETCH(QKeyCombination, key);
    QFETCH(QString, asks);
    EnterWorkedExample();
    Command(ID_FIND_OPTIMAL);
    Command(ID_SHOW_STEPS);
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&StepsDlg()));

    FileDialogAnswer files; // an empty name cancels the dialog
    MessageBoxAnswers answers;
    answers.Queue(IDCANCEL);
    int printers = 0;
    const PrintDialogHook previous = SetPrintDialogHook([&printers](QPrinter&) {
        ++printers;
        return false;
    });
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus != nullptr && StepsDlg().isAncestorOf(focus));
    QTest::keyClick(focus, key.key(), key.keyboardModifiers());
    SetPrintDialogHook(previous);

    QCOMPARE(files.m_asked, asks == QLatin1String("file name") ? 1 : 0);
    QCOMPARE(int(answers.Requests().size()), asks == QLatin1String("save changes") ? 1 : 0);
    QCOMPARE(printers, asks == QLatin1String("printer") ? 1 : 0);
    const bool helpShown = theApp.m_pMethodHelp != nullptr && theApp.m_pMethodHelp->isVisible();
    QCOMPARE(helpShown, asks == QLatin1String("help page"));
    if (theApp.m_pMethodHelp != nullptr) {
        theApp.m_pMethodHelp->close();
    }
    // Cancelled, nothing was lost: the solution and its steps are still there.
    QVERIFY(View()->m_solved);
    QVERIFY(StepsWindowOpen());
}

QTEST_MAIN(ShowStepsTest)
#include "tst_showsteps.moc"
