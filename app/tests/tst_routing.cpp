#include "mainframe.h"
#include "platform/commandids.h"
#include "platform/document.h"
#include "platform/view.h"
#include "res/resource.h"
#include "testsupport.h"
#include "velkapp.h"

#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

namespace {

// A command number no resource uses.
constexpr UINT ID_TEST = 40001;

} // namespace

// Command routing through the real frame: who receives a command, which rule enables it, and when
// menu items, toolbar buttons and dialog-bar buttons are refreshed.
class RoutingTest : public ProgramTest {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstTargetWithHandlerReceives_data();
    void firstTargetWithHandlerReceives();
    void firstUpdateHandlerDecides_data();
    void firstUpdateHandlerDecides();
    void disabledShortcutNotRouted_data();
    void disabledShortcutNotRouted();
    void disabledMenuCommandNotRoutedThoughItemLooksEnabled();
    void refreshAfterEveryCommand();
    void refreshWhenMenuOpens();
    void refreshWhenIdle();
    void dialogBarButtonFollowsItsRule();

private:
    std::vector<CCmdTarget*> Targets() const;
    QAction* MenuAction(UINT id) const { return m_frame->CommandActions().at(id); }

    CMainFrame* m_frame = nullptr;
};

void RoutingTest::init() {
    QVERIFY(StartTest());
    m_frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    QVERIFY(m_frame != nullptr);
}

void RoutingTest::cleanup() {
    for (CCmdTarget* target : Targets()) {
        target->UnmapCommand(ID_TEST);
        target->UnmapCommand(ID_FIND_OPTIMAL);
    }
    theApp.UnmapCommand(ID_EDIT_UNDO);
    EndTest();
    m_frame = nullptr;
}

// In routing order: view, document, frame, application.
std::vector<CCmdTarget*> RoutingTest::Targets() const {
    if (m_frame == nullptr) {
        return {&theApp};
    }
    return {m_frame->GetActiveView(), m_frame->GetActiveDocument(), m_frame, &theApp};
}

void RoutingTest::firstTargetWithHandlerReceives_data() {
    QTest::addColumn<QString>("handlers"); // v(iew), d(ocument), f(rame), a(pplication)
    QTest::addColumn<QString>("receiver");
    QTest::newRow("view only") << "v"
                               << "v";
    QTest::newRow("document only") << "d"
                                   << "d";
    QTest::newRow("frame only") << "f"
                                << "f";
    QTest::newRow("application only") << "a"
                                      << "a";
    QTest::newRow("all: the view") << "vdfa"
                                   << "v";
    QTest::newRow("document before frame and application") << "dfa"
                                                           << "d";
    QTest::newRow("frame before application") << "fa"
                                              << "f";
    QTest::newRow("nobody") << ""
                            << "";
}

void RoutingTest::firstTargetWithHandlerReceives() {
    QFETCH(QString, handlers);
    QFETCH(QString, receiver);

    QString received;
    const auto targets = Targets();
    const QString names = QStringLiteral("vdfa");
    for (int i = 0; i < 4; ++i) {
        if (handlers.contains(names[i])) {
            targets[i]->MapCommand(ID_TEST, [&received, name = names[i]] { received += name; });
        }
    }
    QCOMPARE(m_frame->RouteCommand(ID_TEST), !receiver.isEmpty());
    QCOMPARE(received, receiver);
}

void RoutingTest::firstUpdateHandlerDecides_data() {
    QTest::addColumn<QString>("handlers");  // targets with a command handler
    QTest::addColumn<QString>("enabling");  // targets whose update handler enables
    QTest::addColumn<QString>("disabling"); // targets whose update handler disables
    QTest::addColumn<bool>("enabled");
    QTest::newRow("no handler, no rule") << ""
                                         << ""
                                         << "" << false;
    QTest::newRow("a handler, no rule") << "a"
                                        << ""
                                        << "" << true;
    QTest::newRow("rule disables the handled command") << "v"
                                                       << ""
                                                       << "v" << false;
    QTest::newRow("view's rule before the application's") << "v"
                                                          << "a"
                                                          << "v" << false;
    QTest::newRow("document's rule before the frame's") << "f"
                                                        << "d"
                                                        << "f" << true;
    QTest::newRow("a rule enables without a handler") << ""
                                                      << "f"
                                                      << "" << true;
}

void RoutingTest::firstUpdateHandlerDecides() {
    QFETCH(QString, handlers);
    QFETCH(QString, enabling);
    QFETCH(QString, disabling);
    QFETCH(bool, enabled);

    const auto targets = Targets();
    const QString names = QStringLiteral("vdfa");
    for (int i = 0; i < 4; ++i) {
        if (handlers.contains(names[i])) {
            targets[i]->MapCommand(ID_TEST, [] {});
        }
        if (enabling.contains(names[i]) || disabling.contains(names[i])) {
            const bool on = enabling.contains(names[i]);
            targets[i]->MapCommandUpdate(ID_TEST, [on](CCmdUI* ui) { ui->Enable(on); });
        }
    }
    CCmdUI ui(ID_TEST);
    m_frame->QueryCommandState(&ui);
    QCOMPARE(ui.m_bEnabled, enabled);
}

void RoutingTest::disabledShortcutNotRouted_data() {
    QTest::addColumn<QKeyCombination>("key");
    QTest::newRow("Ctrl+Z") << (Qt::CTRL | Qt::Key_Z);
    QTest::newRow("Alt+Backspace") << (Qt::ALT | Qt::Key_Backspace);
}

void RoutingTest::disabledShortcutNotRouted() {
    QFETCH(QKeyCombination, key);

    int undone = 0;
    bool allowed = false;
    theApp.MapCommand(ID_EDIT_UNDO, [&undone] { ++undone; });
    theApp.MapCommandUpdate(ID_EDIT_UNDO, [&allowed](CCmdUI* ui) { ui->Enable(allowed); });

    CView* view = m_frame->GetActiveView();
    view->setFocus();
    QTest::keyClick(view, key.key(), key.keyboardModifiers());
    QCOMPARE(undone, 0);

    allowed = true;
    QTest::keyClick(view, key.key(), key.keyboardModifiers());
    QCOMPARE(undone, 1);
}

// The item was enabled by the last refresh, but the rule has changed since: the rule is asked
// again before the command is routed, and the item is refreshed.
void RoutingTest::disabledMenuCommandNotRoutedThoughItemLooksEnabled() {
    int found = 0;
    bool allowed = true;
    CView* view = m_frame->GetActiveView();
    view->MapCommand(ID_FIND_OPTIMAL, [&found] { ++found; });
    view->MapCommandUpdate(ID_FIND_OPTIMAL, [&allowed](CCmdUI* ui) { ui->Enable(allowed); });
    m_frame->UpdateCmdUI();
    QAction* action = MenuAction(ID_FIND_OPTIMAL);
    QVERIFY(action->isEnabled());

    allowed = false;
    action->trigger();
    QCOMPARE(found, 0);
    QVERIFY(!action->isEnabled());

    allowed = true;
    m_frame->UpdateCmdUI();
    action->trigger();
    QCOMPARE(found, 1);
}

void RoutingTest::refreshAfterEveryCommand() {
    bool allowed = false;
    CView* view = m_frame->GetActiveView();
    view->MapCommand(ID_TEST, [&allowed] { allowed = true; });
    view->MapCommand(ID_FIND_OPTIMAL, [] {});
    view->MapCommandUpdate(ID_FIND_OPTIMAL, [&allowed](CCmdUI* ui) { ui->Enable(allowed); });
    m_frame->UpdateCmdUI();
    QAction* action = MenuAction(ID_FIND_OPTIMAL);
    QVERIFY(!action->isEnabled());

    m_frame->OnCommand(ID_TEST, CFrameWnd::CommandSource::Control);
    QVERIFY(action->isEnabled());
}

void RoutingTest::refreshWhenMenuOpens() {
    bool allowed = false;
    CView* view = m_frame->GetActiveView();
    view->MapCommand(ID_FIND_OPTIMAL, [] {});
    view->MapCommandUpdate(ID_FIND_OPTIMAL, [&allowed](CCmdUI* ui) { ui->Enable(allowed); });
    m_frame->UpdateCmdUI();
    QAction* action = MenuAction(ID_FIND_OPTIMAL);
    QVERIFY(!action->isEnabled());

    allowed = true;
    QMenu* file = m_frame->menuBar()->actions().front()->menu();
    file->popup(QPoint(0, 0));
    QVERIFY(action->isEnabled());
    file->hide();
}

void RoutingTest::refreshWhenIdle() {
    bool allowed = false;
    CView* view = m_frame->GetActiveView();
    view->MapCommand(ID_FIND_OPTIMAL, [] {});
    view->MapCommandUpdate(ID_FIND_OPTIMAL, [&allowed](CCmdUI* ui) { ui->Enable(allowed); });
    m_frame->UpdateCmdUI();
    QAction* action = MenuAction(ID_FIND_OPTIMAL);
    QVERIFY(!action->isEnabled());

    allowed = true;
    QVERIFY(!action->isEnabled());
    // Let the event loop run out of work and wait.
    QEventLoop loop;
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
    QVERIFY(action->isEnabled());
}

void RoutingTest::dialogBarButtonFollowsItsRule() {
    bool allowed = true;
    int saved = 0;
    CView* view = m_frame->GetActiveView();
    view->MapCommand(IDC_SAVE_NUMBER, [&saved] { ++saved; });
    view->MapCommandUpdate(IDC_SAVE_NUMBER, [&allowed](CCmdUI* ui) { ui->Enable(allowed); });
    m_frame->UpdateCmdUI();
    auto* button = qobject_cast<QPushButton*>(m_frame->m_wndDlgBar.GetDlgItem(IDC_SAVE_NUMBER));
    QVERIFY(button->isEnabled());

    allowed = false;
    m_frame->UpdateCmdUI();
    QVERIFY(!button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(saved, 0);
    view->UnmapCommand(IDC_SAVE_NUMBER);
}

QTEST_MAIN(RoutingTest)
#include "tst_routing.moc"
