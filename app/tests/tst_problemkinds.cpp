#include "assignment.h"
#include "platform/commandids.h"
#include "platform/resources.h"
#include "testsupport.h"
#include "viewsupport.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QtTest>

namespace {

const QRgb kPairColour = qRgb(10, 10, 10);

QStringList Texts(const QList<QAction*>& actions) {
    QStringList texts;
    for (const QAction* action : actions) {
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return texts;
}

QMenu* ProblemMenu() {
    return MainFrame()->menuBar()->actions().at(1)->menu();
}

// Problem > Producers and customers... with the two numbers typed and OK pressed.
void ChooseNumbers(int producers, int customers) {
    WhenModal([producers, customers](QWidget* modal) {
        auto* dialog = dynamic_cast<CWnd*>(modal);
        qobject_cast<QLineEdit*>(dialog->GetDlgItem(IDC_PRODUCERS))
            ->setText(QString::number(producers));
        qobject_cast<QLineEdit*>(dialog->GetDlgItem(IDC_CUSTOMERS))
            ->setText(QString::number(customers));
        qobject_cast<QPushButton*>(dialog->GetDlgItem(IDOK))->click();
    });
    Command(ID_PROBLEM_NUMBERS);
}

// Saves the problem under a new name in folder and returns the file's bytes.
QByteArray SavedFile(const QTemporaryDir& folder) {
    FileDialogAnswer names;
    names.m_saveName = folder.filePath(QStringLiteral("kind.vlk"));
    Command(ID_FILE_SAVE_AS);
    QFile file(names.m_saveName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(not saved)");
}

bool ShowsPicture(const QImage& image, int x, int y, UINT bitmap) {
    return image.copy(x, y, 32, 32) ==
           LoadBitmap(bitmap).toImage().convertToFormat(QImage::Format_RGB32);
}

// Whether the image shows the text on the window colour with its top-left corner at (x, y).
bool ShowsText(const QImage& image, int x, int y, const QString& text) {
    const QFont font = View()->font();
    const QFontMetrics metrics(font);
    QImage expected(metrics.horizontalAdvance(text), metrics.height(), QImage::Format_RGB32);
    expected.fill(View()->palette().color(QPalette::Base));
    QPainter dc(&expected);
    dc.setFont(font);
    dc.setPen(Qt::black);
    dc.drawText(0, metrics.ascent(), text);
    dc.end();
    return image.copy(x, y, expected.width(), expected.height()) == expected;
}

// Whether a pair line ends just above customer picture k, or starts just under producer k.
bool LineAtCustomer(const QImage& image, int k) {
    for (int dx = -1; dx <= 1; ++dx) {
        if (image.pixel(36 + 64 * k + dx, 196) == kPairColour) {
            return true;
        }
    }
    return false;
}

bool LineAtProducer(const QImage& image, int k) {
    return image.pixel(36 + 64 * k, 65) == kPairColour;
}

} // namespace

// The Problem menu (Maximise, Producers and customers...), the prices window of an m x n problem
// with its forbidden pairs, and the drawing of such a problem.
class ProblemKindsTest : public ProgramTest {
    Q_OBJECT

private slots:
    void menusOfAPlainProblem();
    void kindChosenAndSaved_data();
    void kindChosenAndSaved();
    void numbersOutOfRangeRefused();
    void forbiddenPairsTyped_data();
    void forbiddenPairsTyped();
    void forbiddenPairsPasted();
    void drawingOfUnequalNumbers_data();
    void drawingOfUnequalNumbers();
};

// The menu bar gains the Problem menu and nothing else changes: the File menu's own test checks
// its items. Mnemonics: F, P, V, H along the bar; M and P within the Problem menu.
void ProblemKindsTest::menusOfAPlainProblem() {
    QCOMPARE(Texts(MainFrame()->menuBar()->actions()),
             QStringList({"&File", "&Problem", "&View", "&Help"}));
    QCOMPARE(Texts(ProblemMenu()->actions()),
             QStringList({"&Maximise", "&Producers and customers..."}));
    // Before a size there is nothing to maximise; the numbers can be chosen at once.
    QVERIFY(!IsEnabled(ID_PROBLEM_MAXIMISE));
    QVERIFY(IsEnabled(ID_PROBLEM_NUMBERS));
    SaveNumber(QStringLiteral("3"));
    QVERIFY(IsEnabled(ID_PROBLEM_MAXIMISE));
    QVERIFY(IsPlain(View()->m_kind));
    // While the prices window is open its grid fixes the numbers.
    Command(ID_SHOW_HIDE_MATRIX);
    QVERIFY(!IsEnabled(ID_PROBLEM_NUMBERS));
}

void ProblemKindsTest::kindChosenAndSaved_data() {
    QTest::addColumn<int>("producers");
    QTest::addColumn<int>("customers");
    QTest::addColumn<bool>("maximise");
    QTest::addColumn<QByteArray>("file");

    QTest::newRow("3 x 3 least: plain, version 1")
        << 3 << 3 << false << QByteArray("velk-problem 1\n3\n");
    QTest::newRow("3 x 3 maximise")
        << 3 << 3 << true
        << QByteArray("velk-problem 2\nproducers 3\ncustomers 3\ngreatest total\n");
    QTest::newRow("4 x 5 maximise")
        << 4 << 5 << true
        << QByteArray("velk-problem 2\nproducers 4\ncustomers 5\ngreatest total\n");
    QTest::newRow("5 x 3 least") << 5 << 3 << false
                                 << QByteArray(
                                        "velk-problem 2\nproducers 5\ncustomers 3\nleast total\n");
}

void ProblemKindsTest::kindChosenAndSaved() {
    QFETCH(int, producers);
    QFETCH(int, customers);
    QFETCH(bool, maximise);
    QFETCH(QByteArray, file);
    const QTemporaryDir folder;

    ChooseNumbers(producers, customers);
    if (maximise) {
        Command(ID_PROBLEM_MAXIMISE);
    }
    const ProblemKind& kind = View()->m_kind;
    QCOMPARE(kind.producers, producers);
    QCOMPARE(kind.customers, customers);
    QCOMPARE(kind.sense == ProblemSense::GreatestTotal, maximise);
    QCOMPARE(View()->m_size, std::max(producers, customers));
    QCOMPARE(NumberEdit()->text(), QString::number(std::max(producers, customers)));
    CCmdUI ui(ID_PROBLEM_MAXIMISE);
    MainFrame()->QueryCommandState(&ui);
    QCOMPARE(ui.m_nCheck, maximise ? 1 : 0);
    QCOMPARE(SavedFile(folder), file);

    // Maximise again turns it off: the least total.
    Command(ID_PROBLEM_MAXIMISE);
    QCOMPARE(kind.sense == ProblemSense::GreatestTotal, !maximise);
}

void ProblemKindsTest::numbersOutOfRangeRefused() {
    MessageBoxAnswers answers;
    WhenModal([](QWidget* modal) {
        auto* dialog = dynamic_cast<CWnd*>(modal);
        qobject_cast<QLineEdit*>(dialog->GetDlgItem(IDC_PRODUCERS))->setText("21");
        qobject_cast<QLineEdit*>(dialog->GetDlgItem(IDC_CUSTOMERS))->setText("4");
        qobject_cast<QPushButton*>(dialog->GetDlgItem(IDOK))->click();
        // Refused: the dialog stays; Cancel leaves the problem as it was.
        QVERIFY(modal->isVisible());
        qobject_cast<QPushButton*>(dialog->GetDlgItem(IDCANCEL))->click();
    });
    Command(ID_PROBLEM_NUMBERS);
    QCOMPARE(answers.Requests().size(), size_t(1));
    QCOMPARE(answers.Requests()[0].text,
             QStringLiteral("Incorrect number. Must be in range 1 - 20"));
    QCOMPARE(View()->m_size, 0);
}

void ProblemKindsTest::forbiddenPairsTyped_data() {
    QTest::addColumn<QString>("mark");
    QTest::newRow("x") << QStringLiteral("x");
    QTest::newRow("X with blanks") << QStringLiteral(" X ");
    QTest::newRow("-") << QStringLiteral("-");
}

// A 2 x 3 problem: three customer columns, two producer rows; the mark forbids C3/P1.
void ProblemKindsTest::forbiddenPairsTyped() {
    QFETCH(QString, mark);
    ChooseNumbers(2, 3);
    Command(ID_SHOW_HIDE_MATRIX);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 2; ++j) {
            QVERIFY(PriceField(i, j) != nullptr);
            PriceField(i, j)->setText(QString::number(10 * (i + 1) + j + 1));
        }
    }
    QVERIFY(PriceField(0, 2) == nullptr); // no third producer row
    PriceField(2, 0)->setText(mark);

    MessageBoxAnswers answers;
    Command(ID_READ_MATRIX);
    QCOMPARE(answers.Requests().size(), size_t(0));
    QVERIFY(g_pricesEntered);
    QVERIFY(View()->m_kind.forbidden[2][0]);
    QVERIFY(!View()->m_kind.forbidden[2][1]);
    QCOMPARE(PriceMatrix[2][1], 32);
    QVERIFY(!View()->m_pPricesDlg->HasUnreadEdits());

    // Opened again, the window shows the forbidden pair as "x"; a price typed over it is unread
    // until it is read, and then the pair is allowed again.
    Command(ID_SHOW_HIDE_MATRIX);
    Command(ID_SHOW_HIDE_MATRIX);
    QCOMPARE(PriceField(2, 0)->text(), QStringLiteral("x"));
    PriceField(2, 0)->setText(QStringLiteral("7"));
    QVERIFY(View()->m_pPricesDlg->HasUnreadEdits());
    Command(ID_READ_MATRIX);
    QVERIFY(!View()->m_kind.forbidden[2][0]);
    QCOMPARE(PriceMatrix[2][0], 7);
}

void ProblemKindsTest::forbiddenPairsPasted() {
    SaveNumber(QStringLiteral("2"));
    Command(ID_SHOW_HIDE_MATRIX);
    QWidget* window = View()->m_pPricesDlg->GetSafeHwnd();
    window->activateWindow();
    QTRY_VERIFY(window->isActiveWindow());
    PriceField(0, 0)->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(PriceField(0, 0)));
    QApplication::clipboard()->setText(QStringLiteral("5\tx\n-\t7\n"));
    QTest::keyClick(PriceField(0, 0), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(PriceField(1, 0)->text(), QStringLiteral("x"));
    Command(ID_READ_MATRIX);
    QVERIFY(g_pricesEntered);
    QVERIFY(View()->m_kind.forbidden[1][0]);
    QVERIFY(View()->m_kind.forbidden[0][1]);
    QVERIFY(!IsPlain(View()->m_kind));
    QCOMPARE(PriceMatrix[0][0], 5);
    QCOMPARE(PriceMatrix[1][1], 7);
}

void ProblemKindsTest::drawingOfUnequalNumbers_data() {
    QTest::addColumn<int>("producers");
    QTest::addColumn<int>("customers");
    QTest::addColumn<bool>("maximise");
    QTest::addColumn<QString>("total");
    // Customer i is best paired with producer i (price 1, or profit 9); the rest are 9 (or 1).
    QTest::newRow("3 x 5: two customers unserved") << 3 << 5 << false << QStringLiteral("Total: 3");
    QTest::newRow("5 x 3: two producers idle") << 5 << 3 << false << QStringLiteral("Total: 3");
    QTest::newRow("3 x 5 maximise") << 3 << 5 << true << QStringLiteral("Greatest total: 27");
}

void ProblemKindsTest::drawingOfUnequalNumbers() {
    QFETCH(int, producers);
    QFETCH(int, customers);
    QFETCH(bool, maximise);
    QFETCH(QString, total);
    ChooseNumbers(producers, customers);
    if (maximise) {
        Command(ID_PROBLEM_MAXIMISE);
    }
    Command(ID_RANDOMIZE_PRICES);
    for (int i = 0; i < customers; ++i) {
        for (int j = 0; j < producers; ++j) {
            PriceMatrix[i][j] = (i == j) == maximise ? 9 : 1;
        }
    }
    Command(ID_FIND_OPTIMAL);
    QVERIFY(View()->m_solved);

    const QImage image = DrawView(64 * 5 + 40);
    const int paired = std::min(producers, customers);
    for (int k = 0; k < 5; ++k) {
        QCOMPARE(ShowsPicture(image, 20 + 64 * k, 30, IDB_PRODUCER), k < producers);
        QCOMPARE(ShowsPicture(image, 20 + 64 * k, 200, IDB_CUSTOMER), k < customers);
        // Pair k joins producer k and customer k; the others have no line.
        QCOMPARE(LineAtProducer(image, k), k < paired);
        QCOMPARE(LineAtCustomer(image, k), k < paired);
    }
    QVERIFY2(ShowsText(image, 0, 0, total), qPrintable(total));
}

QTEST_MAIN(ProblemKindsTest)
#include "tst_problemkinds.moc"
