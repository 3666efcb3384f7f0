#include "assignment.h"
#include "platform/commandids.h"
#include "platform/document.h"
#include "problemfile.h"
#include "testsupport.h"
#include "viewsupport.h"

#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QtTest>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <iterator>
#include <optional>

namespace {

constexpr UINT kWarning = MB_OK | MB_ICONEXCLAMATION;
constexpr UINT kSaveQuestion = MB_YESNOCANCEL | MB_ICONEXCLAMATION;

// The file of the problem TypeNumberedPrices enters.
const QByteArray kNumberedFile = "velk-problem 1\n3\n11 12 13\n21 22 23\n31 32 33\n";

CDocument* Document() {
    return MainFrame()->GetActiveDocument();
}

// Size 3, and the prices typed into the prices window and read: customer i pays producer j
// 10 (i + 1) + j + 1, so that every price tells where it belongs. The window is closed again.
void TypeNumberedPrices() {
    SaveNumber(QStringLiteral("3"));
    Command(ID_SHOW_HIDE_MATRIX);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            PriceField(i, j)->setText(QString::number(10 * (i + 1) + j + 1));
        }
    }
    Command(ID_READ_MATRIX);
    Command(ID_SHOW_HIDE_MATRIX);
}

// Randomize prices, answering Yes when prices are already entered.
void RandomizePrices() {
    MessageBoxAnswers answers;
    answers.Queue(IDYES);
    Command(ID_RANDOMIZE_PRICES);
}

// What the user has of the current problem and its document.
struct ProblemState {
    int size;
    QString shownSize;
    bool pricesEntered;
    bool solved;
    bool windowOpen;
    std::vector<int> priceMatrix;
    QString title;
    QString pathName;
    bool modified;

    bool operator==(const ProblemState&) const = default;
};

ProblemState CurrentState() {
    return {View()->m_size,
            NumberEdit()->text(),
            g_pricesEntered,
            View()->m_solved,
            PricesWindowOpen(),
            std::vector<int>(&PriceMatrix[0][0], &PriceMatrix[0][0] + MAX_SIZE * MAX_SIZE),
            Document()->GetTitle(),
            Document()->GetPathName(),
            Document()->IsModified()};
}

QString Describe(const ProblemState& s) {
    return QStringLiteral("size %1 (shown \"%2\"), prices %3, solved %4, window %5, [0][0] %6, "
                          "\"%7\" at \"%8\", modified %9")
        .arg(s.size)
        .arg(s.shownSize)
        .arg(s.pricesEntered)
        .arg(s.solved)
        .arg(s.windowOpen)
        .arg(s.priceMatrix[0])
        .arg(s.title, s.pathName)
        .arg(s.modified);
}

// Lowers the largest size a file of this process may grow to, as prlimit --fsize does, for as
// long as it lives. Writing beyond the limit raises SIGXFSZ, which ends the process unless it
// is ignored.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_previous); }

private:
    rlimit m_previous{};
};

bool IsIgnored(int signal) {
    struct sigaction action = {};
    sigaction(signal, nullptr, &action);
    return action.sa_handler == SIG_IGN;
}

// A read-only file system for as long as it lives, holding the file name with the content: a
// tmpfs mounted read-only in a mount namespace of its own, which a child process holds and which
// is reached through that process's root. Mounting needs the right to administer the system;
// without it the file system is not ready.
class ReadOnlyFileSystem {
public:
    ReadOnlyFileSystem(const QString& name, const QByteArray& content) {
        const QByteArray folder = QFile::encodeName(m_mountPoint.path());
        const QByteArray file = folder + '/' + QFile::encodeName(name);
        int ready[2];
        if (!m_mountPoint.isValid() || pipe2(ready, O_CLOEXEC) != 0) {
            return;
        }
        m_holder = fork();
        if (m_holder == 0) {
            // Only system calls from here on: the test process may have other threads.
            char made = 0;
            if (unshare(CLONE_NEWNS) == 0 &&
                mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                mount("velk-test", folder.constData(), "tmpfs", 0, "size=64k") == 0) {
                const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
                if (fd >= 0 && ::write(fd, content.constData(), size_t(content.size())) ==
                                   ssize_t(content.size())) {
                    ::close(fd);
                    made = mount(nullptr, folder.constData(), nullptr, MS_REMOUNT | MS_RDONLY,
                                 nullptr) == 0;
                }
            }
            if (::write(ready[1], &made, 1) == 1 && made) {
                pause();
            }
            _exit(0);
        }
        ::close(ready[1]);
        char made = 0;
        m_ready = m_holder > 0 && ::read(ready[0], &made, 1) == 1 && made;
        ::close(ready[0]);
        m_path = QStringLiteral("/proc/%1/root%2").arg(m_holder).arg(m_mountPoint.path());
    }
    ~ReadOnlyFileSystem() {
        if (m_holder > 0) {
            kill(m_holder, SIGKILL);
            waitpid(m_holder, nullptr, 0);
        }
    }
    ReadOnlyFileSystem(const ReadOnlyFileSystem&) = delete;
    ReadOnlyFileSystem& operator=(const ReadOnlyFileSystem&) = delete;

    bool IsReady() const { return m_ready; }
    // The folder at the root of the file system.
    const QString& Path() const { return m_path; }

private:
    QTemporaryDir m_mountPoint;
    pid_t m_holder = -1;
    bool m_ready = false;
    QString m_path;
};

enum Action {
    SaveNewSize,
    SaveSameSize,
    SaveOutOfRange,
    Randomize,
    Clear,
    ReadValidPrices,
    ReadBadPrice,
    FindOptimal,
    ShowAndHide
};

enum GivingUp { CloseBox, Exit, New, Open };

enum SaveTo { DialogGivesName, Named, DialogCancelled, SaveFails };

enum SaveObstacle {
    FolderIsAFile,
    FolderInTheWay,
    FileSizeLimitReached,
    ReadOnlyOverEarlierFile,
    ReadOnlyNewFile
};

} // namespace

// The document's file: saving and opening the problem, the files it refuses, the modified flag
// and the question before a modified problem is given up.
class VelkDocTest : public ProgramTest {
    Q_OBJECT

public:
    VelkDocTest() : ProgramTest(Start::Itself) {}

private slots:
    void init();
    void cleanup();

    void roundTrip_data();
    void roundTrip();
    void emptyFileOpensWithNoSize();
    void badFileChangesNothing_data();
    void badFileChangesNothing();
    void failedSaveKeepsEarlierFile_data();
    void failedSaveKeepsEarlierFile();
    void modifiedByChangesOfSizeAndPrices_data();
    void modifiedByChangesOfSizeAndPrices();
    void askedBeforeModifiedProblemIsGivenUp_data();
    void askedBeforeModifiedProblemIsGivenUp();
    void saveDialogOffersFormatAndAddsExtension_data();
    void saveDialogOffersFormatAndAddsExtension();
    void openDialogOffersFormat();
    void kindSurvivesOpenSaveAndSolve_data();
    void kindSurvivesOpenSaveAndSolve();

private:
    void Start(const QStringList& arguments = {});
    QString FilePath(const QString& name) const { return m_files->filePath(name); }
    QString WriteFile(const QString& name, const QByteArray& content) const {
        return WriteTestFile(*m_files, name, content);
    }
    QStringList FolderListing() const { return ::FolderListing(*m_files); }
    void Press(QKeyCombination key);

    std::unique_ptr<QTemporaryDir> m_files;
};

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void VelkDocTest::init() {
    QVERIFY(StartTest());
    m_files = std::make_unique<QTemporaryDir>();
    QVERIFY(m_files->isValid());
}

void VelkDocTest::cleanup() {
    EndTest();
    m_files.reset();
}

void VelkDocTest::Start(const QStringList& arguments) {
    theApp.m_commandLine = arguments;
    QVERIFY(theApp.InitInstance());
    MainFrame()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(MainFrame()));
}

void VelkDocTest::Press(QKeyCombination key) {
    MainFrame()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(MainFrame()));
    View()->setFocus();
    QTest::keyClick(View(), key.key(), key.keyboardModifiers());
}

void VelkDocTest::roundTrip_data() {
    QTest::addColumn<bool>("withPrices");
    QTest::addColumn<bool>("fromCommandLine");
    QTest::newRow("prices, Ctrl+O") << true << false;
    QTest::newRow("prices, command line") << true << true;
    QTest::newRow("size only, Ctrl+O") << false << false;
    QTest::newRow("size only, command line") << false << true;
}

// Saved with Ctrl+S, started over with Ctrl+N, opened again: the same size and prices, and the
// state of a problem just entered: nothing drawn, no prices window, nothing to save.
void VelkDocTest::roundTrip() {
    QFETCH(bool, withPrices);
    QFETCH(bool, fromCommandLine);
    Start();
    if (withPrices) {
        TypeNumberedPrices();
        Command(ID_FIND_OPTIMAL);
    } else {
        SaveNumber(QStringLiteral("3"));
    }
    QVERIFY(Document()->IsModified());
    const QString path = FilePath(QStringLiteral("round.vlk"));
    MessageBoxAnswers answers;
    FileDialogAnswer files;
    files.m_saveName = path;
    files.m_openName = path;

    const int windowsBefore = int(QApplication::topLevelWidgets().size());
    Press(Qt::CTRL | Qt::Key_S);
    QCOMPARE(ReadFile(path), withPrices ? kNumberedFile : QByteArray("velk-problem 1\n3\n"));
    // Saving changes nothing of the problem and opens nothing.
    QVERIFY(!Document()->IsModified());
    QCOMPARE(View()->m_solved, withPrices);
    QCOMPARE(View()->m_size, 3);
    QVERIFY(!PricesWindowOpen());
    QCOMPARE(int(QApplication::topLevelWidgets().size()), windowsBefore);

    Press(Qt::CTRL | Qt::Key_N);
    QCOMPARE(View()->m_size, 0);
    FillPriceMatrix(7);
    if (fromCommandLine) {
        theApp.ExitInstance();
        Start({path});
    } else {
        Press(Qt::CTRL | Qt::Key_O);
    }
    QVERIFY(answers.Requests().empty());

    QCOMPARE(View()->m_size, 3);
    QCOMPARE(NumberEdit()->text(), QStringLiteral("3"));
    QCOMPARE(g_pricesEntered, withPrices);
    for (int i = 0; i < MAX_SIZE; ++i) {
        for (int j = 0; j < MAX_SIZE; ++j) {
            const int expected = withPrices && i < 3 && j < 3 ? 10 * (i + 1) + j + 1 : 7;
            QVERIFY2(
                PriceMatrix[i][j] == expected,
                qPrintable(QStringLiteral("[%1][%2] = %3").arg(i).arg(j).arg(PriceMatrix[i][j])));
        }
    }
    QVERIFY(!View()->m_solved);
    QVERIFY(!PricesWindowOpen());
    QVERIFY(!Document()->IsModified());
    QCOMPARE(Document()->GetTitle(), QStringLiteral("round.vlk"));
    QCOMPARE(theApp.GetRecentFileList()->Names().value(0), path);
    QCOMPARE(IsEnabled(ID_FIND_OPTIMAL), withPrices);
    Command(ID_SHOW_HIDE_MATRIX);
    QCOMPARE(PriceField(0, 2)->text(), withPrices ? QStringLiteral("13") : QString());
}

// Earlier versions wrote every document as an empty file; it still opens as it did then.
void VelkDocTest::emptyFileOpensWithNoSize() {
    Start();
    TypeNumberedPrices();
    Command(ID_FIND_OPTIMAL);
    MessageBoxAnswers answers;
    answers.Queue(IDNO);
    FileDialogAnswer files;
    files.m_openName = WriteFile(QStringLiteral("empty.vlk"), QByteArray());
    Command(ID_FILE_OPEN);

    QCOMPARE(answers.Requests().size(), size_t(1)); // whether to save the entered problem
    QCOMPARE(View()->m_size, 0);
    QVERIFY(!g_pricesEntered);
    QVERIFY(!View()->m_solved);
    QCOMPARE(NumberEdit()->text(), QStringLiteral("3"));
    QCOMPARE(PriceMatrix[2][1], 32);
    QCOMPARE(Document()->GetTitle(), QStringLiteral("empty.vlk"));
    QVERIFY(!Document()->IsModified());
    QVERIFY(!IsEnabled(ID_SHOW_HIDE_MATRIX));
}

void VelkDocTest::badFileChangesNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    // Empty for a file that cannot be read, which the system explains.
    QTest::addColumn<QString>("reason");

    const QString notVelk = QStringLiteral(
        "Line 1: not a velk problem file (its first line must be \"velk-problem 1\").");
    QTest::newRow("another text") << "letter.txt" << QByteArray("Dear Sir,\nthe prices follow.\n")
                                  << notVelk;
    static const char binary[] = "\x7f"
                                 "ELF\x02\x01\x01\x00\x00\x00\n\x03\x00>\xff\xfe";
    QTest::newRow("binary") << "program.vlk" << QByteArray(binary, sizeof binary - 1) << notVelk;
    QTest::newRow("other format version")
        << "future.vlk" << QByteArray("velk-problem 3\n3\n")
        << "Line 1: a velk problem file of another format version; this program reads versions 1 "
           "and 2.";
    QTest::newRow("version 2 without its numbers")
        << "kinds.vlk" << QByteArray("velk-problem 2\n3\n")
        << "Line 2: the line must be \"producers\" and the number of producers.";
    QTest::newRow("size missing") << "headonly.vlk" << QByteArray("velk-problem 1\n")
                                  << "Line 2: the size is missing.";
    QTest::newRow("size not a number") << "words.vlk" << QByteArray("velk-problem 1\nthree\n")
                                       << "Line 2: the size is not a whole number: \"three\".";
    QTest::newRow("size 0") << "zero.vlk" << QByteArray("velk-problem 1\n0\n")
                            << "Line 2: the size is 0, outside 1..20.";
    QTest::newRow("size 21") << "big.vlk" << QByteArray("velk-problem 1\n21\n")
                             << "Line 2: the size is 21, outside 1..20.";
    // 2^32 + 3 would be read as 3 if it were cut to 32 bits.
    QTest::newRow("size beyond 32 bits") << "wrap.vlk" << QByteArray("velk-problem 1\n4294967299\n")
                                         << "Line 2: the size does not fit in 32 bits.";
    QTest::newRow("more than the size") << "two.vlk" << QByteArray("velk-problem 1\n3 3\n")
                                        << "Line 2: there is more on the line than the size.";
    QTest::newRow("a price missing")
        << "short.vlk" << QByteArray("velk-problem 1\n3\n11 12 13\n21 22\n31 32 33\n")
        << "Line 4: customer 2 needs 3 prices, one for each producer, and the line holds 2.";
    QTest::newRow("a price too many")
        << "long.vlk" << QByteArray("velk-problem 1\n3\n11 12 13\n21 22 23 24\n31 32 33\n")
        << "Line 4: customer 2 needs 3 prices, one for each producer, and the line holds 4.";
    QTest::newRow("a line of prices missing")
        << "cut.vlk" << QByteArray("velk-problem 1\n3\n11 12 13\n21 22 23\n")
        << "Line 5: the file ends before the prices of customer 3.";
    QTest::newRow("a line of prices too many")
        << "extra.vlk" << QByteArray("velk-problem 1\n3\n11 12 13\n21 22 23\n31 32 33\n41 42 43\n")
        << "Line 6: there is more after the prices of the last customer.";
    QTest::newRow("price 0") << "free.vlk" << QByteArray("velk-problem 1\n2\n11 0\n21 22\n")
                             << "Line 3: the price for producer 2 is 0, outside 1..99999.";
    QTest::newRow("price 100000")
        << "dear.vlk" << QByteArray("velk-problem 1\n2\n11 12\n21 100000\n")
        << "Line 4: the price for producer 2 is 100000, outside 1..99999.";
    QTest::newRow("negative price")
        << "minus.vlk" << QByteArray("velk-problem 1\n2\n-5 12\n21 22\n")
        << "Line 3: the price for producer 1 is -5, outside 1..99999.";
    // 2^32 + 1 would be read as 1.
    QTest::newRow("price beyond 32 bits")
        << "huge.vlk" << QByteArray("velk-problem 1\n2\n11 12\n4294967297 22\n")
        << "Line 4: the price for producer 1 does not fit in 32 bits.";
    QTest::newRow("price not a number")
        << "typo.vlk" << QByteArray("velk-problem 1\n2\n11 1x\n21 22\n")
        << "Line 3: the price for producer 2 is not a whole number: \"1x\".";
    QTest::newRow("decimal price") << "cents.vlk" << QByteArray("velk-problem 1\n1\n12.50\n")
                                   << "Line 3: the price for producer 1 is not a whole number: "
                                      "\"12.50\".";
    QTest::newRow("larger than any problem file")
        << "padded.vlk"
        << QByteArray("velk-problem 1\n1\n5\n") + QByteArray(MAX_PROBLEM_FILE_SIZE, ' ')
        << "The file is too large for a velk problem file (over 1 MiB).";
    // CRs inside one long first line, not a version that differs.
    QTest::newRow("CR only line ends")
        << "oldmac.vlk" << QByteArray("velk-problem 1\r2\r11 12\r21 22\r")
        << "The lines of the file end with CR only; a velk problem file's lines end with LF or CR "
           "LF.";
    QTest::newRow("a folder") << "folder.vlk" << QByteArray() << "It is a folder, not a file.";
    QTest::newRow("a FIFO") << "pipe.vlk" << QByteArray()
                            << "It is a named pipe (FIFO), not a regular file.";
    QTest::newRow("no such file") << "missing.vlk" << QByteArray() << QString();
}

// The current problem, modified, solved and with its prices window open, stays exactly as it
// was; the user is told which file and what is wrong with it.
void VelkDocTest::badFileChangesNothing() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    Start();
    TypeNumberedPrices();
    FileDialogAnswer files;
    files.m_saveName = FilePath(QStringLiteral("current.vlk"));
    Command(ID_FILE_SAVE);
    RandomizePrices();
    Command(ID_FIND_OPTIMAL);
    Command(ID_SHOW_HIDE_MATRIX);

    QString path = FilePath(name);
    std::optional<Fifo> fifo;
    if (!content.isEmpty()) {
        WriteFile(name, content);
    } else if (name == QLatin1String("folder.vlk")) {
        QVERIFY(QDir(m_files->path()).mkdir(name));
    } else if (name == QLatin1String("pipe.vlk")) {
        QVERIFY(fifo.emplace(path).IsMade());
    }
    const ProblemState before = CurrentState();
    QVERIFY(before.modified && before.solved && before.windowOpen);
    files.m_openName = path;
    MessageBoxAnswers answers;
    answers.Queue(IDNO); // the changed problem need not be saved first
    Press(Qt::CTRL | Qt::Key_O);

    QCOMPARE(answers.Requests().size(), size_t(2));
    QCOMPARE(answers.Requests()[0].text, QStringLiteral("Save changes to current.vlk?"));
    QCOMPARE(answers.Requests()[1].type, kWarning);
    const QStringList message = answers.Requests()[1].text.split(QLatin1Char('\n'));
    QCOMPARE(message.size(), qsizetype(3));
    QCOMPARE(message[0], path);
    QCOMPARE(message[1], QStringLiteral("Failed to open document."));
    if (reason.isEmpty()) {
        QVERIFY(!message[2].isEmpty());
    } else {
        QCOMPARE(message[2], reason);
    }
    const ProblemState after = CurrentState();
    QVERIFY2(after == before,
             qPrintable(Describe(after) + QStringLiteral("\nwas ") + Describe(before)));
    QCOMPARE(theApp.GetRecentFileList()->Names(), QStringList{files.m_saveName});
}

void VelkDocTest::failedSaveKeepsEarlierFile_data() {
    QTest::addColumn<int>("obstacle");
    // Empty where the system explains the failure in its own words.
    QTest::addColumn<QString>("reason");
    QTest::newRow("the folder is a file") << int(FolderIsAFile) << QString();
    QTest::newRow("a folder in the way") << int(FolderInTheWay) << QString();
    // As with prlimit --fsize: the signal that would end the program is ignored, and the write
    // fails as on a full disk.
    QTest::newRow("the file-size limit is reached while writing over the earlier file")
        << int(FileSizeLimitReached) << "File too large";
    QTest::newRow("a read-only file system, over the earlier file")
        << int(ReadOnlyOverEarlierFile) << "The folder %1 is on a read-only file system.";
    QTest::newRow("a read-only file system, a new file")
        << int(ReadOnlyNewFile) << "The folder %1 is on a read-only file system.";
}

// A save that fails is reported, keeps what was on the disk and leaves no file behind; the
// problem stays modified, under the name it had.
void VelkDocTest::failedSaveKeepsEarlierFile() {
    QFETCH(int, obstacle);
    QFETCH(QString, reason);
    std::optional<ReadOnlyFileSystem> readOnly;
    if (obstacle == ReadOnlyOverEarlierFile || obstacle == ReadOnlyNewFile) {
        readOnly.emplace(QStringLiteral("earlier.vlk"), kNumberedFile);
        if (!readOnly->IsReady()) {
            QSKIP("mounting a read-only file system needs the right to administer the system");
        }
        reason = reason.arg(readOnly->Path());
    }
    Start();
    TypeNumberedPrices();
    FileDialogAnswer files;
    QString earlier;
    switch (SaveObstacle(obstacle)) {
    case FolderIsAFile:
        earlier = WriteFile(QStringLiteral("earlier.vlk"), "earlier\n");
        files.m_saveName = FilePath(QStringLiteral("earlier.vlk/problem.vlk"));
        break;
    case FolderInTheWay:
        QVERIFY(QDir(m_files->path()).mkdir(QStringLiteral("problem.vlk")));
        earlier = WriteFile(QStringLiteral("problem.vlk/earlier.vlk"), "earlier\n");
        files.m_saveName = FilePath(QStringLiteral("problem.vlk"));
        break;
    case FileSizeLimitReached:
        earlier = files.m_saveName = FilePath(QStringLiteral("problem.vlk"));
        Command(ID_FILE_SAVE);
        QCOMPARE(ReadFile(earlier), kNumberedFile);
        RandomizePrices();
        // Were it not ignored, the signal would end the test here and now.
        QVERIFY(IsIgnored(SIGXFSZ));
        break;
    case ReadOnlyOverEarlierFile:
        earlier = files.m_saveName = readOnly->Path() + QStringLiteral("/earlier.vlk");
        QCOMPARE(ReadFile(earlier), kNumberedFile);
        break;
    case ReadOnlyNewFile:
        // A file that does not come to be reads as "(unreadable)" before and after.
        earlier = files.m_saveName = readOnly->Path() + QStringLiteral("/problem.vlk");
        break;
    }
    const QByteArray earlierContent = ReadFile(earlier);
    const QStringList listing = FolderListing();
    const ProblemState before = CurrentState();
    QVERIFY(before.modified);

    MessageBoxAnswers answers;
    std::optional<FileSizeLimit> limit;
    if (obstacle == FileSizeLimitReached) {
        limit.emplace(16); // bytes: less than the file needs
    }
    Command(ID_FILE_SAVE);
    limit.reset();

    QCOMPARE(answers.Requests().size(), size_t(1));
    const QStringList message = answers.Requests()[0].text.split(QLatin1Char('\n'));
    QCOMPARE(message.size(), qsizetype(3));
    QCOMPARE(message[0], files.m_saveName);
    QCOMPARE(message[1], QStringLiteral("Failed to save document."));
    if (reason.isEmpty()) {
        QVERIFY(!message[2].isEmpty());
    } else {
        QCOMPARE(message[2], reason);
    }
    QCOMPARE(ReadFile(earlier), earlierContent);
    QCOMPARE(FolderListing(), listing);
    const ProblemState after = CurrentState();
    QVERIFY2(after == before,
             qPrintable(Describe(after) + QStringLiteral("\nwas ") + Describe(before)));
}

void VelkDocTest::modifiedByChangesOfSizeAndPrices_data() {
    QTest::addColumn<bool>("withPrices");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("answer"); // to the question the action asks, if any
    QTest::addColumn<bool>("modified");

    QTest::newRow("prices: new size, prices dropped") << true << int(SaveNewSize) << IDYES << true;
    QTest::newRow("prices: new size refused") << true << int(SaveNewSize) << IDNO << false;
    QTest::newRow("prices: same size, prices dropped")
        << true << int(SaveSameSize) << IDYES << true;
    QTest::newRow("prices: size out of range") << true << int(SaveOutOfRange) << IDOK << false;
    QTest::newRow("prices: randomized") << true << int(Randomize) << IDYES << true;
    QTest::newRow("prices: randomize refused") << true << int(Randomize) << IDNO << false;
    QTest::newRow("prices: cleared") << true << int(Clear) << IDYES << true;
    QTest::newRow("prices: clear refused") << true << int(Clear) << IDNO << false;
    QTest::newRow("prices: read again") << true << int(ReadValidPrices) << IDOK << true;
    QTest::newRow("prices: a bad price read") << true << int(ReadBadPrice) << IDOK << true;
    QTest::newRow("prices: solved") << true << int(FindOptimal) << IDOK << false;
    QTest::newRow("prices: matrix shown and hidden") << true << int(ShowAndHide) << IDOK << false;
    QTest::newRow("size: new size") << false << int(SaveNewSize) << IDOK << true;
    QTest::newRow("size: same size") << false << int(SaveSameSize) << IDOK << false;
    QTest::newRow("size: randomized") << false << int(Randomize) << IDOK << true;
    QTest::newRow("size: prices read") << false << int(ReadValidPrices) << IDOK << true;
    QTest::newRow("size: a bad price read") << false << int(ReadBadPrice) << IDOK << false;
}

// The document is modified exactly when the size or the prices it would save have changed, and
// saving it again clears that.
void VelkDocTest::modifiedByChangesOfSizeAndPrices() {
    QFETCH(bool, withPrices);
    QFETCH(int, action);
    QFETCH(int, answer);
    QFETCH(bool, modified);
    Start();
    if (withPrices) {
        TypeNumberedPrices();
    } else {
        SaveNumber(QStringLiteral("3"));
    }
    FileDialogAnswer files;
    files.m_saveName = FilePath(QStringLiteral("flag.vlk"));
    Command(ID_FILE_SAVE);
    QVERIFY(!Document()->IsModified());

    MessageBoxAnswers answers;
    answers.Queue(answer);
    switch (Action(action)) {
    case SaveNewSize:
        SaveNumber(QStringLiteral("4"));
        break;
    case SaveSameSize:
        SaveNumber(QStringLiteral("3"));
        break;
    case SaveOutOfRange:
        SaveNumber(QStringLiteral("21"));
        break;
    case Randomize:
        Command(ID_RANDOMIZE_PRICES);
        break;
    case Clear:
        Command(ID_CLEAR_MATRIX);
        break;
    case ReadValidPrices:
    case ReadBadPrice:
        Command(ID_SHOW_HIDE_MATRIX);
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                PriceField(i, j)->setText(QStringLiteral("5"));
            }
        }
        if (action == ReadBadPrice) {
            PriceField(1, 1)->setText(QStringLiteral("0"));
        }
        Command(ID_READ_MATRIX);
        break;
    case FindOptimal:
        Command(ID_FIND_OPTIMAL);
        break;
    case ShowAndHide:
        Command(ID_SHOW_HIDE_MATRIX);
        Command(ID_SHOW_HIDE_MATRIX);
        break;
    }
    QCOMPARE(Document()->IsModified(), modified);
    QCOMPARE(ReadFile(files.m_saveName) != FormatProblemFile(View()->GetProblem()), modified);

    // A bad read leaves the typed prices unread: Save asks about them first, answered No.
    answers.Queue(IDNO);
    Command(ID_FILE_SAVE);
    QVERIFY(!Document()->IsModified());
    QCOMPARE(files.m_asked, 1);
}

void VelkDocTest::askedBeforeModifiedProblemIsGivenUp_data() {
    QTest::addColumn<int>("givingUp");
    QTest::addColumn<int>("saveTo");
    QTest::addColumn<int>("answer"); // 0: the problem is not modified, nothing is asked
    QTest::addColumn<bool>("goesOn");

    const std::pair<GivingUp, const char*> ways[] = {
        {CloseBox, "close box"}, {Exit, "Exit"}, {New, "New"}, {Open, "Open"}};
    for (const auto& [way, wayName] : ways) {
        QTest::addRow("%s, not modified", wayName) << int(way) << int(Named) << 0 << true;
        for (const auto& [saveTo, saveName] :
             {std::pair{DialogGivesName, "untitled"}, std::pair{Named, "named"}}) {
            QTest::addRow("%s, %s, Yes", wayName, saveName)
                << int(way) << int(saveTo) << IDYES << true;
            QTest::addRow("%s, %s, No", wayName, saveName)
                << int(way) << int(saveTo) << IDNO << true;
            QTest::addRow("%s, %s, Cancel", wayName, saveName)
                << int(way) << int(saveTo) << IDCANCEL << false;
        }
        QTest::addRow("%s, untitled, Yes, file dialog cancelled", wayName)
            << int(way) << int(DialogCancelled) << IDYES << false;
        QTest::addRow("%s, untitled, Yes, the save fails", wayName)
            << int(way) << int(SaveFails) << IDYES << false;
    }
}

// Closing the window (close box or Exit), New and Open first ask whether to save a modified
// problem: Yes saves it, under its name or one asked for, No drops it, and Cancel, or a save that
// does not happen, keeps everything as it was.
void VelkDocTest::askedBeforeModifiedProblemIsGivenUp() {
    QFETCH(int, givingUp);
    QFETCH(int, saveTo);
    QFETCH(int, answer);
    QFETCH(bool, goesOn);
    Start();
    SaveNumber(QStringLiteral("3"));
    RandomizePrices();
    const QString named = FilePath(QStringLiteral("named.vlk"));
    const QString asked = FilePath(QStringLiteral("asked.vlk"));
    FileDialogAnswer files;
    if (saveTo == Named) {
        files.m_saveName = named;
        Command(ID_FILE_SAVE);
        if (answer != 0) {
            RandomizePrices();
        }
    }
    const QByteArray namedContent = ReadFile(named);
    const Problem problem = View()->GetProblem();
    QCOMPARE(Document()->IsModified(), answer != 0);

    files.m_openName = WriteFile(QStringLiteral("other.vlk"), "velk-problem 1\n5\n");
    switch (saveTo) {
    case DialogCancelled:
        files.m_saveName.clear();
        break;
    case SaveFails:
        files.m_saveName = FilePath(QStringLiteral("no such folder/asked.vlk"));
        break;
    default:
        files.m_saveName = asked;
    }
    MessageBoxAnswers answers;
    answers.Queue(answer);
    switch (GivingUp(givingUp)) {
    case CloseBox:
        MainFrame()->close();
        break;
    case Exit:
        Command(ID_APP_EXIT);
        break;
    case New:
        Command(ID_FILE_NEW);
        break;
    case Open:
        Command(ID_FILE_OPEN);
        break;
    }

    if (answer == 0) {
        QVERIFY(answers.Requests().empty());
    } else {
        QCOMPARE(answers.Requests().size(), size_t(saveTo == SaveFails ? 2 : 1));
        const MessageBoxRequest& question = answers.Requests()[0];
        QCOMPARE(question.text, saveTo == Named ? QStringLiteral("Save changes to named.vlk?")
                                                : QStringLiteral("Save changes to Untitled?"));
        QCOMPARE(question.type, kSaveQuestion);
        QCOMPARE(question.caption, QStringLiteral("Velk"));
    }
    const bool savedAsked = answer == IDYES && saveTo == DialogGivesName;
    QCOMPARE(ReadFile(asked), savedAsked ? FormatProblemFile(problem) : QByteArray("(unreadable)"));
    if (saveTo == Named) {
        QCOMPARE(ReadFile(named), answer == IDYES ? FormatProblemFile(problem) : namedContent);
    }

    switch (GivingUp(givingUp)) {
    case CloseBox:
    case Exit:
        QCOMPARE(MainFrame()->isVisible(), !goesOn);
        break;
    case New:
        QCOMPARE(View()->m_size, goesOn ? 0 : 3);
        break;
    case Open:
        QCOMPARE(View()->m_size, goesOn ? 5 : 3);
        break;
    }
    if (!goesOn) {
        QVERIFY(View()->GetProblem() == problem);
        QVERIFY(g_pricesEntered);
        QVERIFY(Document()->IsModified());
        QCOMPARE(Document()->GetPathName(), saveTo == Named ? named : QString());
    }
}

void VelkDocTest::saveDialogOffersFormatAndAddsExtension_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("no extension") << "plain"
                                  << "plain.vlk";
    QTest::newRow("the format's extension") << "problem.vlk"
                                            << "problem.vlk";
    QTest::newRow("another extension") << "notes.txt"
                                       << "notes.txt";
}

// The real save dialog, as the user sees it: the format first, then all files.
void VelkDocTest::saveDialogOffersFormatAndAddsExtension() {
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    Start();
    SaveNumber(QStringLiteral("3"));
    QStringList filters;
    WhenModal([&filters, &typed, this](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog != nullptr);
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        filters = dialog->nameFilters();
        dialog->setDirectory(m_files->path());
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name != nullptr);
        name->clear();
        QTest::keyClicks(name, typed);
        static_cast<QDialog*>(dialog)->accept(); // as the Save button does
    });
    Command(ID_FILE_SAVE);
    QCOMPARE(filters, (QStringList{"Velk Problems (*.vlk)", "All Files (*)"}));
    QCOMPARE(Document()->GetPathName(), FilePath(saved));
    QCOMPARE(ReadFile(FilePath(saved)), QByteArray("velk-problem 1\n3\n"));
    QCOMPARE(QDir(m_files->path()).entryList(QDir::Files), QStringList{saved});
}

void VelkDocTest::openDialogOffersFormat() {
    Start();
    QStringList filters;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    WhenModal([&filters, &mode](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog != nullptr);
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
        filters = dialog->nameFilters();
        mode = dialog->fileMode();
        dialog->reject();
    });
    Command(ID_FILE_OPEN);
    QCOMPARE(filters, (QStringList{"Velk Problems (*.vlk)", "All Files (*)"}));
    QCOMPARE(mode, QFileDialog::ExistingFile);
    QCOMPARE(Document()->GetTitle(), QStringLiteral("Untitled"));
}

QTEST_MAIN(VelkDocTest)
#include "tst_velkdoc.moc"

void VelkDocTest::kindSurvivesOpenSaveAndSolve_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("size");
    // The total drawn after Find optimal decision, or -1 when the problem has no prices.
    QTest::addColumn<int>("total");
    // The message of Find optimal decision when no pairing avoids the forbidden pairs.
    QTest::addColumn<QString>("message");

    QTest::newRow("profits, 4 producers, 5 customers, a forbidden pair")
        << QByteArray("velk-problem 2\nproducers 4\ncustomers 5\ngreatest total\n"
                      "7 3 5 x\n4 9 6 2\n8 6 7 5\n3 5 9 6\n6 7 4 9\n")
        << 5 << 9 + 8 + 9 + 9 << QString();
    QTest::newRow("prices, 3 producers, 2 customers")
        << QByteArray("velk-problem 2\nproducers 3\ncustomers 2\nleast total\n"
                      "5 1 4\n2 3 6\n")
        << 3 << 1 + 2 << QString();
    QTest::newRow("no pairing avoids the forbidden pairs")
        << QByteArray("velk-problem 2\nproducers 3\ncustomers 3\nleast total\n"
                      "1 2 3\nx x x\n7 8 9\n")
        << 3 << 0 << "No pairing avoids the forbidden pairs: customer C2 has no allowed producer.";
    QTest::newRow("numbers only") << QByteArray("velk-problem 2\nproducers 6\ncustomers 2\n"
                                                "greatest total\n")
                                  << 6 << -1 << QString();
}

// A problem of another kind opens with its numbers, sense and forbidden pairs, is saved back byte
// for byte, is solved through its reduction (or told why it cannot be), and becomes plain again
// with a new size.
void VelkDocTest::kindSurvivesOpenSaveAndSolve() {
    QFETCH(QByteArray, content);
    QFETCH(int, size);
    QFETCH(int, total);
    QFETCH(QString, message);
    Start();
    FileDialogAnswer files;
    files.m_openName = WriteFile(QStringLiteral("kind.vlk"), content);
    Command(ID_FILE_OPEN);
    QCOMPARE(View()->m_size, size);
    QCOMPARE(NumberEdit()->text(), QString::number(size));
    QVERIFY(!IsPlain(View()->m_kind));
    QCOMPARE(g_pricesEntered, total >= 0);
    // The report shows the reduction: it is offered for every kind with prices.
    QCOMPARE(IsEnabled(ID_FILE_PRINT), total >= 0);
    QCOMPARE(IsEnabled(ID_FILE_EXPORT_PDF), total >= 0);

    files.m_saveName = FilePath(QStringLiteral("again.vlk"));
    Command(ID_FILE_SAVE_AS);
    QCOMPARE(ReadFile(files.m_saveName), content);

    if (total >= 0) {
        MessageBoxAnswers answers;
        Command(ID_FIND_OPTIMAL);
        QCOMPARE(View()->m_solved, message.isEmpty());
        if (message.isEmpty()) {
            QVERIFY(answers.Requests().empty());
            int drawn = 0;
            for (int i = 0; i < size; ++i) {
                for (int j = 0; j < size; ++j) {
                    drawn += AssignmentTableau.cells[i][j].allocation * PriceMatrix[i][j];
                }
            }
            QCOMPARE(drawn, total);
        } else {
            QCOMPARE(answers.Requests().size(), size_t(1));
            QCOMPARE(answers.Requests()[0].text, message);
            QCOMPARE(answers.Requests()[0].type, kWarning);
        }
        QCOMPARE(ReadFile(files.m_saveName), content);
    }

    MessageBoxAnswers answers;
    answers.Queue(IDYES);
    SaveNumber(QStringLiteral("2"));
    QVERIFY(IsPlain(View()->m_kind));
    QCOMPARE(FormatProblemFile(View()->GetProblem()), QByteArray("velk-problem 1\n2\n"));
}
