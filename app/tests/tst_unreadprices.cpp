#include "assignment.h"
#include "platform/commandids.h"
#include "platform/printdialog.h"
#include "problemfile.h"
#include "testsupport.h"
#include "viewsupport.h"

#include <QFile>
#include <QPainter>
#include <QtTest>

#include <algorithm>
#include <iterator>

namespace {

const QString kQuestion =
    QStringLiteral("The prices window holds prices that were not read. Read them now?");

// The worked example: customer i, producer j costs prices[i][j]. Its optimum pairs C1-P2,
// C2-P3 and C3-P1 for 5 + 6 + 3 = 14; with C1-P2 typed down from 5 to 1 the same pairs cost
// 1 + 6 + 3 = 10, the new optimum.
const int kWorkedExample[3][3] = {{2, 5, 6}, {5, 8, 6}, {3, 8, 8}};

// What is typed into the open prices window.
enum class Edits {
    None,
    Cheaper, // C1-P2 from 5 to 1 (with no prices stored, the other eight fields are typed too)
    Bad,     // C1-P2 holds "y", no price ("x" would be a forbidden pair); the other fields as for
             // Cheaper
};

enum class Action { FindOptimal, ShowHide, CloseBox };

// The commands that would go on without the typed prices, other than solving and closing the
// prices window.
enum class FileCommand { Save, SaveAs, New, Open, RecentFile, Exit, MainCloseBox, Print, Export };

// What the view draws now, into an image that starts out in a colour the drawing never uses.
QImage DrawView() {
    QImage image(300, 280, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter dc(&image);
    dc.setFont(View()->font());
    dc.setPen(Qt::black);
    View()->OnDraw(&dc);
    return image;
}

// Whether the view draws the solution with this total in its top-left corner, or for 0, draws
// nothing at all.
bool DrawsTotal(int total) {
    const QImage image = DrawView();
    if (total == 0) {
        QImage blank(image.size(), image.format());
        blank.fill(Qt::magenta);
        return image == blank;
    }
    const QString text = QStringLiteral("Total: %1").arg(total);
    const QFontMetrics metrics(View()->font());
    QImage expected(metrics.horizontalAdvance(text), metrics.height(), QImage::Format_RGB32);
    expected.fill(View()->palette().color(QPalette::Base));
    QPainter dc(&expected);
    dc.setFont(View()->font());
    dc.setPen(Qt::black);
    dc.drawText(0, metrics.ascent(), text);
    dc.end();
    return image.copy(0, 0, expected.width(), expected.height()) == expected;
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString WindowCaption() {
    return View()->m_pPricesDlg->windowTitle();
}

} // namespace

// Prices typed into the prices window but not read: the question before Find optimal decision,
// Show/hide matrix and the close box, and what each answer leaves behind.
class UnreadPricesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rules_data();
    void rules();
    void workedExampleEditedThenFound();
    void fileCommandsAskFirst_data();
    void fileCommandsAskFirst();

private:
    std::unique_ptr<SettingsSandbox> m_settings;
    QTemporaryDir m_files;
};

void UnreadPricesTest::initTestCase() {
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(m_files.isValid());
}

void UnreadPricesTest::init() {
    m_settings = std::make_unique<SettingsSandbox>();
    QVERIFY(StartProgram());
}

void UnreadPricesTest::cleanup() {
    theApp.ExitInstance();
    m_settings.reset();
}

void UnreadPricesTest::rules_data() {
    QTest::addColumn<Action>("action");
    QTest::addColumn<bool>("windowOpen");
    QTest::addColumn<bool>("stored"); // the worked example is stored (and solved) beforehand
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<int>("answer"); // to the question; 0 when none is expected
    // After the action:
    QTest::addColumn<bool>("badPrice");     // "Bad price." was shown
    QTest::addColumn<int>("storedC1P2");    // PriceMatrix[0][1]
    QTest::addColumn<bool>("entered");      // g_pricesEntered
    QTest::addColumn<int>("drawnTotal");    // 0: nothing drawn
    QTest::addColumn<bool>("openAfter");    // the prices window exists
    QTest::addColumn<QString>("fieldC1P2"); // its text, while the window is open

    const auto F = Action::FindOptimal;
    const auto none = Edits::None, cheaper = Edits::Cheaper, bad = Edits::Bad;
    QTest::newRow("Find, window closed")
        << F << false << true << none << 0 << false << 5 << true << 14 << false << "";
    QTest::newRow("Find, no edits")
        << F << true << true << none << 0 << false << 5 << true << 14 << true << "5";
    QTest::newRow("Find, edited, Yes")
        << F << true << true << cheaper << IDYES << false << 1 << true << 10 << true << "1";
    QTest::newRow("Find, edited, No")
        << F << true << true << cheaper << IDNO << false << 5 << true << 14 << true << "5";
    QTest::newRow("Find, edited, Cancel")
        << F << true << true << cheaper << IDCANCEL << false << 5 << true << 14 << true << "1";
    QTest::newRow("Find, bad price, Yes")
        << F << true << true << bad << IDYES << true << 5 << false << 0 << true << "y";
    // Find optimal decision stays disabled without stored prices: nothing asks.
    QTest::newRow("Find, edited, no prices")
        << F << true << false << cheaper << 0 << false << 5 << false << 0 << true << "1";

    for (const Action close : {Action::ShowHide, Action::CloseBox}) {
        const char* const c = close == Action::ShowHide ? "Show/hide" : "close box";
        QTest::addRow("%s, no edits", c)
            << close << true << true << none << 0 << false << 5 << true << 14 << false << "";
        QTest::addRow("%s, no edits, no prices", c)
            << close << true << false << none << 0 << false << 5 << false << 0 << false << "";
        QTest::addRow("%s, edited, Yes", c)
            << close << true << true << cheaper << IDYES << false << 1 << true << 0 << false << "";
        QTest::addRow("%s, edited, No", c)
            << close << true << true << cheaper << IDNO << false << 5 << true << 14 << false << "";
        QTest::addRow("%s, edited, Cancel", c) << close << true << true << cheaper << IDCANCEL
                                               << false << 5 << true << 14 << true << "1";
        QTest::addRow("%s, edited, no prices, Yes", c)
            << close << true << false << cheaper << IDYES << false << 1 << true << 0 << false << "";
        QTest::addRow("%s, edited, no prices, No", c)
            << close << true << false << cheaper << IDNO << false << 5 << false << 0 << false << "";
        QTest::addRow("%s, edited, no prices, Cancel", c)
            << close << true << false << cheaper << IDCANCEL << false << 5 << false << 0 << true
            << "1";
        QTest::addRow("%s, bad price, Yes", c)
            << close << true << true << bad << IDYES << true << 5 << false << 0 << true << "y";
        QTest::addRow("%s, bad price, no prices, Yes", c)
            << close << true << false << bad << IDYES << true << 5 << false << 0 << true << "y";
    }
    // Opening the window asks nothing and shows the stored prices.
    QTest::newRow("Show/hide, window closed") << Action::ShowHide << false << true << none << 0
                                              << false << 5 << true << 14 << true << "5";
}

void UnreadPricesTest::rules() {
    QFETCH(Action, action);
    QFETCH(bool, windowOpen);
    QFETCH(bool, stored);
    QFETCH(Edits, edits);
    QFETCH(int, answer);
    QFETCH(bool, badPrice);
    QFETCH(int, storedC1P2);
    QFETCH(bool, entered);
    QFETCH(int, drawnTotal);
    QFETCH(bool, openAfter);
    QFETCH(QString, fieldC1P2);

    SaveNumber(QStringLiteral("3"));
    if (stored) {
        Command(ID_RANDOMIZE_PRICES);
    }
    // Without stored prices the table still holds the example, as after Clear matrix prices.
    for (int i = 0; i < 3; ++i) {
        std::copy(std::begin(kWorkedExample[i]), std::end(kWorkedExample[i]), PriceMatrix[i]);
    }
    if (stored) {
        Command(ID_FIND_OPTIMAL);
        QVERIFY(DrawsTotal(14));
    }
    if (windowOpen) {
        Command(ID_SHOW_HIDE_MATRIX);
        QVERIFY(PricesWindowOpen());
        if (edits != Edits::None && !stored) {
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 3; ++j) {
                    PriceField(i, j)->setText(QString::number(kWorkedExample[i][j]));
                }
            }
        }
        if (edits != Edits::None) {
            PriceField(0, 1)->setText(edits == Edits::Cheaper ? QStringLiteral("1")
                                                              : QStringLiteral("y"));
        }
        QCOMPARE(View()->m_pPricesDlg->HasUnreadEdits(), edits != Edits::None);
    }

    MessageBoxAnswers answers;
    if (answer != 0) {
        answers.Queue(answer);
    }
    switch (action) {
    case Action::FindOptimal:
        Command(ID_FIND_OPTIMAL);
        break;
    case Action::ShowHide:
        Command(ID_SHOW_HIDE_MATRIX);
        break;
    case Action::CloseBox:
        View()->m_pPricesDlg->close();
        // The dialog posts its request to the view, which handles it on the next turn.
        QVERIFY(answers.Requests().empty());
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        break;
    }

    QStringList texts;
    for (const MessageBoxRequest& request : answers.Requests()) {
        texts << request.text;
    }
    QStringList expectedTexts;
    if (answer != 0) {
        expectedTexts << kQuestion;
    }
    if (badPrice) {
        expectedTexts << QStringLiteral("Bad price.");
    }
    QCOMPARE(texts, expectedTexts);
    if (answer != 0) {
        QCOMPARE(answers.Requests()[0].type, UINT(MB_YESNOCANCEL | MB_ICONEXCLAMATION));
        QCOMPARE(answers.Requests()[0].caption, QStringLiteral("Velk"));
    }

    QCOMPARE(PriceMatrix[0][1], storedC1P2);
    QCOMPARE(PriceMatrix[2][0], 3);
    QCOMPARE(g_pricesEntered, entered);
    QCOMPARE(View()->m_solved, drawnTotal != 0);
    QVERIFY(DrawsTotal(drawnTotal));
    QCOMPARE(PricesWindowOpen(), openAfter);
    if (openAfter) {
        QCOMPARE(PriceField(0, 1)->text(), fieldC1P2);
        // Edits stay unread when nothing asked, when the answer was Cancel or the read failed.
        const bool stillUnread =
            edits != Edits::None && (answer == 0 || answer == IDCANCEL || badPrice);
        QCOMPARE(View()->m_pPricesDlg->HasUnreadEdits(), stillUnread);
    }
    // The enable rules see only the size, the stored prices and the window.
    QCOMPARE(IsEnabled(ID_FIND_OPTIMAL), entered);
    QCOMPARE(IsEnabled(ID_READ_MATRIX), openAfter);
    QCOMPARE(IsEnabled(ID_RANDOMIZE_PRICES), !openAfter);
}

// The student's road: open the worked example, solve it, type C1-P2 down from 5 to 1 and choose
// Find optimal decision without reading; answered Yes, the new price is read and solved.
void UnreadPricesTest::workedExampleEditedThenFound() {
    const QString path = m_files.filePath(QStringLiteral("worked.vlk"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("velk-problem 1\n3\n2 5 6\n5 8 6\n3 8 8\n");
    file.close();
    FileDialogAnswer files;
    files.m_openName = path;
    Command(ID_FILE_OPEN);
    QCOMPARE(View()->m_size, 3);
    QVERIFY(g_pricesEntered);
    Command(ID_FIND_OPTIMAL);
    QVERIFY(DrawsTotal(14));

    Command(ID_SHOW_HIDE_MATRIX);
    QCOMPARE(WindowCaption(), QStringLiteral("Prices matrix"));
    QLineEdit* field = PriceField(0, 1);
    QCOMPARE(field->text(), QStringLiteral("5"));
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("1"));
    QCOMPARE(field->text(), QStringLiteral("1"));
    QCOMPARE(WindowCaption(), QStringLiteral("Prices matrix*"));
    QVERIFY(field->palette().color(QPalette::Base) !=
            PriceField(0, 0)->palette().color(QPalette::Base));

    MessageBoxAnswers answers;
    answers.Queue(IDYES);
    Command(ID_FIND_OPTIMAL);
    QCOMPARE(answers.Requests().size(), size_t(1));
    QCOMPARE(answers.Requests()[0].text, kQuestion);
    QCOMPARE(PriceMatrix[0][1], 1);
    QVERIFY(View()->m_solved);
    QVERIFY(DrawsTotal(10));
    // What the window shows is what was solved: nothing is marked any more.
    QVERIFY(PricesWindowOpen());
    QCOMPARE(WindowCaption(), QStringLiteral("Prices matrix"));
    QCOMPARE(field->palette().color(QPalette::Base),
             PriceField(0, 0)->palette().color(QPalette::Base));

    // A second Find asks nothing.
    Command(ID_FIND_OPTIMAL);
    QCOMPARE(answers.Requests().size(), size_t(1));
    QVERIFY(DrawsTotal(10));
}

void UnreadPricesTest::fileCommandsAskFirst_data() {
    QTest::addColumn<FileCommand>("command");
    QTest::addColumn<QString>("typed"); // into the field of C1-P2, which holds 5
    QTest::addColumn<int>("answer");    // to the question
    QTest::addColumn<bool>("goesOn");   // the command is carried out

    const std::pair<FileCommand, const char*> commands[] = {
        {FileCommand::Save, "Save"},
        {FileCommand::SaveAs, "Save As"},
        {FileCommand::New, "New"},
        {FileCommand::Open, "Open"},
        {FileCommand::RecentFile, "recent file"},
        {FileCommand::Exit, "Exit"},
        {FileCommand::MainCloseBox, "main window's close box"},
        {FileCommand::Print, "Print"},
        {FileCommand::Export, "Export as PDF"},
    };
    for (const auto& [command, name] : commands) {
        QTest::addRow("%s, Yes", name) << command << "1" << IDYES << true;
        QTest::addRow("%s, No", name) << command << "1" << IDNO << true;
        QTest::addRow("%s, Cancel", name) << command << "1" << IDCANCEL << false;
        QTest::addRow("%s, bad price, Yes", name) << command << "y" << IDYES << false;
    }
}

// Every command that would go on without the prices typed into the prices window first asks
// whether to read them: Yes reads them (a bad price stops the command), No goes on with the
// stored prices, Cancel does nothing and keeps what was typed.
void UnreadPricesTest::fileCommandsAskFirst() {
    QFETCH(FileCommand, command);
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(bool, goesOn);

    // The worked example as a file velk would write otherwise, so that a save shows; and a
    // 1 x 1 problem, the other recent file.
    const QByteArray exampleText("velk-problem 1\n3\n2\t5\t6\n5\t8\t6\n3\t8\t8\n");
    const QString example = WriteTestFile(m_files, QStringLiteral("example.vlk"), exampleText);
    const QString other =
        WriteTestFile(m_files, QStringLiteral("other.vlk"), "velk-problem 1\n1\n7\n");
    FileDialogAnswer files;
    for (const QString& name : {other, example}) {
        files.m_openName = name;
        Command(ID_FILE_OPEN);
    }
    QCOMPARE(View()->m_size, 3);
    QCOMPARE(theApp.GetRecentFileList()->Names(), (QStringList{example, other}));
    files.m_asked = 0;
    files.m_openName = other;
    files.m_saveName = m_files.filePath(QStringLiteral("copy.vlk"));
    int printDialogs = 0;
    const PrintDialogHook previousPrint = SetPrintDialogHook([&printDialogs](QPrinter&) {
        ++printDialogs;
        return false;
    });

    Command(ID_SHOW_HIDE_MATRIX);
    PriceField(0, 1)->setText(typed);
    QVERIFY(View()->m_pPricesDlg->HasUnreadEdits());

    MessageBoxAnswers answers;
    answers.Queue(answer);
    // After a read the problem is changed: giving it up asks to save it, answered No.
    answers.Queue(IDNO);
    switch (command) {
    case FileCommand::Save:
        Command(ID_FILE_SAVE);
        break;
    case FileCommand::SaveAs:
        Command(ID_FILE_SAVE_AS);
        break;
    case FileCommand::New:
        Command(ID_FILE_NEW);
        break;
    case FileCommand::Open:
        Command(ID_FILE_OPEN);
        break;
    case FileCommand::RecentFile:
        Command(ID_FILE_MRU_FILE1 + 1);
        break;
    case FileCommand::Exit:
        Command(ID_APP_EXIT);
        break;
    case FileCommand::MainCloseBox:
        MainFrame()->close();
        break;
    case FileCommand::Print:
        Command(ID_FILE_PRINT);
        break;
    case FileCommand::Export:
        Command(ID_FILE_EXPORT_PDF);
        break;
    }
    SetPrintDialogHook(previousPrint);

    QVERIFY(!answers.Requests().empty());
    QCOMPARE(answers.Requests()[0].text, kQuestion);
    const bool badPrice = typed == QStringLiteral("y") && answer == IDYES;
    QCOMPARE(answers.Requests().size() > 1 && answers.Requests()[1].text == "Bad price.", badPrice);

    bool wentOn = false;
    switch (command) {
    case FileCommand::Save:
        wentOn = ReadFile(example) != exampleText;
        break;
    case FileCommand::SaveAs:
    case FileCommand::Export:
        wentOn = files.m_asked != 0;
        break;
    case FileCommand::New:
        wentOn = View()->m_size == 0;
        break;
    case FileCommand::Open:
    case FileCommand::RecentFile:
        wentOn = View()->m_size == 1;
        break;
    case FileCommand::Exit:
    case FileCommand::MainCloseBox:
        wentOn = !MainFrame()->isVisible();
        break;
    case FileCommand::Print:
        wentOn = printDialogs != 0;
        break;
    }
    QCOMPARE(wentOn, goesOn);
    // Yes stored the typed price, No kept the stored one.
    QCOMPARE(PriceMatrix[0][1], answer == IDYES && !badPrice ? 1 : 5);
    if (!goesOn) {
        // Nothing typed is lost: the field keeps it, still unread.
        QVERIFY(PricesWindowOpen());
        QCOMPARE(PriceField(0, 1)->text(), typed);
        QVERIFY(View()->m_pPricesDlg->HasUnreadEdits());
        QCOMPARE(ReadFile(example), exampleText);
    }
    if (command == FileCommand::Save && goesOn) {
        QCOMPARE(ReadFile(example), FormatProblemFile(View()->GetProblem()));
    }
}

QTEST_MAIN(UnreadPricesTest)
#include "tst_unreadprices.moc"
