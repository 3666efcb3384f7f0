#include "mainframe.h"
#include "platform/commandids.h"
#include "platform/doctemplate.h"
#include "platform/document.h"
#include "res/resource.h"
#include "testsupport.h"
#include "velkapp.h"
#include "velkdoc.h"
#include "velkview.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

namespace {

// A frame that cannot be made.
class FailingFrame : public CMainFrame {
protected:
    int OnCreate(const CREATESTRUCT&) override { return -1; }
};

const QString kOrganisation = QStringLiteral("Local AppWizard-Generated Applications");
const QString kApplication = QStringLiteral("Velk");

} // namespace

// Start-up, settings, the recent-file list, and the document commands New, Open and Save.
class VelkAppTest : public ProgramTest {
    Q_OBJECT

public:
    VelkAppTest() : ProgramTest(Start::Itself) {}

private slots:
    void initTestCase();

    void settingsUnderTheRegistryKey();
    void standardSettingsReadAndWrittenBack();
    void previewPagesAbsentReadsZero();
    void saveAsksForNameOnceNoSizeWritesEmptyFile();
    void recentFilesFromSaveAndOpen();
    void newStartsOverUntitled();
    void openFailureReportedDocumentUnchanged();
    void saveFailureReportedDocumentUnchanged();
    void commandLineOpensFile();
    void commandLineBadFileStartsNewProblem_data();
    void commandLineBadFileStartsNewProblem();
    void frameThatCannotBeMadeReported();

private:
    void Start(const QStringList& arguments = {});
    QString FilePath(const QString& name) const { return m_files.filePath(name); }
    // The frame's caption for the document; the view puts its own up on every repaint.
    QString Title() const {
        AfxGetMainWnd()->OnUpdateFrameTitle();
        return AfxGetMainWnd()->windowTitle();
    }
    void Press(QKeyCombination key);

    QTemporaryDir m_files;
};

void VelkAppTest::initTestCase() {
    ProgramTest::initTestCase();
    QVERIFY(m_files.isValid());
}

void VelkAppTest::Start(const QStringList& arguments) {
    theApp.m_commandLine = arguments;
    QVERIFY(theApp.InitInstance());
    AfxGetMainWnd()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(AfxGetMainWnd()));
}

void VelkAppTest::Press(QKeyCombination key) {
    QWidget* view = AfxGetMainWnd()->GetActiveView();
    view->setFocus();
    QTest::keyClick(view, key.key(), key.keyboardModifiers());
}

void VelkAppTest::settingsUnderTheRegistryKey() {
    Start();
    QCOMPARE(theApp.m_pszRegistryKey, kOrganisation);
    QCOMPARE(theApp.m_pszProfileName, kApplication);
    const QString file = theApp.OpenSettings()->fileName();
    QVERIFY2(file.startsWith(SettingsPath() + QStringLiteral("/") + kOrganisation +
                             QStringLiteral("/") + kApplication),
             qPrintable(file));
}

void VelkAppTest::standardSettingsReadAndWrittenBack() {
    {
        QSettings settings(kOrganisation, kApplication);
        for (int i = 1; i <= 4; ++i) {
            settings.setValue(QStringLiteral("Recent File List/File%1").arg(i),
                              QStringLiteral("/old/%1.vlk").arg(i));
        }
        settings.setValue(QStringLiteral("Settings/PreviewPages"), 3);
    }
    Start();
    QCOMPARE(theApp.GetRecentFileList()->Names(),
             (QStringList{"/old/1.vlk", "/old/2.vlk", "/old/3.vlk", "/old/4.vlk"}));
    QCOMPARE(theApp.m_nNumPreviewPages, 3);

    // Written back at the end.
    {
        QSettings settings(kOrganisation, kApplication);
        settings.clear();
    }
    theApp.ExitInstance();
    QSettings settings(kOrganisation, kApplication);
    QCOMPARE(settings.value(QStringLiteral("Recent File List/File1")).toString(),
             QStringLiteral("/old/1.vlk"));
    QCOMPARE(settings.value(QStringLiteral("Recent File List/File4")).toString(),
             QStringLiteral("/old/4.vlk"));
    QCOMPARE(settings.value(QStringLiteral("Settings/PreviewPages")).toInt(), 3);
}

void VelkAppTest::previewPagesAbsentReadsZero() {
    Start();
    QCOMPARE(theApp.m_nNumPreviewPages, 0);
    QVERIFY(theApp.GetRecentFileList()->Names().isEmpty());
    theApp.ExitInstance();
    QSettings settings(kOrganisation, kApplication);
    QVERIFY(!settings.contains(QStringLiteral("Settings/PreviewPages")));
}

// A problem without a size is stored as an empty file, as earlier versions stored every one.
void VelkAppTest::saveAsksForNameOnceNoSizeWritesEmptyFile() {
    Start();
    FileDialogAnswer files;
    files.m_saveName = FilePath(QStringLiteral("first.vlk"));
    QFile(files.m_saveName).remove();

    Press(Qt::CTRL | Qt::Key_S);
    QCOMPARE(files.m_asked, 1);
    QFileInfo saved(files.m_saveName);
    QVERIFY(saved.exists());
    QCOMPARE(saved.size(), 0);
    QCOMPARE(Title(), QStringLiteral("first.vlk - Velk"));

    Press(Qt::CTRL | Qt::Key_S);
    QCOMPARE(files.m_asked, 1);
}

void VelkAppTest::recentFilesFromSaveAndOpen() {
    {
        QSettings settings(kOrganisation, kApplication);
        settings.setValue(QStringLiteral("Recent File List/File1"), QStringLiteral("/old/1.vlk"));
        settings.setValue(QStringLiteral("Recent File List/File2"), QStringLiteral("/old/2.vlk"));
        settings.setValue(QStringLiteral("Recent File List/File3"), QStringLiteral("/old/3.vlk"));
    }
    Start();
    FileDialogAnswer files;
    files.m_saveName = FilePath(QStringLiteral("saved.vlk"));
    Press(Qt::CTRL | Qt::Key_S);

    files.m_openName = FilePath(QStringLiteral("opened.vlk"));
    QFile opened(files.m_openName);
    QVERIFY(opened.open(QIODevice::WriteOnly));
    opened.close();
    Press(Qt::CTRL | Qt::Key_O);
    QCOMPARE(Title(), QStringLiteral("opened.vlk - Velk"));
    QCOMPARE(AfxGetMainWnd()->GetActiveDocument()->GetPathName(), files.m_openName);

    theApp.ExitInstance();
    QSettings settings(kOrganisation, kApplication);
    settings.beginGroup(QStringLiteral("Recent File List"));
    QCOMPARE(settings.childKeys(), (QStringList{"File1", "File2", "File3", "File4"}));
    QCOMPARE(settings.value(QStringLiteral("File1")).toString(), files.m_openName);
    QCOMPARE(settings.value(QStringLiteral("File2")).toString(), files.m_saveName);
    QCOMPARE(settings.value(QStringLiteral("File3")).toString(), QStringLiteral("/old/1.vlk"));
    QCOMPARE(settings.value(QStringLiteral("File4")).toString(), QStringLiteral("/old/2.vlk"));
}

void VelkAppTest::newStartsOverUntitled() {
    Start();
    FileDialogAnswer files;
    files.m_saveName = FilePath(QStringLiteral("named.vlk"));
    Press(Qt::CTRL | Qt::Key_S);
    CMainFrame* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    CDocument* document = frame->GetActiveDocument();
    QCOMPARE(Title(), QStringLiteral("named.vlk - Velk"));

    Press(Qt::CTRL | Qt::Key_N);
    // The same frame and document, started over.
    QCOMPARE(AfxGetMainWnd(), frame);
    QCOMPARE(frame->GetActiveDocument(), document);
    QCOMPARE(Title(), QStringLiteral("Untitled - Velk"));
    QVERIFY(document->GetPathName().isEmpty());
}

void VelkAppTest::openFailureReportedDocumentUnchanged() {
    Start();
    MessageBoxAnswers answers;
    FileDialogAnswer files;
    files.m_openName = FilePath(QStringLiteral("missing.vlk"));
    Press(Qt::CTRL | Qt::Key_O);
    QCOMPARE(answers.Requests().size(), size_t(1));
    QVERIFY(answers.Requests()[0].text.contains(files.m_openName));
    QVERIFY(answers.Requests()[0].text.contains(QStringLiteral("Failed to open document.")));
    QCOMPARE(Title(), QStringLiteral("Untitled - Velk"));
    QVERIFY(theApp.GetRecentFileList()->Names().isEmpty());
}

void VelkAppTest::saveFailureReportedDocumentUnchanged() {
    Start();
    MessageBoxAnswers answers;
    FileDialogAnswer files;
    files.m_saveName = FilePath(QStringLiteral("no such folder/problem.vlk"));
    Press(Qt::CTRL | Qt::Key_S);
    QCOMPARE(answers.Requests().size(), size_t(1));
    QVERIFY(answers.Requests()[0].text.contains(QStringLiteral("Failed to save document.")));
    QCOMPARE(Title(), QStringLiteral("Untitled - Velk"));
    QVERIFY(!QFileInfo::exists(files.m_saveName));
}

void VelkAppTest::commandLineOpensFile() {
    const QString name = FilePath(QStringLiteral("given.vlk"));
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    Start({name});
    QCOMPARE(Title(), QStringLiteral("given.vlk - Velk"));
    QCOMPARE(theApp.GetRecentFileList()->Names(), QStringList{name});
    QVERIFY(AfxGetMainWnd()->isVisible());
}

void VelkAppTest::commandLineBadFileStartsNewProblem_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("no such file") << "not there.vlk" << QByteArray();
    QTest::newRow("not a problem file") << "notes.txt" << QByteArray("velk-problem 1\n21\n");
    QTest::newRow("a folder") << "folder.vlk" << QByteArray();
}

// A file that cannot be opened is reported, and the program starts as without it: one main
// window with a new problem and no size.
void VelkAppTest::commandLineBadFileStartsNewProblem() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    const QString path = FilePath(name);
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    } else if (name == QLatin1String("folder.vlk")) {
        QVERIFY(QDir(m_files.path()).mkpath(name));
    }

    MessageBoxAnswers answers;
    Start({path});
    QCOMPARE(answers.Requests().size(), size_t(1));
    QVERIFY(answers.Requests()[0].text.startsWith(path +
                                                  QStringLiteral("\nFailed to open document.\n")));
    QCOMPARE(Title(), QStringLiteral("Untitled - Velk"));
    QVERIFY(AfxGetMainWnd()->isVisible());
    QCOMPARE(dynamic_cast<CVelkView*>(AfxGetMainWnd()->GetActiveView())->m_size, 0);
    QVERIFY(theApp.GetRecentFileList()->Names().isEmpty());
    int frames = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        frames += dynamic_cast<CFrameWnd*>(window) != nullptr ? 1 : 0;
    }
    QCOMPARE(frames, 1);
}

void VelkAppTest::frameThatCannotBeMadeReported() {
    MessageBoxAnswers answers;
    CSingleDocTemplate docTemplate(IDR_MAINFRAME, CreateObject<CVelkDoc>,
                                   CreateObject<FailingFrame>, CreateObject<CVelkView>);
    QVERIFY(docTemplate.OpenDocumentFile(QString()) == nullptr);
    QVERIFY(docTemplate.GetFrame() == nullptr);
    QVERIFY(docTemplate.GetDocument() == nullptr);
    QCOMPARE(answers.Requests().size(), size_t(1));
    QCOMPARE(answers.Requests()[0].text, QStringLiteral("Failed to create empty document."));
    QVERIFY(AfxGetMainWnd() == nullptr);
}

QTEST_MAIN(VelkAppTest)
#include "tst_velkapp.moc"
