#include "assignment.h"
#include "platform/commandids.h"
#include "testsupport.h"
#include "viewsupport.h"

#include <QFile>
#include <QtTest>

#include <algorithm>
#include <ctime>
#include <iterator>

namespace {

const UINT kProblemCommands[] = {ID_ENTER_NUMBER,     ID_SHOW_HIDE_MATRIX, ID_READ_MATRIX,
                                 ID_RANDOMIZE_PRICES, ID_CLEAR_MATRIX,     ID_FIND_OPTIMAL};

constexpr UINT kWarning = MB_OK | MB_ICONEXCLAMATION;
constexpr UINT kQuestion = MB_YESNO | MB_ICONEXCLAMATION;

// A solved 3 x 3 problem with random prices.
void SolveRandomProblem() {
    SaveNumber(QStringLiteral("3"));
    Command(ID_RANDOMIZE_PRICES);
    Command(ID_FIND_OPTIMAL);
}

} // namespace

// The problem view's commands, their rules, messages and state changes.
class VelkViewTest : public ProgramTest {
    Q_OBJECT

private slots:

    void enableRules_data();
    void enableRules();
    void enterNumberFocusesField();
    void saveOutOfRange_data();
    void saveOutOfRange();
    void saveWhileWindowOpenRefused();
    void saveWithPricesEntered_data();
    void saveWithPricesEntered();
    void showHideAndCloseMessage();
    void randomizeFillsOnlyTheProblem();
    void randomizeAsksWhenPricesEntered();
    void randomizeSameSecondSamePrices();
    void clearMatrix();
    void readMatrix_data();
    void readMatrix();
    void startingOverClosesWindowAndDrawing_data();
    void startingOverClosesWindowAndDrawing();

private:
    QTemporaryDir m_files;
};

void VelkViewTest::enableRules_data() {
    QTest::addColumn<bool>("windowOpen");
    QTest::addColumn<bool>("sizeSet");
    QTest::addColumn<bool>("pricesEntered");
    // Enter number, Show/hide, Read, Randomize, Clear, Find.
    QTest::addColumn<QString>("enabled");

    QTest::newRow("-W -N -P") << false << false << false << "100000";
    QTest::newRow("-W -N +P") << false << false << true << "100000";
    QTest::newRow("-W +N -P") << false << true << false << "110100";
    QTest::newRow("-W +N +P") << false << true << true << "110111";
    QTest::newRow("+W -N -P") << true << false << false << "100000";
    QTest::newRow("+W -N +P") << true << false << true << "100000";
    QTest::newRow("+W +N -P") << true << true << false << "111000";
    QTest::newRow("+W +N +P") << true << true << true << "111001";
}

void VelkViewTest::enableRules() {
    QFETCH(bool, windowOpen);
    QFETCH(bool, sizeSet);
    QFETCH(bool, pricesEntered);
    QFETCH(QString, enabled);

    if (windowOpen) {
        SaveNumber(QStringLiteral("3"));
        Command(ID_SHOW_HIDE_MATRIX);
    }
    QCOMPARE(PricesWindowOpen(), windowOpen);
    View()->m_size = sizeSet ? 3 : 0;
    g_pricesEntered = pricesEntered;
    MainFrame()->UpdateCmdUI();

    for (int k = 0; k < 6; ++k) {
        const UINT id = kProblemCommands[k];
        QVERIFY2(MainFrame()->CommandAction(id)->isEnabled() == (enabled[k] == QLatin1Char('1')),
                 qPrintable(QString::number(id)));
    }
    QVERIFY(SaveButton()->isEnabled());
}

// Enter number, and New, put the cursor into the number field with its text selected, so that
// a number typed replaces the one there.
void VelkViewTest::enterNumberFocusesField() {
    SaveNumber(QStringLiteral("5"));
    View()->setFocus();
    Command(ID_ENTER_NUMBER);
    QVERIFY(NumberEdit()->hasFocus());
    QCOMPARE(NumberEdit()->selectedText(), QStringLiteral("5"));
    QCOMPARE(View()->m_size, 5);
    QTest::keyClicks(NumberEdit(), QStringLiteral("20"));
    QTest::keyClick(NumberEdit(), Qt::Key_Return);
    QCOMPARE(View()->m_size, 20);

    View()->setFocus();
    MessageBoxAnswers answers;
    answers.Queue(IDNO); // to saving the changed problem
    Command(ID_FILE_NEW);
    QCOMPARE(View()->m_size, 0);
    QVERIFY(NumberEdit()->hasFocus());
    QCOMPARE(NumberEdit()->selectedText(), QStringLiteral("20"));
    QTest::keyClicks(NumberEdit(), QStringLiteral("4"));
    QTest::keyClick(NumberEdit(), Qt::Key_Return);
    QCOMPARE(View()->m_size, 4);
}

void VelkViewTest::saveOutOfRange_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("windowOpen");
    for (const bool open : {false, true}) {
        const char* const state = open ? "window open" : "window closed";
        for (const char* typed : {"", "0", "21"}) {
            QTest::addRow("\"%s\", %s", typed, state) << QString::fromLatin1(typed) << open;
        }
    }
}

void VelkViewTest::saveOutOfRange() {
    QFETCH(QString, typed);
    QFETCH(bool, windowOpen);
    SaveNumber(QStringLiteral("3"));
    if (windowOpen) {
        Command(ID_SHOW_HIDE_MATRIX);
    }
    MainFrame()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(MainFrame()));
    View()->setFocus();

    MessageBoxAnswers answers;
    SaveNumber(typed);
    QCOMPARE(answers.Requests().size(), size_t(1));
    QCOMPARE(answers.Requests()[0].text,
             QStringLiteral("Incorrect number. Must be in range 1 - 20"));
    QCOMPARE(answers.Requests()[0].type, kWarning);
    QCOMPARE(answers.Requests()[0].caption, QStringLiteral("Velk"));
    QVERIFY(NumberEdit()->hasFocus());
    QCOMPARE(NumberEdit()->text(), typed);
    QCOMPARE(View()->m_size, 3);
    QCOMPARE(PricesWindowOpen(), windowOpen);
}

void VelkViewTest::saveWhileWindowOpenRefused() {
    SaveNumber(QStringLiteral("3"));
    Command(ID_SHOW_HIDE_MATRIX);

    MessageBoxAnswers answers;
    SaveNumber(QStringLiteral("5"));
    QCOMPARE(answers.Requests().size(), size_t(1));
    QCOMPARE(answers.Requests()[0].text, QStringLiteral("First close matrix then set new size."));
    QCOMPARE(answers.Requests()[0].type, kWarning);
    QCOMPARE(NumberEdit()->text(), QStringLiteral("5"));
    QCOMPARE(View()->m_size, 3);
    QVERIFY(PricesWindowOpen());
    QCOMPARE(View()->m_pPricesDlg->m_gridSize, 3);
}

void VelkViewTest::saveWithPricesEntered_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("keepsProblem");

    QTest::newRow("No") << IDNO << "5" << 3 << "3" << true;
    QTest::newRow("Yes") << IDYES << "5" << 5 << "5" << false;
    QTest::newRow("Yes to the same size") << IDYES << "3" << 3 << "3" << false;
}

void VelkViewTest::saveWithPricesEntered() {
    QFETCH(int, answer);
    QFETCH(QString, typed);
    QFETCH(int, size);
    QFETCH(QString, shown);
    QFETCH(bool, keepsProblem);
    SolveRandomProblem();
    QVERIFY(View()->m_solved);
    int before[MAX_SIZE][MAX_SIZE];
    std::copy(&PriceMatrix[0][0], &PriceMatrix[0][0] + MAX_SIZE * MAX_SIZE, &before[0][0]);

    MessageBoxAnswers answers;
    answers.Queue(answer);
    SaveNumber(typed);
    QCOMPARE(answers.Requests().size(), size_t(1));
    QCOMPARE(answers.Requests()[0].text,
             QStringLiteral("Matrix already entered. Clear and set new type?"));
    QCOMPARE(answers.Requests()[0].type, kQuestion);
    QCOMPARE(View()->m_size, size);
    QCOMPARE(NumberEdit()->text(), shown);
    QCOMPARE(g_pricesEntered, keepsProblem);
    QCOMPARE(View()->m_solved, keepsProblem);
    QCOMPARE(IsEnabled(ID_CLEAR_MATRIX), keepsProblem);
    QCOMPARE(IsEnabled(ID_FIND_OPTIMAL), keepsProblem);
    // Only the flag says the prices no longer count.
    QVERIFY(
        std::equal(&PriceMatrix[0][0], &PriceMatrix[0][0] + MAX_SIZE * MAX_SIZE, &before[0][0]));
}

void VelkViewTest::showHideAndCloseMessage() {
    SaveNumber(QStringLiteral("3"));
    Command(ID_SHOW_HIDE_MATRIX);
    QVERIFY(PricesWindowOpen());
    QCOMPARE(View()->m_pPricesDlg->m_gridSize, 3);
    QVERIFY(PriceField(2, 2) != nullptr);
    Command(ID_SHOW_HIDE_MATRIX);
    QVERIFY(!PricesWindowOpen());

    Command(ID_SHOW_HIDE_MATRIX);
    QCOMPARE(View()->SendMessage(WM_CLOSEMATRIX), LRESULT(0));
    QVERIFY(!PricesWindowOpen());

    // Escape with prices entered has the view close the window, once the dialog has returned.
    Command(ID_RANDOMIZE_PRICES);
    Command(ID_SHOW_HIDE_MATRIX);
    QVERIFY(g_pricesEntered);
    CPricesMatrixDlg* dialog = View()->m_pPricesDlg.get();
    // A window whose owner is active counts as active itself, so wait for the activation.
    dialog->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), dialog);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(PricesWindowOpen());
    QTRY_VERIFY(!PricesWindowOpen());
    QCOMPARE(View()->m_size, 3);
}

void VelkViewTest::randomizeFillsOnlyTheProblem() {
    FillPriceMatrix(-7);
    SaveNumber(QStringLiteral("3"));
    MessageBoxAnswers answers;
    Command(ID_RANDOMIZE_PRICES);
    QVERIFY(answers.Requests().empty());
    QVERIFY(g_pricesEntered);
    QVERIFY(!View()->m_solved);
    for (int i = 0; i < MAX_SIZE; ++i) {
        for (int j = 0; j < MAX_SIZE; ++j) {
            const int price = PriceMatrix[i][j];
            const bool inProblem = i < 3 && j < 3;
            QVERIFY2(inProblem ? price >= 1 && price <= 99 : price == -7,
                     qPrintable(QStringLiteral("[%1][%2] = %3").arg(i).arg(j).arg(price)));
        }
    }
    // The prices window opens with them.
    Command(ID_SHOW_HIDE_MATRIX);
    QCOMPARE(PriceField(1, 2)->text(), QString::number(PriceMatrix[1][2]));
}

// New prices hide a solution drawn for the old ones; refused, they leave it.
void VelkViewTest::randomizeAsksWhenPricesEntered() {
    SolveRandomProblem();
    PriceMatrix[1][2] = 500;

    MessageBoxAnswers answers;
    answers.Queue(IDNO);
    Command(ID_RANDOMIZE_PRICES);
    QCOMPARE(answers.Requests().size(), size_t(1));
    QCOMPARE(answers.Requests()[0].text,
             QStringLiteral("Matrix already filled. Replace with random prices?"));
    QCOMPARE(answers.Requests()[0].type, kQuestion);
    QCOMPARE(PriceMatrix[1][2], 500);
    QVERIFY(g_pricesEntered);
    QVERIFY(View()->m_solved);

    answers.Queue(IDYES);
    Command(ID_RANDOMIZE_PRICES);
    QCOMPARE(answers.Requests().size(), size_t(2));
    QVERIFY(PriceMatrix[1][2] >= 1 && PriceMatrix[1][2] <= 99);
    QVERIFY(g_pricesEntered);
    QVERIFY(!View()->m_solved);
    QVERIFY(IsEnabled(ID_FIND_OPTIMAL));
}

// The generator is seeded with the time in seconds every time.
void VelkViewTest::randomizeSameSecondSamePrices() {
    SaveNumber(QStringLiteral("20"));
    MessageBoxAnswers answers;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::time_t before = std::time(nullptr);
        answers.Queue(IDYES);
        Command(ID_RANDOMIZE_PRICES);
        int first[MAX_SIZE][MAX_SIZE];
        std::copy(&PriceMatrix[0][0], &PriceMatrix[0][0] + MAX_SIZE * MAX_SIZE, &first[0][0]);
        FillPriceMatrix(0);
        answers.Queue(IDYES);
        Command(ID_RANDOMIZE_PRICES);
        if (std::time(nullptr) == before) {
            QVERIFY(std::equal(&PriceMatrix[0][0], &PriceMatrix[0][0] + MAX_SIZE * MAX_SIZE,
                               &first[0][0]));
            return;
        }
    }
    QFAIL("the clock passed a second during every attempt");
}

void VelkViewTest::clearMatrix() {
    SolveRandomProblem();
    const int price = PriceMatrix[2][1];

    MessageBoxAnswers answers;
    answers.Queue(IDNO);
    Command(ID_CLEAR_MATRIX);
    QCOMPARE(answers.Requests().size(), size_t(1));
    QCOMPARE(answers.Requests()[0].text, QStringLiteral("Clear matrix prices. Are you sure?"));
    QCOMPARE(answers.Requests()[0].type, kQuestion);
    QVERIFY(g_pricesEntered);
    QVERIFY(View()->m_solved);

    answers.Queue(IDYES);
    Command(ID_CLEAR_MATRIX);
    QVERIFY(!g_pricesEntered);
    QVERIFY(!View()->m_solved);
    QCOMPARE(View()->m_size, 3);
    QCOMPARE(PriceMatrix[2][1], price);
    QVERIFY(!IsEnabled(ID_FIND_OPTIMAL));
    QVERIFY(!IsEnabled(ID_CLEAR_MATRIX));
    // The prices no longer count, so the window opens empty.
    Command(ID_SHOW_HIDE_MATRIX);
    QVERIFY(PriceField(2, 1)->text().isEmpty());
}

void VelkViewTest::readMatrix_data() {
    QTest::addColumn<QString>("column2Row3");
    QTest::addColumn<bool>("valid");
    QTest::newRow("all valid") << "42" << true;
    QTest::newRow("empty field in column 2, row 3") << "" << false;
    QTest::newRow("0 in column 2, row 3") << "0" << false;
}

// A read replaces the stored prices (all of them, or those before a bad field), so a solution
// drawn for the old ones is hidden.
void VelkViewTest::readMatrix() {
    QFETCH(QString, column2Row3);
    QFETCH(bool, valid);
    SolveRandomProblem();
    Command(ID_SHOW_HIDE_MATRIX);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            PriceField(i, j)->setText(QString::number(10 * (i + 1) + j + 1));
        }
    }
    PriceField(1, 2)->setText(column2Row3);

    MessageBoxAnswers answers;
    Command(ID_READ_MATRIX);
    QCOMPARE(answers.Requests().size(), size_t(valid ? 0 : 1));
    if (!valid) {
        QCOMPARE(answers.Requests()[0].text, QStringLiteral("Bad price."));
    }
    QCOMPARE(g_pricesEntered, valid);
    QVERIFY(!View()->m_solved);
    QVERIFY(PricesWindowOpen());
    QCOMPARE(PriceMatrix[1][1], 22);
    QCOMPARE(IsEnabled(ID_FIND_OPTIMAL), valid);

    if (valid) {
        QCOMPARE(PriceMatrix[2][2], 33);
        Command(ID_FIND_OPTIMAL);
        QVERIFY(View()->m_solved);
    }
}

void VelkViewTest::startingOverClosesWindowAndDrawing_data() {
    QTest::addColumn<UINT>("command");
    QTest::newRow("New") << ID_FILE_NEW;
    QTest::newRow("Open") << ID_FILE_OPEN;
}

// Starting over closes the prices window, which would otherwise keep its old size with no size
// set and lock out every way to a new problem, and hides the drawing of the old problem.
void VelkViewTest::startingOverClosesWindowAndDrawing() {
    QFETCH(UINT, command);
    FileDialogAnswer files;
    files.m_openName = m_files.filePath(QStringLiteral("problem.vlk"));
    QFile file(files.m_openName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    SolveRandomProblem();
    Command(ID_SHOW_HIDE_MATRIX);
    QVERIFY(PricesWindowOpen());
    const int price = PriceMatrix[0][0];

    // Asked whether to save the changed problem first: No.
    MessageBoxAnswers answers;
    answers.Queue(IDNO);
    Command(command);
    QCOMPARE(answers.Requests().size(), size_t(1));
    QVERIFY(!PricesWindowOpen());
    QVERIFY(!View()->m_solved);
    QCOMPARE(View()->m_size, 0);
    QVERIFY(!g_pricesEntered);
    QCOMPARE(NumberEdit()->text(), QStringLiteral("3"));
    QCOMPARE(PriceMatrix[0][0], price);
    QVERIFY(!IsEnabled(ID_SHOW_HIDE_MATRIX));

    SaveNumber(QStringLiteral("4"));
    QCOMPARE(answers.Requests().size(), size_t(1));
    QCOMPARE(View()->m_size, 4);
    Command(ID_SHOW_HIDE_MATRIX);
    QVERIFY(PricesWindowOpen());
    QVERIFY(PriceField(3, 3) != nullptr);
    QVERIFY(PriceField(3, 3)->text().isEmpty());
}

QTEST_MAIN(VelkViewTest)
#include "tst_velkview.moc"
