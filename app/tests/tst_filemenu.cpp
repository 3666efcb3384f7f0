#include "assignment.h"
#include "platform/commandids.h"
#include "platform/document.h"
#include "problemfile.h"
#include "testsupport.h"
#include "viewsupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QtTest>

namespace {

CDocument* Document() {
    return MainFrame()->GetActiveDocument();
}

QMenu* FileMenu() {
    return MainFrame()->menuBar()->actions().front()->menu();
}

// The File menu as the user sees it when it opens: the visible items' texts, "-" for a
// separator.
QStringList ShownFileMenu() {
    emit FileMenu()->aboutToShow();
    QStringList shown;
    for (const QAction* action : FileMenu()->actions()) {
        if (action->isVisible()) {
            shown << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
    }
    return shown;
}

// The shown items from the first recent file up to the separator after the recent files.
QStringList ShownRecentFiles() {
    const QStringList shown = ShownFileMenu();
    // The expression matches a whole item.
    const qsizetype first = shown.indexOf(QRegularExpression(QStringLiteral("&1 .*")));
    return first < 0 ? QStringList()
                     : shown.mid(first, shown.indexOf(QStringLiteral("-"), first) - first);
}

QAction* RecentFileItem(int number) {
    return MainFrame()->CommandActions().at(ID_FILE_MRU_FILE1 + UINT(number - 1));
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Size 3 and random prices: a problem with something to save.
void EnterProblem() {
    SaveNumber(QStringLiteral("3"));
    MessageBoxAnswers answers;
    answers.Queue(IDYES);
    Command(ID_RANDOMIZE_PRICES);
}

// Types another price into the first field of the prices window and reads the prices.
void ChangeFirstPrice() {
    Command(ID_SHOW_HIDE_MATRIX);
    QLineEdit* field = PriceField(0, 0);
    field->setText(field->text() == QLatin1String("99") ? QStringLiteral("98")
                                                        : QStringLiteral("99"));
    Command(ID_READ_MATRIX);
    Command(ID_SHOW_HIDE_MATRIX);
}

enum SaveAsOutcome { Saved, Cancelled, Failed };

} // namespace

// The File menu's document commands: its items with their keys and rules, Save As, and the
// recently used files.
class FileMenuTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void itemsKeysAndRules();
    void saveAs_data();
    void saveAs();
    void recentFilesFollowOpenAndSave();
    void recentFileThatNoLongerOpensIsDropped_data();
    void recentFileThatNoLongerOpensIsDropped();
    void recentFileKeptWhenTheUserKeepsTheProblem();
    void captionNamesTheOpenFile_data();
    void captionNamesTheOpenFile();

private:
    void Start();
    QString FilePath(const QString& name) const { return m_files->filePath(name); }
    QString WriteFile(const QString& name, const QByteArray& content) const {
        return WriteTestFile(*m_files, name, content);
    }
    QStringList FolderListing() const { return ::FolderListing(*m_files); }

    std::unique_ptr<SettingsSandbox> m_settings;
    std::unique_ptr<QTemporaryDir> m_files;
};

void FileMenuTest::initTestCase() {
    QApplication::setQuitOnLastWindowClosed(false);
}

void FileMenuTest::init() {
    m_settings = std::make_unique<SettingsSandbox>();
    m_files = std::make_unique<QTemporaryDir>();
    QVERIFY(m_files->isValid());
}

void FileMenuTest::cleanup() {
    theApp.ExitInstance();
    m_files.reset();
    m_settings.reset();
}

void FileMenuTest::Start() {
    QVERIFY(StartProgram());
}

// The File menu in order, each item with the key the menu shows, the accelerator that sends its
// command, and whether its rule enables it with no size set and with a solved problem whose
// prices window is closed.
void FileMenuTest::itemsKeysAndRules() {
    struct Item {
        const char* text; // "-" for a separator
        UINT command;
        QKeyCombination key; // Qt::Key_unknown for none
        bool enabledAtStart;
        bool enabledWhenSolved;
    };
    const QKeyCombination none(Qt::Key_unknown);
    const Item items[] = {
        {"&New", ID_FILE_NEW, Qt::CTRL | Qt::Key_N, true, true},
        {"&Open...", ID_FILE_OPEN, Qt::CTRL | Qt::Key_O, true, true},
        {"Save", ID_FILE_SAVE, Qt::CTRL | Qt::Key_S, true, true},
        {"Sa&ve As...", ID_FILE_SAVE_AS, Qt::CTRL | Qt::SHIFT | Qt::Key_S, true, true},
        {"-", 0, none, false, false},
        {"&Enter number", ID_ENTER_NUMBER, none, true, true},
        {"&Show/hide matrix", ID_SHOW_HIDE_MATRIX, none, false, true},
        {"&Read matrix prices", ID_READ_MATRIX, none, false, false},
        {"R&adomize prices", ID_RANDOMIZE_PRICES, none, false, true},
        {"&Clear matrix prices", ID_CLEAR_MATRIX, none, false, true},
        {"-", 0, none, false, false},
        {"&Find optimal decision", ID_FIND_OPTIMAL, none, false, true},
        {"Show solution s&teps", ID_SHOW_STEPS, none, false, true},
        {"-", 0, none, false, false},
        {"&Print...", ID_FILE_PRINT, Qt::CTRL | Qt::Key_P, false, true},
        {"Export as P&DF...", ID_FILE_EXPORT_PDF, none, false, true},
        {"-", 0, none, false, false},
        {"E&xit", ID_APP_EXIT, none, true, true},
    };

    Start();
    const auto check = [&items](bool solved) {
        QList<QAction*> shown;
        for (QAction* action : FileMenu()->actions()) {
            if (action->isVisible()) {
                shown << action;
            }
        }
        QCOMPARE(shown.size(), qsizetype(std::size(items)));
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const Item& item = items[i];
            const QAction* action = shown[i];
            const QString where = QStringLiteral("item %1 \"%2\"").arg(i).arg(item.text);
            if (QLatin1String(item.text) == QLatin1String("-")) {
                QVERIFY2(action->isSeparator(), qPrintable(where));
                continue;
            }
            const QStringList textAndKey = action->text().split(QLatin1Char('\t'));
            QCOMPARE(textAndKey[0], QString::fromUtf8(item.text));
            QCOMPARE(CFrameWnd::CommandIdOf(action), item.command);
            QVERIFY2(action->shortcut().isEmpty(), qPrintable(where));

            // The key the item shows is the accelerator that sends its command.
            if (item.key == QKeyCombination(Qt::Key_unknown)) {
                QVERIFY2(textAndKey.size() == 1, qPrintable(where));
            } else {
                QCOMPARE(textAndKey.size(), qsizetype(2));
                QCOMPARE(QKeySequence(textAndKey[1], QKeySequence::PortableText),
                         QKeySequence(item.key));
                const auto& accelerators = MainFrame()->AcceleratorActions();
                QVERIFY2(std::any_of(accelerators.begin(), accelerators.end(),
                                     [&item](const QAction* accelerator) {
                                         return CFrameWnd::CommandIdOf(accelerator) ==
                                                    item.command &&
                                                accelerator->shortcut() == QKeySequence(item.key);
                                     }),
                         qPrintable(where));
            }
            QVERIFY2(action->isEnabled() == (solved ? item.enabledWhenSolved : item.enabledAtStart),
                     qPrintable(where + (solved ? QStringLiteral(", solved")
                                                : QStringLiteral(", at start"))));
        }
    };

    emit FileMenu()->aboutToShow();
    check(false);
    EnterProblem();
    Command(ID_FIND_OPTIMAL);
    QVERIFY(View()->m_solved);
    emit FileMenu()->aboutToShow();
    check(true);

    // The mnemonics of the document commands and of the recent files are used by no other item.
    for (const char* name : {"/no/one.vlk", "/no/two.vlk", "/no/three.vlk", "/no/four.vlk"}) {
        theApp.AddToRecentFileList(QString::fromLatin1(name));
    }
    emit FileMenu()->aboutToShow();
    QStringList mnemonics;
    for (const QAction* action : FileMenu()->actions()) {
        const QString text = action->text().section(QLatin1Char('\t'), 0, 0);
        const qsizetype amp = text.indexOf(QLatin1Char('&'));
        if (amp >= 0 && amp + 1 < text.size()) {
            mnemonics << text.mid(amp + 1, 1).toLower();
        }
    }
    for (const char* own : {"n", "o", "v", "p", "d", "1", "2", "3", "4"}) {
        QVERIFY2(mnemonics.count(QLatin1String(own)) == 1,
                 qPrintable(own + QStringLiteral(": ") + mnemonics.join(QLatin1Char(' '))));
    }
}

void FileMenuTest::saveAs_data() {
    QTest::addColumn<int>("outcome");
    QTest::newRow("a new name") << int(Saved);
    QTest::newRow("cancelled in the dialog") << int(Cancelled);
    QTest::newRow("a folder in the way") << int(Failed);
}

// Save As asks for a name though the document has one and saves there; the earlier file stays
// as it was and the document goes on under the new name. Cancelled, it changes nothing; failed,
// it says so and changes nothing else.
void FileMenuTest::saveAs() {
    QFETCH(int, outcome);
    Start();
    EnterProblem();
    FileDialogAnswer files;
    const QString exercise = files.m_saveName = FilePath(QStringLiteral("exercise.vlk"));
    Command(ID_FILE_SAVE);
    const QByteArray exerciseContent = ReadFile(exercise);
    QVERIFY(exerciseContent.startsWith("velk-problem 1\n3\n"));

    ChangeFirstPrice(); // the variant
    QVERIFY(Document()->IsModified());
    const QByteArray variantContent = FormatProblemFile(View()->GetProblem());
    QVERIFY(variantContent != exerciseContent);
    const QString variant = FilePath(QStringLiteral("variant.vlk"));
    if (outcome == Failed) {
        QVERIFY(QDir(m_files->path()).mkdir(QStringLiteral("variant.vlk")));
    }
    const QStringList listing = FolderListing();

    files.m_saveName = outcome == Cancelled ? QString() : variant;
    files.m_asked = 0;
    MessageBoxAnswers answers;
    MainFrame()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(MainFrame()));
    View()->setFocus();
    QTest::keyClick(View(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);

    QCOMPARE(files.m_asked, 1);
    QCOMPARE(answers.Requests().size(), size_t(outcome == Failed ? 1 : 0));
    QCOMPARE(ReadFile(exercise), exerciseContent);
    if (outcome != Saved) {
        if (outcome == Failed) {
            const QStringList message = answers.Requests()[0].text.split(QLatin1Char('\n'));
            QCOMPARE(message.value(0), variant);
            QCOMPARE(message.value(1), QStringLiteral("Failed to save document."));
        }
        QCOMPARE(FolderListing(), listing);
        QCOMPARE(Document()->GetPathName(), exercise);
        QCOMPARE(Document()->GetTitle(), QStringLiteral("exercise.vlk"));
        QVERIFY(Document()->IsModified());
        QCOMPARE(theApp.GetRecentFileList()->Names(), QStringList{exercise});
        return;
    }
    QCOMPARE(ReadFile(variant), variantContent);
    QCOMPARE(Document()->GetPathName(), variant);
    QCOMPARE(Document()->GetTitle(), QStringLiteral("variant.vlk"));
    QCOMPARE(MainFrame()->windowTitle(), QStringLiteral("variant.vlk - Velk"));
    QVERIFY(!Document()->IsModified());
    QCOMPARE(theApp.GetRecentFileList()->Names(), (QStringList{variant, exercise}));

    // Save now goes to the new name without asking.
    ChangeFirstPrice();
    files.m_asked = 0;
    Command(ID_FILE_SAVE);
    QCOMPARE(files.m_asked, 0);
    QCOMPARE(ReadFile(variant), FormatProblemFile(View()->GetProblem()));
    QCOMPARE(ReadFile(exercise), exerciseContent);
}

// Files join the list when they are saved or opened, newest first, and the menu shows them
// numbered, above Exit; choosing one opens it and moves it to the top.
void FileMenuTest::recentFilesFollowOpenAndSave() {
    Start();
    QCOMPARE(ShownFileMenu().mid(ShownFileMenu().size() - 4),
             (QStringList{"&Print...\tCtrl+P", "Export as P&DF...", "-", "E&xit"}));

    const QString first = FilePath(QStringLiteral("first.vlk"));
    const QString second = WriteFile(QStringLiteral("second & more.vlk"), "velk-problem 1\n4\n");
    const QString third = FilePath(QStringLiteral("third.vlk"));
    FileDialogAnswer files;
    EnterProblem();
    files.m_saveName = first;
    Command(ID_FILE_SAVE);
    files.m_openName = second;
    Command(ID_FILE_OPEN);
    files.m_saveName = third;
    Command(ID_FILE_SAVE_AS);

    const auto item = [](int number, const QString& path) {
        return QStringLiteral("&%1 %2").arg(number).arg(
            QDir::toNativeSeparators(path).replace(QLatin1Char('&'), QStringLiteral("&&")));
    };
    QCOMPARE(ShownRecentFiles(), (QStringList{item(1, third), item(2, second), item(3, first)}));
    QCOMPARE(ShownFileMenu().mid(ShownFileMenu().size() - 6),
             (QStringList{"-", item(1, third), item(2, second), item(3, first), "-", "E&xit"}));

    RecentFileItem(2)->trigger();
    QCOMPARE(Document()->GetPathName(), second);
    QCOMPARE(View()->m_size, 4);
    QCOMPARE(ShownRecentFiles(), (QStringList{item(1, second), item(2, third), item(3, first)}));

    // Four places: the oldest falls off.
    const QString fourth = FilePath(QStringLiteral("fourth.vlk"));
    const QString fifth = FilePath(QStringLiteral("fifth.vlk"));
    files.m_saveName = fourth;
    Command(ID_FILE_SAVE_AS);
    files.m_saveName = fifth;
    Command(ID_FILE_SAVE_AS);
    QCOMPARE(ShownRecentFiles(),
             (QStringList{item(1, fifth), item(2, fourth), item(3, second), item(4, third)}));
}

void FileMenuTest::recentFileThatNoLongerOpensIsDropped_data() {
    QTest::addColumn<QByteArray>("content"); // empty: the file is gone
    QTest::newRow("removed") << QByteArray();
    QTest::newRow("no longer a problem file") << QByteArray("Dear Sir,\n");
}

// A listed file that no longer opens is reported, leaves the list, and the problem on the
// screen stays as it was.
void FileMenuTest::recentFileThatNoLongerOpensIsDropped() {
    QFETCH(QByteArray, content);
    const QString kept = WriteFile(QStringLiteral("kept.vlk"), "velk-problem 1\n2\n");
    const QString gone = WriteFile(QStringLiteral("gone.vlk"), "velk-problem 1\n5\n");
    {
        QSettings settings(QStringLiteral("Local AppWizard-Generated Applications"),
                           QStringLiteral("Velk"));
        settings.setValue(QStringLiteral("Recent File List/File1"), gone);
        settings.setValue(QStringLiteral("Recent File List/File2"), kept);
    }
    Start();
    SaveNumber(QStringLiteral("3"));
    QCOMPARE(ShownRecentFiles().size(), qsizetype(2));
    if (content.isEmpty()) {
        QVERIFY(QFile::remove(gone));
    } else {
        WriteFile(QStringLiteral("gone.vlk"), content);
    }

    MessageBoxAnswers answers;
    answers.Queue(IDNO); // the problem on the screen need not be saved
    RecentFileItem(1)->trigger();

    QCOMPARE(answers.Requests().size(), size_t(2));
    const QStringList message = answers.Requests()[1].text.split(QLatin1Char('\n'));
    QCOMPARE(message.value(0), gone);
    QCOMPARE(message.value(1), QStringLiteral("Failed to open document."));
    QCOMPARE(theApp.GetRecentFileList()->Names(), QStringList{kept});
    QCOMPARE(ShownRecentFiles(), QStringList{QStringLiteral("&1 ") + kept});
    QCOMPARE(View()->m_size, 3);
    QVERIFY(Document()->IsModified());
    QCOMPARE(Document()->GetTitle(), QStringLiteral("Untitled"));

    // The file still listed opens.
    answers.Queue(IDNO);
    RecentFileItem(1)->trigger();
    QCOMPARE(View()->m_size, 2);
    QCOMPARE(Document()->GetPathName(), kept);
}

// Cancelling the question about the problem on the screen is no failure of the file: it stays
// listed and nothing is reported.
void FileMenuTest::recentFileKeptWhenTheUserKeepsTheProblem() {
    const QString listed = WriteFile(QStringLiteral("listed.vlk"), "velk-problem 1\n2\n");
    {
        QSettings settings(QStringLiteral("Local AppWizard-Generated Applications"),
                           QStringLiteral("Velk"));
        settings.setValue(QStringLiteral("Recent File List/File1"), listed);
    }
    Start();
    SaveNumber(QStringLiteral("3"));
    MessageBoxAnswers answers;
    answers.Queue(IDCANCEL);
    RecentFileItem(1)->trigger();
    QCOMPARE(answers.Requests().size(), size_t(1));
    QCOMPARE(View()->m_size, 3);
    QCOMPARE(theApp.GetRecentFileList()->Names(), QStringList{listed});
}

void FileMenuTest::captionNamesTheOpenFile_data() {
    QTest::addColumn<QString>("from");
    QTest::newRow("the command line") << "command line";
    QTest::newRow("Open") << "Open";
    QTest::newRow("a recent file") << "recent file";
}

// A problem opened from a file shows the file's name in the caption, on every repaint, with "*"
// while it has a change that is not saved; an untitled problem keeps its caption.
void FileMenuTest::captionNamesTheOpenFile() {
    QFETCH(QString, from);
    const QString exercise =
        WriteFile(QStringLiteral("exercise1.vlk"), "velk-problem 1\n2\n1 2\n3 4\n");
    const QString untitled = QStringLiteral("  'Appointments problem'");
    FileDialogAnswer files;
    files.m_openName = exercise;
    if (from == QStringLiteral("command line")) {
        theApp.m_commandLine = QStringList{exercise};
        QVERIFY(theApp.InitInstance());
        theApp.m_commandLine.clear();
        MainFrame()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(MainFrame()));
    } else {
        Start();
        if (from == QStringLiteral("recent file")) {
            theApp.AddToRecentFileList(exercise);
            Command(ID_FILE_MRU_FILE1);
        } else {
            Command(ID_FILE_OPEN);
        }
    }
    QCOMPARE(View()->m_size, 2);
    // What the caption shows after the view has repainted, whatever was there before.
    const auto shown = [] {
        MainFrame()->setWindowTitle(QStringLiteral("elsewhere"));
        View()->viewport()->repaint();
        return MainFrame()->windowTitle();
    };
    QCOMPARE(shown(), QStringLiteral("exercise1.vlk - Velk"));

    MessageBoxAnswers answers;
    answers.Queue(IDYES);
    Command(ID_CLEAR_MATRIX);
    QCOMPARE(shown(), QStringLiteral("exercise1.vlk* - Velk"));
    Command(ID_FILE_SAVE);
    QCOMPARE(MainFrame()->windowTitle(), QStringLiteral("exercise1.vlk - Velk"));
    QCOMPARE(shown(), QStringLiteral("exercise1.vlk - Velk"));

    Command(ID_FILE_NEW);
    QCOMPARE(shown(), untitled);
    SaveNumber(QStringLiteral("3"));
    QCOMPARE(shown(), untitled);
}

QTEST_MAIN(FileMenuTest)
#include "tst_filemenu.moc"
