#include "mainframe.h"
#include "platform/commandids.h"
#include "platform/printdialog.h"
#include "pricesmatrixdlg.h"
#include "res/resource.h"
#include "rulecount.h"
#include "solutionstepsdlg.h"
#include "stepsummary.h"
#include "steptableau.h"
#include "testsupport.h"
#include "velkview.h"

#include <QClipboard>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QtTest>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

// The exit code by which ctest counts the test as skipped.
constexpr int kSkipped = 77;

// How long, in ms, the test waits for the window system or the program to get somewhere. A wait
// ends as soon as it is there; the test runs beside others, sanitized ones among them, and a loaded
// machine can take seconds for what usually takes milliseconds.
constexpr int kPatience = 20000;

// A helper program of the session, started before Qt is. It gets SIGTERM when this process ends,
// however it ends, so no server outlives the test. The first line it writes to its output is read
// back when asked for.
class Helper {
public:
    Helper() = default;
    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;
    ~Helper() { Stop(); }

    bool Start(std::vector<const char*> argv, std::string* firstLine = nullptr) {
        int fds[2];
        if (pipe(fds) != 0) {
            return false;
        }
        argv.push_back(nullptr);
        m_pid = fork();
        if (m_pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            const int null = open("/dev/null", O_WRONLY);
            dup2(firstLine != nullptr ? fds[1] : null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            execvp(argv[0], const_cast<char* const*>(argv.data()));
            _exit(127);
        }
        close(fds[1]);
        bool ok = m_pid > 0;
        if (ok && firstLine != nullptr) {
            ok = ReadLine(fds[0], firstLine);
        }
        close(fds[0]);
        return ok;
    }

    void Stop() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }

private:
    // Waits up to ten seconds for a whole line.
    static bool ReadLine(int fd, std::string* line) {
        line->clear();
        pollfd wait{fd, POLLIN, 0};
        char c = 0;
        while (poll(&wait, 1, 10000) == 1 && read(fd, &c, 1) == 1) {
            if (c == '\n') {
                return !line->empty();
            }
            line->push_back(c);
        }
        return false;
    }

    pid_t m_pid = -1;
};

// An X server of its own on a free display, a D-Bus session for the accessibility bus, and the
// openbox window manager. DISPLAY and DBUS_SESSION_BUS_ADDRESS point at them while it lives.
class Session {
public:
    ~Session() {
        m_openbox.Stop();
        m_bus.Stop();
        m_xvfb.Stop();
        if (!m_runtimeDir.empty()) {
            std::filesystem::remove_all(m_runtimeDir);
        }
    }

    // Empty when everything started; otherwise what did not.
    std::string Start() {
        // A runtime folder of its own: the accessibility bus puts its socket there, named by the
        // display, where another session's could be.
        char runtimeDir[] = "/tmp/velk-wm-XXXXXX";
        if (mkdtemp(runtimeDir) == nullptr) {
            return "no runtime folder";
        }
        m_runtimeDir = runtimeDir;
        setenv("XDG_RUNTIME_DIR", runtimeDir, 1);
        std::string display;
        if (!m_xvfb.Start(
                {"Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
                &display)) {
            return "Xvfb did not start";
        }
        setenv("DISPLAY", (":" + display).c_str(), 1);
        std::string busAddress;
        if (!QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty() &&
            m_bus.Start({"dbus-daemon", "--session", "--nofork", "--print-address=1"},
                        &busAddress)) {
            setenv("DBUS_SESSION_BUS_ADDRESS", busAddress.c_str(), 1);
        } else {
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
        }
        if (!m_openbox.Start({"openbox", "--sm-disable"}) || !WindowManagerReady()) {
            return "openbox did not start";
        }
        return {};
    }

private:
    // Waits up to ten seconds for the window manager to announce itself on the screen. Windows
    // mapped while it is still starting may never be managed.
    static bool WindowManagerReady() {
        for (int tries = 0; tries < 100; ++tries) {
            if (FILE* xprop = popen("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null", "r")) {
                char line[256] = {};
                const bool announced = fgets(line, sizeof line, xprop) != nullptr &&
                                       std::strstr(line, "window id") != nullptr;
                pclose(xprop);
                if (announced) {
                    return true;
                }
            }
            usleep(100000);
        }
        return false;
    }

    std::string m_runtimeDir;
    Helper m_xvfb;
    Helper m_bus;
    Helper m_openbox;
};

// Runs a command of the X tools while the event loop goes on, so that the program answers the
// window manager meanwhile. Returns its output; empty when it failed.
QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(kPatience) ||
        !QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, kPatience) ||
        process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    const QString output = QString::fromLocal8Bit(process.readAllStandardOutput());
    return output.isEmpty() ? QStringLiteral(" ") : output;
}

// The child widget of type T; the widgets of the steps window are told apart by their types.
template <typename T> T* ChildOf(const QWidget& window) {
    for (QWidget* child : window.findChildren<QWidget*>()) {
        if (auto* found = dynamic_cast<T*>(child)) {
            return found;
        }
    }
    return nullptr;
}

// Presses keys as the user does: the X server sends them to the window that has the focus.
bool Keys(const QStringList& keys) {
    return !Run(QStringLiteral("xdotool"), QStringList{"key", "--delay", "30"} + keys).isEmpty();
}

bool Type(const QString& text) {
    return !Run(QStringLiteral("xdotool"), {"type", "--delay", "30", text}).isEmpty();
}

// The outer rectangle of a top-level window on the screen, frame included, as the X server and
// the window manager tell it; null when unknown.
QRect OuterGeometry(WId window) {
    const QString id = QString::number(window);
    const QString info = Run(QStringLiteral("xwininfo"), {"-id", id});
    const QString extents = Run(QStringLiteral("xprop"), {"-id", id, "_NET_FRAME_EXTENTS"});
    const auto number = [&info](const char* label) {
        const QRegularExpression pattern(QStringLiteral("%1:\\s*(-?\\d+)").arg(label));
        return pattern.match(info).captured(1).toInt();
    };
    const auto frame =
        QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)")).match(extents);
    if (!frame.hasMatch()) {
        return {};
    }
    const int left = frame.captured(1).toInt();
    const int right = frame.captured(2).toInt();
    const int top = frame.captured(3).toInt();
    const int bottom = frame.captured(4).toInt();
    return QRect(number("Absolute upper-left X") - left, number("Absolute upper-left Y") - top,
                 number("Width") + left + right, number("Height") + top + bottom);
}

// The window manager's state of a top-level window: the names of its _NET_WM_STATE atoms.
QStringList WindowState(WId window) {
    const QString state =
        Run(QStringLiteral("xprop"), {"-id", QString::number(window), "_NET_WM_STATE"});
    return state.section(QLatin1Char('='), 1)
        .simplified()
        .split(QStringLiteral(", "), Qt::SkipEmptyParts);
}

bool Maximised(WId window) {
    const QStringList state = WindowState(window);
    return state.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT")) &&
           state.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_HORZ"));
}

// A double click on the window's title bar, which maximises it under openbox, or gives it its
// size back.
bool DoubleClickTitle(WId window) {
    const QRect outer = OuterGeometry(window);
    return !outer.isNull() &&
           !Run(QStringLiteral("xdotool"),
                {"mousemove", QString::number(outer.center().x()), QString::number(outer.y() + 8),
                 "click", "--repeat", "2", "--delay", "80", "1"})
                .isEmpty();
}

// Drags the bottom-right corner of the window's frame by the offset, as the user resizes it.
bool DragCorner(WId window, QPoint offset) {
    const QRect outer = OuterGeometry(window);
    if (outer.isNull()) {
        return false;
    }
    const QPoint from = outer.bottomRight() - QPoint(6, 2);
    const QPoint to = from + offset;
    const QPoint halfway = from + offset / 2;
    const auto at = [](QPoint point) {
        return QStringList{"mousemove", QString::number(point.x()), QString::number(point.y()),
                           "sleep", "0.2"};
    };
    return !Run(QStringLiteral("xdotool"), at(from) +
                                               QStringList{"mousedown", "1", "sleep", "0.2"} +
                                               at(halfway) + at(to) + QStringList{"mouseup", "1"})
                .isEmpty();
}

// The client area of the main window on the screen: the window without its frame and menu bar.
QRect ClientArea(CFrameWnd* frame) {
    const QString info = Run(QStringLiteral("xwininfo"), {"-id", QString::number(frame->winId())});
    const auto number = [&info](const char* label) {
        const QRegularExpression pattern(QStringLiteral("%1:\\s*(-?\\d+)").arg(label));
        return pattern.match(info).captured(1).toInt();
    };
    const int menu = frame->menuWidget()->height();
    return QRect(number("Absolute upper-left X"), number("Absolute upper-left Y") + menu,
                 number("Width"), number("Height") - menu);
}

} // namespace

// velk under a real X server and window manager: the menus by keyboard, the keyboard after a
// message box, the frame of the prices window each time it opens, and requests of an
// accessibility client.
class WindowManagerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void mainWindowAtTopLeft();
    void altFThenSOpensPricesWindow();
    void badPriceLeavesKeyboardInBadField();
    void pricesWindowExactOnEveryOpening();
    void everyRuleAtSmallZooms();
    void stepsWindowTextWholeInLittleRoom();
    void maximisedAndDraggedSizesHold();
    void fullScreenByF11Holds();
    void unreadPricesAskedByEveryCommand_data();
    void unreadPricesAskedByEveryCommand();
    void pastedWorkedExampleSolvesTo14();
    // Last: it ends the program of this process to start it anew with accessibility on.
    void accessibilityRequestsLeaveVelkRunning();

private:
    // Makes the main window the active window, as a click on it does.
    bool ActivateMainWindow();
    // Saves a size through the number field and the Save button, by keyboard.
    bool SaveSize(int n);
    // Opens or closes the prices window with Alt+F, S in the main window.
    bool ShowHideMatrix(bool open);
    bool PricesWindowOpen() const;
    QLineEdit* NumberField() const;
    // A solved n x n problem of random prices with its steps window open and active, the prices
    // window closed.
    CSolutionStepsDlg* OpenStepsOfRandomProblem(int n);
    // Makes the prices window the active window and puts the cursor into the field of grid
    // column i, row j.
    bool FocusPriceField(int i, int j);
    // Opens and closes, in turn, the File menu, the prices window, the steps window and the
    // method's help; true when the main window's outer rectangle and maximised state are as
    // they were a second after each.
    bool WindowsComeAndGo(const QString& what);
    // Sets up a 3 x 3 problem whose prices are read, with the prices window open.
    bool ThreeByThreeRead();

    std::unique_ptr<SettingsSandbox> m_settings;
    CMainFrame* m_frame = nullptr;
    CVelkView* m_view = nullptr;
};

void WindowManagerTest::initTestCase() {
    QApplication::setQuitOnLastWindowClosed(false);
    m_settings = std::make_unique<SettingsSandbox>();
    theApp.m_commandLine.clear();
    QVERIFY(theApp.InitInstance());
    m_frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    QVERIFY(m_frame != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(m_frame, kPatience));
    QVERIFY(ActivateMainWindow());
    m_view = dynamic_cast<CVelkView*>(m_frame->GetActiveView());
    QVERIFY(m_view != nullptr);
    QVERIFY(SaveSize(3));
}

void WindowManagerTest::cleanupTestCase() {
    if (m_frame != nullptr) {
        theApp.ExitInstance();
        m_frame = nullptr;
    }
    m_settings.reset();
}

QLineEdit* WindowManagerTest::NumberField() const {
    return qobject_cast<QLineEdit*>(m_frame->m_wndDlgBar.GetDlgItem(IDC_NUMBER));
}

bool WindowManagerTest::PricesWindowOpen() const {
    return m_view->m_pPricesDlg->GetSafeHwnd() != nullptr && m_view->m_pPricesDlg->isVisible();
}

bool WindowManagerTest::ActivateMainWindow() {
    Run(QStringLiteral("xdotool"), {"windowactivate", "--sync", QString::number(m_frame->winId())});
    return QTest::qWaitFor([this] { return QApplication::activeWindow() == m_frame; }, kPatience);
}

bool WindowManagerTest::SaveSize(int n) {
    return ActivateMainWindow() && Keys({"alt+f", "e"}) &&
           QTest::qWaitFor([this] { return NumberField()->hasFocus(); }, kPatience) &&
           Keys({"ctrl+a"}) && Type(QString::number(n)) && Keys({"Return"}) &&
           QTest::qWaitFor([this, n] { return m_view->m_size == n; }, kPatience);
}

bool WindowManagerTest::ShowHideMatrix(bool open) {
    return ActivateMainWindow() && Keys({"alt+f", "s"}) &&
           QTest::qWaitFor([this, open] { return PricesWindowOpen() == open; }, kPatience);
}

void WindowManagerTest::mainWindowAtTopLeft() {
    QRect outer;
    const bool exact = QTest::qWaitFor(
        [&] {
            outer = OuterGeometry(m_frame->winId());
            return outer == QRect(0, 0, 370, 400);
        },
        kPatience);
    QVERIFY2(exact, qPrintable(QStringLiteral("outer %1,%2 %3x%4")
                                   .arg(outer.x())
                                   .arg(outer.y())
                                   .arg(outer.width())
                                   .arg(outer.height())));
}

void WindowManagerTest::altFThenSOpensPricesWindow() {
    QVERIFY(!PricesWindowOpen());
    QVERIFY(ActivateMainWindow());
    QVERIFY(Keys({"alt+f", "s"}));
    QTRY_VERIFY_WITH_TIMEOUT(PricesWindowOpen(), kPatience);
    QCOMPARE(m_view->m_pPricesDlg->m_gridSize, 3);
}

void WindowManagerTest::badPriceLeavesKeyboardInBadField() {
    if (!PricesWindowOpen()) {
        QVERIFY(ShowHideMatrix(true));
    }
    // Column 2, row 3 holds no number; every other field a good price.
    CPricesMatrixDlg* dlg = m_view->m_pPricesDlg.get();
    for (int id = 1000; id < 1009; ++id) {
        qobject_cast<QLineEdit*>(dlg->GetDlgItem(id))->setText(QStringLiteral("5"));
    }
    auto* bad = qobject_cast<QLineEdit*>(dlg->GetDlgItem(1000 + 3 * 1 + 2));
    bad->setText(QStringLiteral("y"));

    // The message box is answered with Enter once the window manager has made it active.
    QString message;
    QProcess answer;
    QTimer watch;
    int ticks = 0;
    connect(&watch, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        if (QApplication::activeWindow() == box && answer.state() == QProcess::NotRunning &&
            message.isEmpty()) {
            message = box->text();
            answer.start(QStringLiteral("xdotool"), {"key", "Return"});
        } else if (++ticks == 500) {
            box->reject(); // never active: give up rather than hang
        }
    });
    watch.start(10);
    QVERIFY(ActivateMainWindow());
    QVERIFY(Keys({"alt+f", "r"}));
    QTRY_VERIFY_WITH_TIMEOUT(!message.isEmpty() && QApplication::activeModalWidget() == nullptr,
                             kPatience);
    watch.stop();
    answer.waitForFinished();
    QCOMPARE(message, QStringLiteral("Bad price."));

    // The prices window has the keyboard: the bad field is focused with its text selected, and
    // what is typed next replaces it.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget*>(dlg), kPatience);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(bad));
    QCOMPARE(bad->selectedText(), QStringLiteral("y"));
    QVERIFY(Type(QStringLiteral("7")));
    QTRY_COMPARE_WITH_TIMEOUT(bad->text(), QStringLiteral("7"), kPatience);
    QCOMPARE(NumberField()->text(), QStringLiteral("3"));

    // Drop the typed prices, so that closing the window and changing the size ask nothing.
    dlg->DropUnreadEdits();
    QVERIFY(!g_pricesEntered && !dlg->HasUnreadEdits());
}

void WindowManagerTest::pricesWindowExactOnEveryOpening() {
    if (PricesWindowOpen()) {
        QVERIFY(ShowHideMatrix(false));
    }
    // Later openings must match the first: the frame is the window manager's, and each window
    // sizes itself to it again.
    int opening = 0;
    for (const int n : {3, 3, 3, 1}) {
        ++opening;
        if (m_view->m_size != n) {
            QVERIFY(SaveSize(n));
        }
        QVERIFY(ShowHideMatrix(true));
        const QRect client = ClientArea(m_frame);
        const QRect expected(client.right() + 1, client.top(), 50 * n + 40, 21 * n + 60);
        const WId window = m_view->m_pPricesDlg->winId();
        QRect outer;
        const bool exact = QTest::qWaitFor(
            [&] {
                outer = OuterGeometry(window);
                return outer == expected;
            },
            kPatience);
        QVERIFY2(exact,
                 qPrintable(QStringLiteral("opening %1 (n = %2): outer %3,%4 %5x%6, expected "
                                           "%7,%8 %9x%10")
                                .arg(opening)
                                .arg(n)
                                .arg(outer.x())
                                .arg(outer.y())
                                .arg(outer.width())
                                .arg(outer.height())
                                .arg(expected.x())
                                .arg(expected.y())
                                .arg(expected.width())
                                .arg(expected.height())));
        QVERIFY(ShowHideMatrix(false));
    }
}

bool WindowManagerTest::FocusPriceField(int i, int j) {
    CPricesMatrixDlg* dlg = m_view->m_pPricesDlg.get();
    auto* field = qobject_cast<QLineEdit*>(dlg->GetDlgItem(1000 + dlg->m_gridSize * i + j));
    if (field == nullptr) {
        return false;
    }
    Run(QStringLiteral("xdotool"), {"windowactivate", "--sync", QString::number(dlg->winId())});
    field->setFocus(Qt::OtherFocusReason);
    return QTest::qWaitFor(
        [dlg, field] {
            return QApplication::activeWindow() == dlg && QApplication::focusWidget() == field;
        },
        kPatience);
}

bool WindowManagerTest::ThreeByThreeRead() {
    m_view->m_pPricesDlg->DropUnreadEdits();
    if (PricesWindowOpen() && !ShowHideMatrix(false)) {
        return false;
    }
    g_pricesEntered = false;
    if (m_view->m_size != 3 && !SaveSize(3)) {
        return false;
    }
    if (!ShowHideMatrix(true)) {
        return false;
    }
    CPricesMatrixDlg* dlg = m_view->m_pPricesDlg.get();
    for (int id = 1000; id < 1009; ++id) {
        qobject_cast<QLineEdit*>(dlg->GetDlgItem(id))->setText(QString::number(id - 990));
    }
    return ActivateMainWindow() && Keys({"alt+f", "r"}) &&
           QTest::qWaitFor([dlg] { return g_pricesEntered && !dlg->HasUnreadEdits(); }, kPatience);
}

bool WindowManagerTest::WindowsComeAndGo(const QString& what) {
    // Randomize prices asks before it replaces prices: No keeps them, and they are solved.
    MessageBoxAnswers answers;
    const WId main = m_frame->winId();
    const QRect before = OuterGeometry(main);
    const bool maximised = Maximised(main);
    const auto unchanged = [&](const char* after) {
        QTest::qWait(1000);
        const QRect now = OuterGeometry(main);
        if (now == before && Maximised(main) == maximised) {
            return true;
        }
        qWarning("%s: after %s the main window is %d,%d %dx%d%s, was %d,%d %dx%d%s",
                 qPrintable(what), after, now.x(), now.y(), now.width(), now.height(),
                 Maximised(main) ? " maximised" : "", before.x(), before.y(), before.width(),
                 before.height(), maximised ? " maximised" : "");
        return false;
    };
    if (!ActivateMainWindow() || !Keys({"alt+f"}) || !Keys({"Escape"}) || !unchanged("the menu")) {
        return false;
    }
    if (!ShowHideMatrix(true) || !ShowHideMatrix(false) || !unchanged("the prices window")) {
        return false;
    }
    // A solved problem has steps to show.
    if (!ActivateMainWindow() || !Keys({"alt+f", "a", "alt+f", "f", "alt+f", "t"}) ||
        !QTest::qWaitFor([this] { return m_view->m_pStepsDlg != nullptr; }, kPatience) ||
        !QTest::qWaitFor([this] { return QApplication::activeWindow() == m_view->m_pStepsDlg; },
                         kPatience) ||
        !Keys({"Escape"}) ||
        !QTest::qWaitFor(
            [this] { return m_view->m_pStepsDlg == nullptr || !m_view->m_pStepsDlg->isVisible(); },
            kPatience) ||
        !unchanged("the steps window")) {
        return false;
    }
    if (!ActivateMainWindow() || !Keys({"F1"}) ||
        !QTest::qWaitFor([] { return theApp.m_pMethodHelp && theApp.m_pMethodHelp->isVisible(); },
                         kPatience) ||
        !QTest::qWaitFor([] { return QApplication::activeWindow() == theApp.m_pMethodHelp.data(); },
                         kPatience) ||
        !Keys({"Escape"}) ||
        !QTest::qWaitFor([] { return !theApp.m_pMethodHelp->isVisible(); }, kPatience) ||
        !unchanged("the method's help")) {
        return false;
    }
    return true;
}

// Maximised by the window manager or sized by the user, the main window keeps its size while
// menus and the other windows open and close.
void WindowManagerTest::maximisedAndDraggedSizesHold() {
    if (PricesWindowOpen()) {
        QVERIFY(ShowHideMatrix(false));
    }
    if (m_view->m_size == 0) {
        QVERIFY(SaveSize(3));
    }
    const WId main = m_frame->winId();
    QVERIFY(!Maximised(main));
    const QRect normal = OuterGeometry(main);

    QVERIFY(DoubleClickTitle(main));
    QVERIFY(QTest::qWaitFor([main] { return Maximised(main); }, kPatience));
    QTest::qWait(1000);
    QVERIFY2(Maximised(main), "the maximised main window dropped back at once");
    QVERIFY(OuterGeometry(main).width() > 1000);
    QVERIFY(WindowsComeAndGo(QStringLiteral("maximised")));

    // Back to its size, and then larger by the user's hand.
    QVERIFY(DoubleClickTitle(main));
    QVERIFY(QTest::qWaitFor([main, normal] { return OuterGeometry(main) == normal; }, kPatience));
    QVERIFY(DragCorner(main, QPoint(230, 160)));
    QRect dragged;
    QVERIFY(QTest::qWaitFor(
        [&] {
            dragged = OuterGeometry(main);
            return dragged.width() > normal.width() + 200 &&
                   dragged.height() > normal.height() + 130;
        },
        kPatience));
    QVERIFY(WindowsComeAndGo(QStringLiteral("dragged")));
}

// F11 puts the main window on the whole screen, where it stays while the menus and the other
// windows open and close; F11 again gives it back its size.
void WindowManagerTest::fullScreenByF11Holds() {
    if (PricesWindowOpen()) {
        QVERIFY(ShowHideMatrix(false));
    }
    const WId main = m_frame->winId();
    const QRect before = OuterGeometry(main);
    QVERIFY(ActivateMainWindow());
    QVERIFY(Keys({"F11"}));
    QVERIFY(QTest::qWaitFor(
        [main] {
            return WindowState(main).contains(QStringLiteral("_NET_WM_STATE_FULLSCREEN")) &&
                   OuterGeometry(main).size() == QSize(1280, 1024);
        },
        kPatience));
    QVERIFY(WindowsComeAndGo(QStringLiteral("full screen")));
    QVERIFY(WindowState(main).contains(QStringLiteral("_NET_WM_STATE_FULLSCREEN")));
    QVERIFY(ActivateMainWindow());
    QVERIFY(Keys({"F11"}));
    QVERIFY(QTest::qWaitFor([main, before] { return OuterGeometry(main) == before; }, kPatience));
}

void WindowManagerTest::unreadPricesAskedByEveryCommand_data() {
    QTest::addColumn<bool>("fromPricesWindow"); // the keys go to the prices window
    QTest::addColumn<QStringList>("keys");
    // Open asks for the file first, and then whether to read the prices.
    QTest::addColumn<int>("fileDialogs");
    const auto add = [](const char* name, bool fromPricesWindow, QStringList keys) {
        const bool open = keys.endsWith(QStringLiteral("ctrl+o")) ||
                          keys == QStringList{QStringLiteral("alt+f"), QStringLiteral("o")};
        QTest::newRow(name) << fromPricesWindow << keys << (open ? 1 : 0);
    };
    add("Ctrl+S in the prices window", true, {"ctrl+s"});
    add("Ctrl+Shift+S in the prices window", true, {"ctrl+shift+s"});
    add("Ctrl+N in the prices window", true, {"ctrl+n"});
    add("Ctrl+O in the prices window", true, {"ctrl+o"});
    add("Ctrl+P in the prices window", true, {"ctrl+p"});
    add("File > Save", false, {"ctrl+s"});
    add("File > Save As", false, {"alt+f", "v"});
    add("File > New", false, {"alt+f", "n"});
    add("File > Open", false, {"alt+f", "o"});
    add("File > Print", false, {"alt+f", "p"});
    add("File > Export as PDF", false, {"alt+f", "d"});
    add("a recent file", false, {"alt+f", "1"});
    add("File > Exit", false, {"alt+f", "x"});
    add("the main window's close box", false, {"alt+F4"});
}

// With prices typed and not read, each command that would go on without them asks first; Cancel
// leaves everything as it was, the typed price in its field.
void WindowManagerTest::unreadPricesAskedByEveryCommand() {
    QFETCH(bool, fromPricesWindow);
    QFETCH(QStringList, keys);
    QFETCH(int, fileDialogs);

    QTemporaryDir files;
    const QString recent = files.filePath(QStringLiteral("recent.vlk"));
    QFile recentFile(recent);
    QVERIFY(recentFile.open(QIODevice::WriteOnly));
    recentFile.write("velk-problem 1\n1\n7\n");
    recentFile.close();
    theApp.AddToRecentFileList(recent);

    QVERIFY(ThreeByThreeRead());
    QVERIFY(FocusPriceField(0, 1));
    QVERIFY(Keys({"ctrl+a"}) && Type(QStringLiteral("1")));
    CPricesMatrixDlg* dlg = m_view->m_pPricesDlg.get();
    QTRY_VERIFY_WITH_TIMEOUT(dlg->HasUnreadEdits(), kPatience);
    if (!fromPricesWindow) {
        QVERIFY(ActivateMainWindow());
    }

    MessageBoxAnswers answers; // Cancel to the question
    FileDialogAnswer fileDialog;
    fileDialog.m_openName = recent;
    int printDialogs = 0;
    const PrintDialogHook previousPrint = SetPrintDialogHook([&printDialogs](QPrinter&) {
        ++printDialogs;
        return false;
    });
    QVERIFY(Keys(keys));
    const bool asked =
        QTest::qWaitFor([&answers] { return !answers.Requests().empty(); }, kPatience);
    QTest::qWait(300);
    SetPrintDialogHook(previousPrint);
    QVERIFY(asked);
    QCOMPARE(answers.Requests().size(), size_t(1));
    QCOMPARE(answers.Requests()[0].text,
             QStringLiteral("The prices window holds prices that were not read. Read them now?"));

    // Nothing went on, nothing was lost.
    QCOMPARE(fileDialog.m_asked, fileDialogs);
    QCOMPARE(printDialogs, 0);
    QVERIFY(m_frame->isVisible());
    QCOMPARE(m_view->m_size, 3);
    QVERIFY(PricesWindowOpen());
    QCOMPARE(qobject_cast<QLineEdit*>(dlg->GetDlgItem(1001))->text(), QStringLiteral("1"));
    QVERIFY(dlg->HasUnreadEdits());
    QCOMPARE(PriceMatrix[0][1], 11);

    dlg->DropUnreadEdits();
}

// The worked example pasted as a block from a spreadsheet, read and solved: the total is 14.
void WindowManagerTest::pastedWorkedExampleSolvesTo14() {
    QVERIFY(ThreeByThreeRead());
    // The rows as the prices window shows them: producer P1 in the first, customers along it.
    QApplication::clipboard()->setText(QStringLiteral("2\t5\t3\n5\t8\t8\n6\t6\t8\n"));
    QVERIFY(FocusPriceField(0, 0));
    QVERIFY(Keys({"ctrl+v"}));
    CPricesMatrixDlg* dlg = m_view->m_pPricesDlg.get();
    QTRY_COMPARE_WITH_TIMEOUT(qobject_cast<QLineEdit*>(dlg->GetDlgItem(1002))->text(),
                              QStringLiteral("6"), kPatience);
    QVERIFY(ActivateMainWindow());
    QVERIFY(Keys({"alt+f", "r", "alt+f", "f"}));
    QTRY_VERIFY_WITH_TIMEOUT(m_view->m_solved, kPatience);
    const int worked[3][3] = {{2, 5, 6}, {5, 8, 6}, {3, 8, 8}};
    int total = 0;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            QCOMPARE(PriceMatrix[i][j], worked[i][j]);
            if (AssignmentTableau.cells[i][j].allocation == 1) {
                total += PriceMatrix[i][j];
            }
        }
    }
    QCOMPARE(total, 14);
    QVERIFY(ShowHideMatrix(false));
}

namespace {

const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kAccessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");
// The errors of a request whose program went away before it answered.
const QStringList kProgramLost{QStringLiteral("org.freedesktop.DBus.Error.NoReply"),
                               QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"),
                               QStringLiteral("org.freedesktop.DBus.Error.Disconnected"),
                               QStringLiteral("org.freedesktop.DBus.Error.Timeout")};

// What an accessibility client sees of one program on the accessibility bus.
class AccessibleClient {
public:
    AccessibleClient(const QDBusConnection& bus, const QString& program)
        : m_bus(bus), m_program(program) {}

    QDBusMessage Call(const QString& path, const QString& interface, const QString& method,
                      const QVariantList& arguments = {}) {
        QDBusMessage request = QDBusMessage::createMethodCall(m_program, path, interface, method);
        request.setArguments(arguments);
        // A program built with the sanitizers, on a loaded machine, can take seconds to answer.
        return m_bus.call(request, QDBus::Block, 30000);
    }

    QString Name(const QString& path) {
        const QDBusMessage reply = Call(path, kPropertiesInterface, QStringLiteral("Get"),
                                        {kAccessibleInterface, QStringLiteral("Name")});
        return reply.arguments().value(0).value<QDBusVariant>().variant().toString();
    }

    QStringList Children(const QString& path) {
        const QDBusMessage reply = Call(path, kAccessibleInterface, QStringLiteral("GetChildren"));
        QStringList children;
        if (reply.type() != QDBusMessage::ReplyMessage) {
            return children;
        }
        const auto list = reply.arguments().value(0).value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            QString program;
            QDBusObjectPath child;
            list.beginStructure();
            list >> program >> child;
            list.endStructure();
            children << child.path();
        }
        list.endArray();
        return children;
    }

private:
    QDBusConnection m_bus;
    QString m_program;
};

} // namespace

void WindowManagerTest::accessibilityRequestsLeaveVelkRunning() {
    QDBusConnection session = QDBusConnection::sessionBus();
    if (!session.isConnected()) {
        QSKIP("dbus-daemon is not installed");
    }
    if (!session.interface()->activatableServiceNames().value().contains(
            QStringLiteral("org.a11y.Bus"))) {
        QSKIP("at-spi2-core (the accessibility bus) is not installed");
    }
    const QString address = session
                                .call(QDBusMessage::createMethodCall(
                                    QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                    QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")))
                                .arguments()
                                .value(0)
                                .toString();
    QVERIFY(!address.isEmpty());
    const QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("client"));
    QVERIFY(bus.isConnected());

    // The program itself, with accessibility on, its own settings, and no other window about.
    theApp.ExitInstance();
    m_frame = nullptr;
    QTemporaryDir config;
    QProcess velk;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    velk.setProcessEnvironment(environment);
    velk.start(QStringLiteral(VELK_PROGRAM));
    QVERIFY(velk.waitForStarted());
    const QString pid = QString::number(velk.processId());

    // A problem solved, its steps shown and its prices window open: every kind of window is
    // exposed.
    const auto find = [&pid](const QString& name) {
        return Run(QStringLiteral("xdotool"),
                   {"search", "--sync", "--onlyvisible", "--pid", pid, "--name", name})
            .section(QLatin1Char('\n'), 0, 0)
            .trimmed();
    };
    const QString mainWindow = find(QStringLiteral("Appointments problem"));
    QVERIFY(!mainWindow.isEmpty());
    const auto activate = [&mainWindow] {
        return !Run(QStringLiteral("xdotool"), {"windowactivate", "--sync", mainWindow}).isEmpty();
    };
    QVERIFY(activate());
    QVERIFY(Keys({"alt+f", "e"}) && Type(QStringLiteral("3")) && Keys({"Return"}));
    QVERIFY(Keys({"alt+f", "a", "alt+f", "f", "alt+f", "t"}));
    QVERIFY(!find(QStringLiteral("Solution steps")).isEmpty());
    QVERIFY(activate());
    QVERIFY(Keys({"alt+f", "s"}));
    QVERIFY(!find(QStringLiteral("Prices matrix")).isEmpty());

    // The program's name on the accessibility bus.
    QString program;
    QVERIFY(QTest::qWaitFor(
        [&] {
            for (const QString& name : bus.interface()->registeredServiceNames().value()) {
                if (name.startsWith(QLatin1Char(':')) &&
                    bus.interface()->servicePid(name).value() == velk.processId()) {
                    program = name;
                }
            }
            return !program.isEmpty();
        },
        kPatience));

    // GetAll for each interface of every accessible object, as accessibility clients ask.
    AccessibleClient client(bus, program);
    const QStringList interfaces{kAccessibleInterface,
                                 QStringLiteral("org.a11y.atspi.Application"),
                                 QStringLiteral("org.a11y.atspi.Component"),
                                 QStringLiteral("org.a11y.atspi.Action"),
                                 QStringLiteral("org.a11y.atspi.Text"),
                                 QStringLiteral("org.a11y.atspi.EditableText"),
                                 QStringLiteral("org.a11y.atspi.Value"),
                                 QStringLiteral("org.a11y.atspi.Table"),
                                 QStringLiteral("org.a11y.atspi.Selection"),
                                 QString()};
    // The main widgets are named for what they hold. A loaded machine may show a window before
    // its widgets are on the bus, so the walk is made again until they are, or the wait ends.
    const QStringList named{"Number of producers/customers:",
                            "Appointments problem",
                            "Solution steps tableau",
                            "C1 P1",
                            "C2 P3",
                            "C3 P3"};
    std::set<QString> visited;
    std::set<QString> names;
    const auto walk = [&] {
        QStringList pending{QStringLiteral("/org/a11y/atspi/accessible/root")};
        visited.clear();
        names.clear();
        while (!pending.isEmpty()) {
            const QString path = pending.takeFirst();
            if (!visited.insert(path).second) {
                continue;
            }
            for (const QString& interface : interfaces) {
                const QDBusMessage reply =
                    client.Call(path, kPropertiesInterface, QStringLiteral("GetAll"), {interface});
                // An error answer is fine; no answer at all means the program is gone.
                if (reply.type() != QDBusMessage::ReplyMessage &&
                    kProgramLost.contains(reply.errorName())) {
                    QFAIL(qPrintable(QStringLiteral("GetAll(%1) on %2: %3")
                                         .arg(interface, path, reply.errorMessage())));
                }
            }
            names.insert(client.Name(path));
            pending << client.Children(path);
        }
    };
    const auto allNamed = [&] {
        return std::all_of(named.cbegin(), named.cend(),
                           [&names](const QString& name) { return names.count(name) > 0; });
    };
    QElapsedTimer waited;
    waited.start();
    walk();
    while (!QTest::currentTestFailed() && !allNamed() && waited.elapsed() < kPatience) {
        QTest::qWait(500);
        walk();
    }
    if (QTest::currentTestFailed()) {
        return;
    }
    QVERIFY(visited.size() > 20);
    QTest::qWait(200);
    QCOMPARE(velk.state(), QProcess::Running);
    for (const QString& name : named) {
        QVERIFY2(names.count(name) > 0, qPrintable(name));
    }
    velk.terminate();
    QVERIFY(velk.waitForFinished());
}

CSolutionStepsDlg* WindowManagerTest::OpenStepsOfRandomProblem(int n) {
    if (PricesWindowOpen() && !ShowHideMatrix(false)) {
        return nullptr;
    }
    if (m_view->m_pStepsDlg != nullptr) {
        m_view->m_pStepsDlg->close();
    }
    MessageBoxAnswers answers; // Yes to a new size over entered prices
    answers.Queue(IDYES);
    if (!SaveSize(n)) {
        return nullptr;
    }
    FillRandomPrices(2020);
    g_pricesEntered = true;
    m_frame->OnCommand(ID_FIND_OPTIMAL, CFrameWnd::CommandSource::Menu);
    m_frame->OnCommand(ID_SHOW_STEPS, CFrameWnd::CommandSource::Menu);
    CSolutionStepsDlg* steps = m_view->m_pStepsDlg;
    if (steps == nullptr || !QTest::qWaitForWindowActive(steps, kPatience)) {
        return nullptr;
    }
    return steps;
}

// A 20 x 20 tableau zoomed out with Ctrl+minus to 0.8 and to 0.5: every rule between its columns
// and its rows, and the rules beside and under the heads, covers at least one pixel on the screen.
// Counted along a line through the first row below the numbers and down the first column beside
// them, at the last step (no cycle, no outlines); down the column as far as the tableau shows.
void WindowManagerTest::everyRuleAtSmallZooms() {
    CSolutionStepsDlg* steps = OpenStepsOfRandomProblem(MAX_SIZE);
    QVERIFY(steps != nullptr);
    CStepTableau* tableau = ChildOf<CStepTableau>(*steps);
    QVERIFY(tableau != nullptr);
    steps->OnLast();
    // Narrower than the tableau at its natural size, so that it is not fitted larger; wide
    // enough for it at 0.8.
    steps->move(0, 0);
    steps->resize(1100, m_frame->screen()->availableGeometry().height() - 80);
    QTRY_VERIFY_WITH_TIMEOUT(tableau->width() > 1050, kPatience);
    for (const auto& [presses, zoom] : {std::pair{1, 0.8}, std::pair{3, 0.5}}) {
        QVERIFY(Keys(QStringList(presses, QStringLiteral("ctrl+minus"))));
        QTRY_COMPARE_WITH_TIMEOUT(tableau->Zoom(), zoom, kPatience);
        tableau->horizontalScrollBar()->setValue(0);
        tableau->verticalScrollBar()->setValue(0);
        QTest::qWait(100); // the repaint
        const QImage image = tableau->viewport()->grab().toImage();
        const QRect first = tableau->CellRect(0, 0);
        const QRect last = tableau->CellRect(MAX_SIZE - 1, MAX_SIZE - 1);
        const int across = std::min(last.right() + 3, image.width()) - (first.left() - 2);
        int columnsShown = 1; // the rule beside the heads
        int rowsShown = 1;    // the rule under the heads
        for (int k = 0; k < MAX_SIZE; ++k) {
            columnsShown += tableau->CellRect(k, 0).right() + 1 < image.width() ? 1 : 0;
            rowsShown += tableau->CellRect(0, k).bottom() + 1 < image.height() ? 1 : 0;
        }
        const int down = std::min(last.bottom() + 3, image.height()) - (first.top() - 2);
        const QString where = QStringLiteral("zoom %1").arg(zoom);
        QVERIFY2(columnsShown == MAX_SIZE + 1, qPrintable(where));
        QVERIFY2(CountRules(image, QPoint(first.left() - 2, first.bottom() - 1), QPoint(1, 0),
                            across) == columnsShown,
                 qPrintable(where));
        QVERIFY2(CountRules(image, QPoint(first.left() + 1, first.top() - 2), QPoint(0, 1), down) ==
                     rowsShown,
                 qPrintable(where));
    }
    steps->close();
}

// With the main window as large as the screen, the steps window has no room beside it: it opens
// where it covers least, but tall enough for its whole text above a few rows of the tableau, the
// staircase sentence and the step's own sentence included, and shows it inside the screen.
void WindowManagerTest::stepsWindowTextWholeInLittleRoom() {
    const QRect screen = m_frame->screen()->availableGeometry();
    const QRect before = m_frame->frameGeometry();
    const QRect client = m_frame->geometry();
    m_frame->setGeometry(screen.adjusted(0, 0, -(before.width() - m_frame->width()),
                                         -(before.height() - m_frame->height())));
    QTest::qWait(300);
    CSolutionStepsDlg* steps = OpenStepsOfRandomProblem(5);
    QVERIFY(steps != nullptr);
    QTest::qWait(300); // the window manager frames and places it
    const CStepSummary* summary = ChildOf<CStepSummary>(*steps);
    const CStepTableau* tableau = ChildOf<CStepTableau>(*steps);
    QVERIFY(summary != nullptr && tableau != nullptr);
    QCOMPARE(summary->GetParagraphs().size(), qsizetype(3)); // total, staircase, the step
    QVERIFY2(summary->height() >= summary->heightForWidth(summary->width()),
             qPrintable(QStringLiteral("%1 for %2")
                            .arg(summary->height())
                            .arg(summary->heightForWidth(summary->width()))));
    QVERIFY(tableau->geometry().top() >= summary->geometry().bottom());
    QVERIFY(tableau->height() >= tableau->minimumSizeHint().height());
    QVERIFY(screen.contains(OuterGeometry(steps->winId())));
    steps->close();
    m_frame->setGeometry(client);
}

int main(int argc, char** argv) {
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "xwininfo", "xprop"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            std::printf("SKIP: %s is not installed; this test needs Xvfb, openbox, xdotool and "
                        "x11-utils (xwininfo, xprop)\n",
                        tool);
            return kSkipped;
        }
    }
    Session session;
    const std::string failure = session.Start();
    if (!failure.empty()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    WindowManagerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowmanager.moc"
