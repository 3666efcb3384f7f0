#include "methodhelpdlg.h"
#include "platform/commandids.h"
#include "steprecorder.h"
#include "steptext.h"
#include "testsupport.h"
#include "viewsupport.h"

#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTextBrowser>
#include <QtTest>

// Help > "The method of potentials" and F1 in the running program: the command's place in the Help
// menu and its rule, and the page it opens.
class MethodHelpTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void helpMenuKeepsAboutAndAddsThePage();
    void f1OpensThePageOnTheWorkedExample();

private:
    std::unique_ptr<SettingsSandbox> m_settings;
};

void MethodHelpTest::initTestCase() {
    QApplication::setQuitOnLastWindowClosed(false);
}

void MethodHelpTest::init() {
    m_settings = std::make_unique<SettingsSandbox>();
    QVERIFY(StartProgram());
}

void MethodHelpTest::cleanup() {
    theApp.ExitInstance();
    m_settings.reset();
}

// About stays first and keeps its text and number; the page follows with a mnemonic of its own.
// Its rule enables it from the start, with no size and no prices.
void MethodHelpTest::helpMenuKeepsAboutAndAddsThePage() {
    QMenu* help = MainFrame()->menuBar()->actions().at(3)->menu();
    QCOMPARE(help->title(), QStringLiteral("&Help"));
    const QList<QAction*> items = help->actions();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0]->text(), QStringLiteral("&About Velk..."));
    QCOMPARE(CFrameWnd::CommandIdOf(items[0]), ID_APP_ABOUT);
    QCOMPARE(items[1]->text(), QStringLiteral("The &method of potentials"));
    QCOMPARE(CFrameWnd::CommandIdOf(items[1]), ID_HELP_METHOD);
    QCOMPARE(QKeySequence::mnemonic(items[1]->text()), QKeySequence(Qt::ALT | Qt::Key_M));
    MainFrame()->UpdateCmdUI();
    QVERIFY(IsEnabled(ID_HELP_METHOD));
    QVERIFY(items[1]->isEnabled());
}

// F1 on the main window opens the page beside the program; it walks through the worked example
// with the program's own lines for each of its four steps, and says how to read the steps window.
// F1 again brings back the same page after Escape hid it.
void MethodHelpTest::f1OpensThePageOnTheWorkedExample() {
    QVERIFY(theApp.m_pMethodHelp == nullptr);
    QTest::keyClick(MainFrame(), Qt::Key_F1);
    QVERIFY(theApp.m_pMethodHelp != nullptr);
    CMethodHelpDlg* page = theApp.m_pMethodHelp;
    QVERIFY(page->isVisible());
    QCOMPARE(page->parentWidget(), MainFrame());
    // Clear of the main window, where the screen has room beside it.
    const QRect screen = MainFrame()->screen()->availableGeometry();
    QVERIFY(screen.width() >= MainFrame()->frameGeometry().width() + 360);
    QVERIFY(!page->frameGeometry().intersects(MainFrame()->frameGeometry()));
    QVERIFY(screen.contains(page->frameGeometry()));
    QCOMPARE(page->windowTitle(), QStringLiteral("The method of potentials"));

    const QString text = page->Browser()->toPlainText().simplified();
    const int prices[3][3] = {{2, 5, 6}, {5, 8, 6}, {3, 8, 8}};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            PriceMatrix[i][j] = prices[i][j];
        }
    }
    const std::vector<SolutionStep> steps = RecordStepsKeepingTableau(3);
    QCOMPARE(steps.size(), size_t(4));
    const auto mentions = [&text](const std::string& line) {
        return text.contains(QString::fromStdString(line).simplified());
    };
    QVERIFY2(mentions(DescribeStart(steps[0])), qPrintable(text));
    for (size_t k = 0; k < steps.size(); ++k) {
        QVERIFY2(mentions(DescribeStep(steps[k])), qPrintable(QString::number(k + 1)));
        QVERIFY(text.contains(
            QStringLiteral("Step %1 of 4, total %2.").arg(k + 1).arg(steps[k].total)));
    }
    QVERIFY(text.contains(QStringLiteral("Reading the steps window")));
    QVERIFY(text.contains(QStringLiteral("u + v \u2212 c")));

    QTest::keyClick(page->Browser(), Qt::Key_Escape);
    QVERIFY(!page->isVisible());
    MainFrame()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(MainFrame()));
    QTest::keyClick(MainFrame(), Qt::Key_F1);
    QCOMPARE(theApp.m_pMethodHelp.data(), page);
    QVERIFY(page->isVisible());
}

QTEST_MAIN(MethodHelpTest)
#include "tst_methodhelp.moc"
