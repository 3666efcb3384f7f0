/*
 * Checks, with Qt Test, a platform layer whose classes and calls carry Windows names (CWnd,
 * CDialog, AfxMessageBox, WPARAM) but are built on Qt widgets. It covers dialog-unit conversion
 * and the dialog font, message boxes answered through a queue or through a real QMessageBox,
 * nested wait cursors, posted and sent messages, window placement, tearing down and recreating a
 * dialog, the split of command strings into prompt and tooltip, the recent file list, and
 * command-line parsing. Each `_data` slot fills rows whose columns the slot of the same name
 * fetches by name. `initTestCase` runs before every other slot.
 */
#include "platform/commandids.h"
#include "platform/commandlineinfo.h"
#include "platform/dialog.h"
#include "platform/dialogunits.h"
#include "platform/messagebox.h"
#include "platform/recentfilelist.h"
#include "platform/resources.h"
#include "platform/waitcursor.h"
#include "platform/wnd.h"
#include "res/resource.h"
#include "testsupport.h"
#include "velkapp.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPointer>
#include <QtTest>

// A dialog from the About box's template that lays out a control of its own and asks to stay on
// top, as a window of its own making would.
class LaidOutDialog : public CDialog {
public:
    // The constructor and `Create` both use the About box template, and `Create` passes no owner,
    // so a window made through it has no parent; the second half of
    // `destroyedDialogLeavesNothingForTheNext` relies on that.
    LaidOutDialog() : CDialog(IDD_ABOUTBOX) {}
    bool Create() { return CDialog::Create(IDD_ABOUTBOX); }

protected:
    // The layout, the child widget and the stay-on-top flag set here are the three things the
    // teardown test expects `DestroyWindow` to remove. A layout count of 1 after the next `Create`
    // shows this ran again on a clean object.
    bool OnInitDialog() override {
        auto* box = new QHBoxLayout(this);
        box->addWidget(new QWidget(this));
        setWindowFlag(Qt::WindowStaysOnTopHint);
        return true;
    }
};

// A window that counts the private messages it handles.
class MessageTarget : public QWidget, public CWnd {
public:
    // `CWnd(this)` ties the message part to this object's own QWidget base. The handler stores
    // `wParam` in the caller's vector, so that vector must outlive the window. It returns `lParam`
    // doubled, so a result of 42 for an `lParam` of 21 proves the handler itself answered.
    explicit MessageTarget(std::vector<WPARAM>* received) : CWnd(this) {
        MapMessage(WM_CLOSEMATRIX, [received](WPARAM wParam, LPARAM lParam) {
            received->push_back(wParam);
            return static_cast<LRESULT>(lParam * 2);
        });
    }
};

// Qt Test runs these private slots in declaration order, each data-driven slot once per row of its
// `_data` partner.
class PlatformTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void dialogUnitsRoundToNearest_data();
    void dialogUnitsRoundToNearest();
    void baseUnitsOfMonospacedFont();
    void dialogFontIsDesktopSansSerif();

    void messageBoxHookSeesCaptionAndIcon_data();
    void messageBoxHookSeesCaptionAndIcon();
    void messageBoxShowsWarningWithTitle_data();
    void messageBoxShowsWarningWithTitle();
    void realMessageBoxAnswers_data();
    void realMessageBoxAnswers();

    void waitCursorNests();

    void postedMessageWaitsForEventLoop();
    void sentMessageRunsAtOnce();
    void postedMessageDroppedWithWindow();
    void moveWindowPlacesOuterRectangle();
    void destroyedDialogLeavesNothingForTheNext();

    void commandStringsSplitIntoPromptAndTooltip_data();
    void commandStringsSplitIntoPromptAndTooltip();

    void recentFileListOrder_data();
    void recentFileListOrder();
    void recentFileListReplacesSection();

    void commandLine_data();
    void commandLine();
};

// Message boxes take their caption from the program's one application object.
void PlatformTest::initTestCase() {
    // Every later message box test expects the caption "Velk", which has to come from this object.
    QCOMPARE(AfxGetApp(), static_cast<CWinApp*>(&theApp));
}

void PlatformTest::dialogUnitsRoundToNearest_data() {
    QTest::addColumn<int>("baseX");
    QTest::addColumn<int>("baseY");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("units");
    QTest::addColumn<int>("pixels");

    // Across, pixels are units × baseX / 4, and down, units × baseY / 8, rounded to nearest with
    // halves away from zero. For example, 235 × 7 / 4 = 411.25 gives 411, 55 × 13 / 8 = 89.375
    // gives 89, and −1 × 6 / 4 = −1.5 gives −2.
    QTest::newRow("235 across, base 6: 352.5 rounds up") << 6 << 13 << true << 235 << 353;
    QTest::newRow("235 across, base 7") << 7 << 13 << true << 235 << 411;
    QTest::newRow("110 across, base 7: 192.5 rounds up") << 7 << 13 << true << 110 << 193;
    QTest::newRow("3 across, base 7: 5.25 rounds down") << 7 << 13 << true << 3 << 5;
    QTest::newRow("55 down, base 13") << 7 << 13 << false << 55 << 89;
    QTest::newRow("4 down, base 13: 6.5 rounds up") << 7 << 13 << false << 4 << 7;
    QTest::newRow("18 down, base 13") << 7 << 13 << false << 18 << 29;
    QTest::newRow("18 down, base 16") << 7 << 16 << false << 18 << 36;
    QTest::newRow("zero") << 7 << 13 << true << 0 << 0;
    QTest::newRow("-1 across, base 6: -1.5 rounds away from zero") << 6 << 13 << true << -1 << -2;
}

void PlatformTest::dialogUnitsRoundToNearest() {
    QFETCH(int, baseX);
    QFETCH(int, baseY);
    QFETCH(bool, horizontal);
    QFETCH(int, units);
    QFETCH(int, pixels);

    // Building the converter from raw base values leaves fonts out, so each row's arithmetic is
    // exact on any system.
    const DialogUnits converter(baseX, baseY);
    QCOMPARE(horizontal ? converter.X(units) : converter.Y(units), pixels);
}

// In a monospaced font every letter has the same width, so the average is that width exactly.
void PlatformTest::baseUnitsOfMonospacedFont() {
    // Checking that 'W' and 'i' have the same advance guards the premise. If the system's fixed
    // font is not monospaced, the test fails here and not at the base comparison.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(10);
    const QFontMetrics metrics(font);
    QCOMPARE(metrics.horizontalAdvance(QLatin1Char('W')),
             metrics.horizontalAdvance(QLatin1Char('i')));

    const DialogUnits units(font);
    QCOMPARE(units.BaseX(), metrics.horizontalAdvance(QLatin1Char('x')));
    QCOMPARE(units.BaseY(), metrics.ascent() + metrics.descent());
    // `Rect` takes x, y, width and height in dialog units: 4 and 8 across give 1 and 2 × BaseX,
    // while 8 and 16 down give 1 and 2 × BaseY.
    QCOMPARE(units.Rect(4, 8, 8, 16),
             QRect(units.BaseX(), units.BaseY(), 2 * units.BaseX(), 2 * units.BaseY()));
}

void PlatformTest::dialogFontIsDesktopSansSerif() {
    // `QFontInfo` reports the font actually resolved. Comparing it with a resolved "sans-serif"
    // lets the test hold whichever family the desktop maps that name to.
    const QFont font = DialogUnits::DialogFont(8);
    QCOMPARE(QFontInfo(font).pointSize(), 8);
    QFont sansSerif(QStringLiteral("sans-serif"));
    sansSerif.setStyleHint(QFont::SansSerif);
    QCOMPARE(QFontInfo(font).family(), QFontInfo(sansSerif).family());

    // A larger font gives larger units.
    const DialogUnits small(font);
    const DialogUnits large(DialogUnits::DialogFont(16));
    QVERIFY(large.BaseX() > small.BaseX());
    QVERIFY(large.BaseY() > small.BaseY());
}

void PlatformTest::messageBoxHookSeesCaptionAndIcon_data() {
    QTest::addColumn<UINT>("style");
    QTest::addColumn<int>("answer");
    // Each row queues the answer a user would give, so both buttons of yes/no are covered with the
    // same style.
    QTest::newRow("ok") << MB_OK << IDOK;
    QTest::newRow("yes/no answered yes") << MB_YESNO << IDYES;
    QTest::newRow("yes/no answered no") << MB_YESNO << IDNO;
    QTest::newRow("yes/no/cancel answered cancel") << MB_YESNOCANCEL << IDCANCEL;
}

void PlatformTest::messageBoxHookSeesCaptionAndIcon() {
    QFETCH(UINT, style);
    QFETCH(int, answer);

    // The queued answer comes back as `AfxMessageBox`'s result, and the call is kept as a request.
    // The request's type carries `MB_ICONEXCLAMATION` although the caller passed only the button
    // style, and its caption is the application's.
    MessageBoxAnswers answers;
    answers.Queue(answer);
    QCOMPARE(AfxMessageBox(QStringLiteral("Bad price."), style), answer);
    QCOMPARE(answers.Requests().size(), size_t(1));
    const MessageBoxRequest& request = answers.Requests().front();
    QCOMPARE(request.text, QStringLiteral("Bad price."));
    QCOMPARE(request.caption, QStringLiteral("Velk"));
    QCOMPARE(request.type, style | MB_ICONEXCLAMATION);
}

void PlatformTest::messageBoxShowsWarningWithTitle_data() {
    QTest::addColumn<UINT>("style");
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("ok") << MB_OK << QStringList{QStringLiteral("OK")};
    QTest::newRow("yes/no") << MB_YESNO << QStringList{QStringLiteral("Yes"), QStringLiteral("No")};
    QTest::newRow("yes/no/cancel")
        << MB_YESNOCANCEL
        << QStringList{QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Cancel")};
}

void PlatformTest::messageBoxShowsWarningWithTitle() {
    QFETCH(UINT, style);
    QFETCH(QStringList, buttons);

    // `CreateMessageBox` builds a box from text, caption and type without running it. The
    // exclamation flag maps to a warning icon. The `&` of each mnemonic is stripped, and both
    // lists are sorted, so the button order the box uses does not matter.
    const auto box = CreateMessageBox({QStringLiteral("First close matrix then set new size."),
                                       QStringLiteral("Velk"), style | MB_ICONEXCLAMATION});
    QCOMPARE(box->icon(), QMessageBox::Warning);
    QCOMPARE(box->windowTitle(), QStringLiteral("Velk"));
    QCOMPARE(box->text(), QStringLiteral("First close matrix then set new size."));
    QStringList shown;
    for (QAbstractButton* button : box->buttons()) {
        shown << button->text().remove(QLatin1Char('&'));
    }
    shown.sort();
    buttons.sort();
    QCOMPARE(shown, buttons);
}

void PlatformTest::realMessageBoxAnswers_data() {
    QTest::addColumn<UINT>("style");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("answer");
    QTest::newRow("ok clicked") << MB_OK << "OK" << IDOK;
    QTest::newRow("ok by Escape") << MB_OK << "Escape" << IDOK;
    QTest::newRow("yes clicked") << MB_YESNO << "Yes" << IDYES;
    QTest::newRow("no clicked") << MB_YESNO << "No" << IDNO;
    QTest::newRow("yes by Enter") << MB_YESNO << "Enter" << IDYES;
    QTest::newRow("no by Escape") << MB_YESNO << "Escape" << IDNO;
    QTest::newRow("no by closing") << MB_YESNO << "Close" << IDNO;
    QTest::newRow("yes/no/cancel: yes clicked") << MB_YESNOCANCEL << "Yes" << IDYES;
    QTest::newRow("yes/no/cancel: no clicked") << MB_YESNOCANCEL << "No" << IDNO;
    QTest::newRow("yes/no/cancel: cancel clicked") << MB_YESNOCANCEL << "Cancel" << IDCANCEL;
    QTest::newRow("yes/no/cancel: yes by Enter") << MB_YESNOCANCEL << "Enter" << IDYES;
    QTest::newRow("yes/no/cancel: cancel by Escape") << MB_YESNOCANCEL << "Escape" << IDCANCEL;
    QTest::newRow("yes/no/cancel: cancel by closing") << MB_YESNOCANCEL << "Close" << IDCANCEL;
}

void PlatformTest::realMessageBoxAnswers() {
    QFETCH(UINT, style);
    QFETCH(QString, action);
    QFETCH(int, answer);

    // `WhenModal` is set before the blocking call so its callback can act on the box once it is
    // shown. A `QVERIFY` failure inside the lambda returns only from the lambda. Escape and
    // closing give the box's escape answer: OK, No or Cancel by style. Enter gives Yes.
    WhenModal([action](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box != nullptr);
        if (action == QLatin1String("Escape")) {
            QTest::keyClick(box, Qt::Key_Escape);
        } else if (action == QLatin1String("Enter")) {
            QTest::keyClick(box, Qt::Key_Return);
        } else if (action == QLatin1String("Close")) {
            box->close();
        } else {
            for (QAbstractButton* button : box->buttons()) {
                if (button->text().remove(QLatin1Char('&')) == action) {
                    button->click();
                }
            }
        }
    });
    QCOMPARE(AfxMessageBox(QStringLiteral("Clear matrix prices. Are you sure?"), style), answer);
}

void PlatformTest::waitCursorNests() {
    // The checks after the inner scope show that ending a nested wait cursor does not clear the
    // outer one, and the last check shows both are undone.
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    {
        const CWaitCursor outer;
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            const CWaitCursor inner;
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        QVERIFY(QGuiApplication::overrideCursor() != nullptr);
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
}

void PlatformTest::postedMessageWaitsForEventLoop() {
    // The test pins the message's number.
    QCOMPARE(WM_CLOSEMATRIX, 1029u);
    std::vector<WPARAM> received;
    MessageTarget target(&received);

    // Posting succeeds at once but runs nothing. Only `sendPostedEvents`, standing in for the
    // event loop, delivers the message to the handler.
    QVERIFY(target.PostMessage(WM_CLOSEMATRIX, 7, 0));
    QVERIFY(received.empty());
    QCoreApplication::sendPostedEvents();
    QCOMPARE(received, std::vector<WPARAM>{7});
}

void PlatformTest::sentMessageRunsAtOnce() {
    std::vector<WPARAM> received;
    MessageTarget target(&received);
    // Sending calls the handler before returning, so its result, 21 × 2, is the return value.
    QCOMPARE(target.SendMessage(WM_CLOSEMATRIX, 3, 21), LRESULT(42));
    QCOMPARE(received, std::vector<WPARAM>{3});
    // A message nobody handles answers 0.
    QCOMPARE(target.SendMessage(WM_USER + 99, 1, 1), LRESULT(0));
}

void PlatformTest::postedMessageDroppedWithWindow() {
    std::vector<WPARAM> received;
    auto* target = new MessageTarget(&received);
    QVERIFY(target->PostMessage(WM_CLOSEMATRIX, 1, 0));
    // Qt discards events still posted to an object when it is deleted, so the queued message never
    // reaches the handler or the vector.
    delete target;
    QCoreApplication::sendPostedEvents();
    QVERIFY(received.empty());
}

void PlatformTest::moveWindowPlacesOuterRectangle() {
    std::vector<WPARAM> received;
    MessageTarget window(&received);
    window.setFixedSize(100, 100);
    // `MoveWindow`'s size is the outer frame, not the client area, and it replaces the earlier
    // 100×100 fixed size with a new fixed size. The frame is known only after the window system
    // has shown the window, hence the wait for exposure.
    window.MoveWindow(10, 20, 290, 165);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.frameGeometry(), QRect(10, 20, 290, 165));
    // Still of fixed size: the new one.
    QCOMPARE(window.minimumSize(), window.maximumSize());

    // A child window is placed in its parent's coordinates.
    MessageTarget child(&received);
    // A child has no frame, so its geometry in the parent's coordinates is exactly the rectangle
    // given.
    child.setParent(&window);
    child.MoveWindow(5, 6, 70, 40);
    QCOMPARE(child.geometry(), QRect(5, 6, 70, 40));
}

// A window made after DestroyWindow starts from nothing the earlier one left: layout, fixed size,
// owner and window flags are those of an object that never had a window.
void PlatformTest::destroyedDialogLeavesNothingForTheNext() {
    // `fresh` never gets a window and serves as the reference for sizes and flags.
    const LaidOutDialog fresh;
    LaidOutDialog dialog;
    QWidget owner;
    // The base `Create` is named because `LaidOutDialog::Create` hides the overload that takes an
    // owner.
    QVERIFY(dialog.CDialog::Create(IDD_ABOUTBOX, &owner));
    // Equal minimum size and size show that the created dialog is fixed at the size its layout
    // chose.
    const QSize fixedSize = dialog.size();
    QCOMPARE(dialog.minimumSize(), fixedSize);
    QVERIFY(dialog.layout() != nullptr);
    QVERIFY(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(dialog.parentWidget(), &owner);

    // After `DestroyWindow`, the handle, layout, children, size limits, flags and owner must all
    // match an object that never had a window.
    QVERIFY(dialog.DestroyWindow());
    QVERIFY(dialog.GetSafeHwnd() == nullptr);
    QVERIFY(dialog.layout() == nullptr);
    QVERIFY(dialog.findChildren<QWidget*>().isEmpty());
    QCOMPARE(dialog.minimumSize(), fresh.minimumSize());
    QCOMPARE(dialog.maximumSize(), fresh.maximumSize());
    QCOMPARE(dialog.windowFlags(), fresh.windowFlags());
    QVERIFY(dialog.parentWidget() == nullptr);

    // The next window lays itself out as the first did.
    QVERIFY(dialog.Create());
    QVERIFY(dialog.layout() != nullptr);
    QCOMPARE(dialog.layout()->count(), 1);
    QCOMPARE(dialog.size(), fixedSize);
    // Destroying the window again leaves nothing behind for later slots.
    QVERIFY(dialog.DestroyWindow());
}

void PlatformTest::commandStringsSplitIntoPromptAndTooltip_data() {
    QTest::addColumn<UINT>("id");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("tooltip");
    // Rows whose string has no tooltip part expect an empty tooltip. Tooltips are compared as
    // stored, trailing period included. An id with no string gives empty for both.
    QTest::newRow("show/hide matrix") << ID_SHOW_HIDE_MATRIX << "Show/hide prices matrix."
                                      << "Show/hide matrix";
    QTest::newRow("enter number, no tooltip")
        << ID_ENTER_NUMBER << "Enter number of producers/customers."
        << "";
    QTest::newRow("read matrix") << ID_READ_MATRIX << "Read prices from matrix."
                                 << "Read matrix.";
    QTest::newRow("clear matrix") << ID_CLEAR_MATRIX << "Clear prices from matrix."
                                  << "Clear matrix";
    QTest::newRow("randomize") << ID_RANDOMIZE_PRICES << "Read random prices from matrix."
                               << "Randomize matrix.";
    QTest::newRow("find optimal") << ID_FIND_OPTIMAL << "Proceed and find optimal decision."
                                  << "Find optimal";
    QTest::newRow("exit") << ID_APP_EXIT << "Quit the application."
                          << "Exit";
    QTest::newRow("application title") << AFX_IDS_APP_TITLE << "Velk"
                                       << "";
    QTest::newRow("unknown number") << 1u << ""
                                    << "";
}

void PlatformTest::commandStringsSplitIntoPromptAndTooltip() {
    QFETCH(UINT, id);
    QFETCH(QString, prompt);
    QFETCH(QString, tooltip);
    // `PromptOf` and `TooltipOf` each take the whole loaded string and pick their part of it.
    QCOMPARE(PromptOf(LoadString(id)), prompt);
    QCOMPARE(TooltipOf(LoadString(id)), tooltip);
}

void PlatformTest::recentFileListOrder_data() {
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("names");
    // With the capacity of 4 set below, adding a name again moves it to the top without a
    // duplicate, a fifth name drops the oldest, and a relative name is made absolute against the
    // current directory at the time the row is built.
    QTest::newRow("newest first") << QStringList{"/a", "/b"} << QStringList{"/b", "/a"};
    QTest::newRow("a name again moves up")
        << QStringList{"/a", "/b", "/c", "/a"} << QStringList{"/a", "/c", "/b"};
    QTest::newRow("the oldest falls off")
        << QStringList{"/a", "/b", "/c", "/d", "/e"} << QStringList{"/e", "/d", "/c", "/b"};
    QTest::newRow("relative names made absolute")
        << QStringList{"x.vlk"} << QStringList{QDir::current().absoluteFilePath("x.vlk")};
}

void PlatformTest::recentFileListOrder() {
    QFETCH(QStringList, added);
    QFETCH(QStringList, names);
    // The arguments are the capacity, the settings section and the key pattern, which numbers keys
    // from File1 up, as the settings below show.
    CRecentFileList list(4, QStringLiteral("Recent File List"), QStringLiteral("File%1"));
    for (const QString& name : added) {
        list.Add(name);
    }
    QCOMPARE(list.Names(), names);
}

void PlatformTest::recentFileListReplacesSection() {
    SettingsSandbox sandbox;
    QSettings settings(QStringLiteral("Org"), QStringLiteral("App"));
    settings.setValue(QStringLiteral("Recent File List/File1"), QStringLiteral("/old1"));
    settings.setValue(QStringLiteral("Recent File List/File2"), QStringLiteral("/old2"));
    settings.setValue(QStringLiteral("Recent File List/File4"), QStringLiteral("/old4"));

    CRecentFileList list(4, QStringLiteral("Recent File List"), QStringLiteral("File%1"));
    // A missing File3 is skipped, and the names read keep their order with no gap.
    list.ReadList(settings);
    QCOMPARE(list.Names(), (QStringList{"/old1", "/old2", "/old4"}));

    CRecentFileList shorter(4, QStringLiteral("Recent File List"), QStringLiteral("File%1"));
    shorter.Add(QStringLiteral("/new"));
    // Writing replaces the whole section: the old File2 and File4 are removed along with File1's
    // old value, leaving only the one name written.
    shorter.WriteList(settings);
    settings.beginGroup(QStringLiteral("Recent File List"));
    QCOMPARE(settings.childKeys(), QStringList{"File1"});
    QCOMPARE(settings.value(QStringLiteral("File1")).toString(), QStringLiteral("/new"));
}

void PlatformTest::commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("open");
    QTest::addColumn<QString>("fileName");
    // Arguments starting with '-' are skipped, the first remaining one becomes the file name and
    // any later ones are ignored. With no such argument, the shell command is not `FileOpen` and
    // the name stays empty.
    QTest::newRow("nothing") << QStringList{} << false << "";
    QTest::newRow("a file") << QStringList{"/tmp/problem.vlk"} << true << "/tmp/problem.vlk";
    QTest::newRow("options skipped") << QStringList{"-x", "b.vlk", "c.vlk"} << true << "b.vlk";
    QTest::newRow("only options") << QStringList{"-x"} << false << "";
}

void PlatformTest::commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, open);
    QFETCH(QString, fileName);
    CCommandLineInfo info;
    info.ParseArguments(arguments);
    QCOMPARE(info.m_nShellCommand == CCommandLineInfo::FileOpen, open);
    QCOMPARE(info.m_strFileName, fileName);
}

// `QTEST_MAIN` creates the application object and runs the slots. The moc include is needed
// because the `Q_OBJECT` class is declared in this source file.
QTEST_MAIN(PlatformTest)
#include "tst_platform.moc"
