#include "mainframe.h"
#include "platform/commandids.h"
#include "platform/dialogcontrols.h"
#include "platform/resources.h"
#include "platform/view.h"
#include "res/resource.h"
#include "testsupport.h"
#include "velkapp.h"

#include <QClipboard>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QtTest>

// The main frame as InitInstance makes it, with its menu, accelerators, toolbar and dialog bar.
class MainFrameTest : public ProgramTest {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void outerGeometryAtTopLeft();
    void toolbarAboveDialogBarAboveView();
    void captionAndIcon();
    void menuTextsAndCommands_data();
    void menuTextsAndCommands();
    void noPromptShownAnywhere();
    void commandsAtStart();
    void acceleratorsSendTheirCommands_data();
    void acceleratorsSendTheirCommands();
    void editingKeysStayWithTheNumberField();
    void toolbarButtons();
    void toolbarDocksAnywhereAndFloats();
    void toolbarToggleFollowsVisibility_data();
    void toolbarToggleFollowsVisibility();
    void dialogBarControls_data();
    void dialogBarControls();
    void dialogBarSpansWidth();
    void saveButtonRoutedAndPressedByEnter();
    void aboutCommandOpensAboutBox();
    void exitClosesMainWindow();

private:
    QAction* MenuAction(UINT id) const;

    CMainFrame* m_frame = nullptr;
};

void MainFrameTest::init() {
    QVERIFY(StartTest());
    m_frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    QVERIFY(m_frame != nullptr);
}

void MainFrameTest::cleanup() {
    EndTest();
    m_frame = nullptr;
}

QAction* MainFrameTest::MenuAction(UINT id) const {
    const auto actions = m_frame->CommandActions();
    const auto action = actions.find(id);
    return action != actions.end() ? action->second : nullptr;
}

void MainFrameTest::outerGeometryAtTopLeft() {
    QCOMPARE(m_frame->frameGeometry(), QRect(0, 0, 370, 400));
}

void MainFrameTest::toolbarAboveDialogBarAboveView() {
    auto* toolbar = m_frame->findChild<QToolBar*>();
    QVERIFY(toolbar != nullptr);
    QCOMPARE(m_frame->toolBarArea(toolbar), Qt::TopToolBarArea);
    QVERIFY(toolbar->isVisible());
    QVERIFY(m_frame->m_wndDlgBar.isVisible());

    const auto topIn = [this](QWidget* widget) { return widget->mapTo(m_frame, QPoint()).y(); };
    QWidget* view = m_frame->GetActiveView();
    QVERIFY(topIn(m_frame->menuBar()) < topIn(toolbar));
    QVERIFY(topIn(toolbar) + toolbar->height() <= topIn(&m_frame->m_wndDlgBar));
    QCOMPARE(topIn(&m_frame->m_wndDlgBar) + m_frame->m_wndDlgBar.height(), topIn(view));
    QVERIFY(view->height() > 200);
}

void MainFrameTest::captionAndIcon() {
    // The view puts its own caption up on every repaint; the frame's is the document's.
    m_frame->OnUpdateFrameTitle();
    QCOMPARE(m_frame->windowTitle(), QStringLiteral("Untitled - Velk"));
    QVERIFY(!m_frame->windowIcon().isNull());
    QVERIFY(!m_frame->windowIcon().pixmap(32, 32).isNull());
}

void MainFrameTest::menuTextsAndCommands_data() {
    QTest::addColumn<int>("popup");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("items"); // text and command, "-" for a separator

    // The File menu, with its keys and rules, is checked item by item in tst_filemenu.
    QTest::newRow("File") << 0 << "&File" << QStringList();
    QTest::newRow("Problem") << 1 << "&Problem"
                             << QStringList{"&Maximise 32791", "&Producers and customers... 32792"};
    QTest::newRow("View") << 2 << "&View" << QStringList{"&Toolbar 59392"};
    QTest::newRow("Help") << 3 << "&Help"
                          << QStringList{"&About Velk... 57664", "The &method of potentials 32785"};
}

void MainFrameTest::menuTextsAndCommands() {
    QFETCH(int, popup);
    QFETCH(QString, title);
    QFETCH(QStringList, items);

    const auto popups = m_frame->menuBar()->actions();
    QCOMPARE(popups.size(), 4);
    QMenu* menu = popups[popup]->menu();
    QVERIFY(menu != nullptr);
    QCOMPARE(menu->title(), title);
    // Every shown item, and every popup of the bar, has an underlined letter that no other one
    // shares. Only the File menu's "Save" goes without: S, A, V and E all belong to other items.
    const auto distinctMnemonics = [](const QList<QAction*>& actions) {
        QSet<QKeySequence> keys;
        for (const QAction* action : actions) {
            if (action->isSeparator() || !action->isVisible()) {
                continue;
            }
            const QKeySequence key = QKeySequence::mnemonic(action->text());
            if (key.isEmpty() && action->text().startsWith(QStringLiteral("Save\t"))) {
                continue;
            }
            if (key.isEmpty() || keys.contains(key)) {
                return false;
            }
            keys.insert(key);
        }
        return true;
    };
    QVERIFY(distinctMnemonics(menu->actions()));
    QVERIFY(distinctMnemonics(popups));
    if (items.isEmpty()) {
        return;
    }
    QStringList shown;
    for (const QAction* action : menu->actions()) {
        shown << (action->isSeparator() ? QStringLiteral("-")
                                        : QStringLiteral("%1 %2")
                                              .arg(action->text())
                                              .arg(CFrameWnd::CommandIdOf(action)));
        QVERIFY(action->shortcut().isEmpty());
    }
    QCOMPARE(shown, items);
}

void MainFrameTest::noPromptShownAnywhere() {
    QVERIFY(m_frame->findChild<QStatusBar*>() == nullptr);
    for (const auto& [id, action] : m_frame->CommandActions()) {
        QVERIFY2(action->statusTip().isEmpty(), qPrintable(QString::number(id)));
    }
    // Pointing at a toolbar button shows its tooltip and nothing else.
    auto* toolbar = m_frame->findChild<QToolBar*>();
    QWidget* button = toolbar->widgetForAction(MenuAction(ID_FIND_OPTIMAL));
    QCOMPARE(button->toolTip(), QStringLiteral("Find optimal"));
    QVERIFY(m_frame->m_wndDlgBar.windowTitle().isEmpty());
}

// With no size saved the view's rules disable its problem commands but Enter number, which has
// no rule. The application handles About and Exit, the frame the toolbar.
void MainFrameTest::commandsAtStart() {
    for (const UINT id : {ID_SHOW_HIDE_MATRIX, ID_READ_MATRIX, ID_RANDOMIZE_PRICES, ID_CLEAR_MATRIX,
                          ID_FIND_OPTIMAL, ID_SHOW_STEPS, ID_FILE_PRINT, ID_FILE_EXPORT_PDF}) {
        QVERIFY2(!MenuAction(id)->isEnabled(), qPrintable(QString::number(id)));
    }
    QVERIFY(MenuAction(ID_ENTER_NUMBER)->isEnabled());
    QVERIFY(MenuAction(ID_APP_ABOUT)->isEnabled());
    QVERIFY(MenuAction(ID_APP_EXIT)->isEnabled());
    QVERIFY(MenuAction(ID_VIEW_TOOLBAR)->isEnabled());
    QVERIFY(MenuAction(ID_VIEW_TOOLBAR)->isChecked());
    QVERIFY(m_frame->m_wndDlgBar.GetDlgItem(IDC_SAVE_NUMBER)->isEnabled());
}

void MainFrameTest::acceleratorsSendTheirCommands_data() {
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<UINT>("command");
    QTest::newRow("Ctrl+N new") << (Qt::CTRL | Qt::Key_N) << ID_FILE_NEW;
    QTest::newRow("Ctrl+O open") << (Qt::CTRL | Qt::Key_O) << ID_FILE_OPEN;
    QTest::newRow("Ctrl+S save") << (Qt::CTRL | Qt::Key_S) << ID_FILE_SAVE;
    QTest::newRow("Ctrl+Shift+S save as") << (Qt::CTRL | Qt::SHIFT | Qt::Key_S) << ID_FILE_SAVE_AS;
    QTest::newRow("Ctrl+P print") << (Qt::CTRL | Qt::Key_P) << ID_FILE_PRINT;
    QTest::newRow("Ctrl+Z undo") << (Qt::CTRL | Qt::Key_Z) << ID_EDIT_UNDO;
    QTest::newRow("Alt+Backspace undo") << (Qt::ALT | Qt::Key_Backspace) << ID_EDIT_UNDO;
    QTest::newRow("Ctrl+X cut") << (Qt::CTRL | Qt::Key_X) << ID_EDIT_CUT;
    QTest::newRow("Shift+Delete cut") << (Qt::SHIFT | Qt::Key_Delete) << ID_EDIT_CUT;
    QTest::newRow("Ctrl+C copy") << (Qt::CTRL | Qt::Key_C) << ID_EDIT_COPY;
    QTest::newRow("Ctrl+Insert copy") << (Qt::CTRL | Qt::Key_Insert) << ID_EDIT_COPY;
    QTest::newRow("Ctrl+V paste") << (Qt::CTRL | Qt::Key_V) << ID_EDIT_PASTE;
    QTest::newRow("Shift+Insert paste") << (Qt::SHIFT | Qt::Key_Insert) << ID_EDIT_PASTE;
    QTest::newRow("F6 next pane") << QKeyCombination(Qt::Key_F6) << ID_NEXT_PANE;
    QTest::newRow("Shift+F6 previous pane") << (Qt::SHIFT | Qt::Key_F6) << ID_PREV_PANE;
    QTest::newRow("F1 the method of potentials") << QKeyCombination(Qt::Key_F1) << ID_HELP_METHOD;
    QTest::newRow("F11 full screen") << QKeyCombination(Qt::Key_F11) << ID_VIEW_FULL_SCREEN;
}

// Each key sends its command: a handler on the view, the first target, receives exactly it.
void MainFrameTest::acceleratorsSendTheirCommands() {
    QFETCH(QKeyCombination, key);
    QFETCH(UINT, command);

    QCOMPARE(m_frame->AcceleratorActions().size(), size_t(17));
    std::vector<UINT> received;
    CView* view = m_frame->GetActiveView();
    for (const QAction* action : m_frame->AcceleratorActions()) {
        const UINT id = CFrameWnd::CommandIdOf(action);
        view->MapCommand(id, [&received, id] { received.push_back(id); });
        // Print has a rule of its own, which disables it with no size set.
        view->MapCommandUpdate(id, [](CCmdUI* ui) { ui->Enable(true); });
    }
    view->setFocus();
    QTest::keyClick(view, key.key(), key.keyboardModifiers());
    QCOMPARE(received, std::vector<UINT>{command});
}

// The editing accelerators have no handler; inside the number field the field's own editing
// keys take precedence, so pasting a number works there, and no command is sent.
void MainFrameTest::editingKeysStayWithTheNumberField() {
    std::vector<UINT> received;
    CView* view = m_frame->GetActiveView();
    for (const UINT id : {ID_EDIT_PASTE, ID_EDIT_COPY, ID_EDIT_UNDO}) {
        view->MapCommand(id, [&received, id] { received.push_back(id); });
    }
    QApplication::clipboard()->setText(QStringLiteral("12"));
    auto* edit = qobject_cast<QLineEdit*>(m_frame->m_wndDlgBar.GetDlgItem(IDC_NUMBER));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), QStringLiteral("12"));
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit->text(), QString());
    QVERIFY(received.empty());
}

void MainFrameTest::toolbarButtons() {
    auto* toolbar = m_frame->findChild<QToolBar*>();
    QCOMPARE(toolbar->iconSize(), QSize(16, 15));

    const std::vector<UINT> order{ID_SHOW_HIDE_MATRIX,
                                  ID_READ_MATRIX,
                                  ID_RANDOMIZE_PRICES,
                                  ID_CLEAR_MATRIX,
                                  0,
                                  ID_FIND_OPTIMAL,
                                  ID_SHOW_STEPS,
                                  0,
                                  ID_APP_ABOUT,
                                  ID_APP_EXIT};
    const QStringList tooltips{"Show/hide matrix",
                               "Read matrix.",
                               "Randomize matrix.",
                               "Clear matrix",
                               "Find optimal",
                               "Solution steps",
                               "About",
                               "Exit"};
    // The strip holds the pictures of all buttons but Show solution steps, in button order; that
    // one has a picture of its own.
    const QImage strip = LoadBitmap(IDR_MAINFRAME).toImage();
    const QImage ownPicture = LoadBitmap(ID_SHOW_STEPS).toImage();
    QCOMPARE(strip.size(), QSize(7 * 16, 15));
    QCOMPARE(ownPicture.size(), QSize(16, 15));
    int stripImage = 0;
    std::vector<UINT> shown;
    QStringList shownTooltips;
    for (QAction* action : toolbar->actions()) {
        if (action->isSeparator()) {
            shown.push_back(0);
            continue;
        }
        shown.push_back(CFrameWnd::CommandIdOf(action));
        QWidget* button = toolbar->widgetForAction(action);
        QVERIFY(button != nullptr);
        shownTooltips << button->toolTip();

        // A 16 x 15 picture with something drawn on it; its light grey background is see-through,
        // so that the button face shows.
        const QImage picture = action->icon().pixmap(QSize(16, 15)).toImage();
        QCOMPARE(picture.size(), QSize(16, 15));
        int transparent = 0;
        int grey = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb pixel = picture.pixel(x, y);
                transparent += qAlpha(pixel) == 0 ? 1 : 0;
                grey += qAlpha(pixel) != 0 && qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel)) ==
                                                  qRgb(192, 192, 192)
                            ? 1
                            : 0;
            }
        }
        QVERIFY2(transparent > 0, qPrintable(button->toolTip()));
        QVERIFY2(transparent < 16 * 15 - 20, qPrintable(button->toolTip()));
        QCOMPARE(grey, 0);

        const UINT command = CFrameWnd::CommandIdOf(action);
        const QImage drawn =
            command == ID_SHOW_STEPS ? ownPicture : strip.copy(16 * stripImage++, 0, 16, 15);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb pixel = picture.pixel(x, y);
                if (qAlpha(pixel) != 0) {
                    QVERIFY2(qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel)) ==
                                 (drawn.pixel(x, y) | 0xff000000u),
                             qPrintable(button->toolTip()));
                }
            }
        }
    }
    QCOMPARE(shown, order);
    QCOMPARE(shownTooltips, tooltips);
}

void MainFrameTest::toolbarDocksAnywhereAndFloats() {
    auto* toolbar = m_frame->findChild<QToolBar*>();
    QVERIFY(toolbar->isMovable());
    QVERIFY(toolbar->isFloatable());
    QCOMPARE(toolbar->allowedAreas(), Qt::AllToolBarAreas);

    // Docked on the left, it sits beside the dialog bar and the view, as the dialog bar stays
    // above the view.
    m_frame->addToolBar(Qt::LeftToolBarArea, toolbar);
    QTRY_COMPARE(m_frame->toolBarArea(toolbar), Qt::LeftToolBarArea);
    QTRY_VERIFY(m_frame->m_wndDlgBar.mapTo(m_frame, QPoint()).x() >= toolbar->width());
    QVERIFY(m_frame->m_wndDlgBar.mapTo(m_frame, QPoint()).y() <=
            toolbar->mapTo(m_frame, QPoint()).y());
}

void MainFrameTest::toolbarToggleFollowsVisibility_data() {
    QTest::addColumn<Qt::ToolBarArea>("area");
    QTest::newRow("docked at the top") << Qt::TopToolBarArea;
    QTest::newRow("docked at the bottom") << Qt::BottomToolBarArea;
    QTest::newRow("docked on the right") << Qt::RightToolBarArea;
}

void MainFrameTest::toolbarToggleFollowsVisibility() {
    QFETCH(Qt::ToolBarArea, area);
    auto* toolbar = m_frame->findChild<QToolBar*>();
    if (area != Qt::TopToolBarArea) {
        m_frame->addToolBar(area, toolbar);
    }
    m_frame->layout()->activate();
    QTRY_VERIFY(toolbar->isVisible());
    const QRect docked = toolbar->geometry();
    QAction* toggle = MenuAction(ID_VIEW_TOOLBAR);
    QVERIFY(toggle->isChecked());

    toggle->trigger();
    QVERIFY(toolbar->isHidden());
    QVERIFY(!toggle->isChecked());

    toggle->trigger();
    QVERIFY(!toolbar->isHidden());
    QVERIFY(toggle->isChecked());
    QCOMPARE(m_frame->toolBarArea(toolbar), area);
    m_frame->layout()->activate();
    QCOMPARE(toolbar->geometry(), docked);
}

void MainFrameTest::dialogBarControls_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("units");
    QTest::addColumn<QString>("text");
    QTest::newRow("label") << -1 << "static" << QRect(3, 7, 104, 8)
                           << "Number of producers/customers:";
    QTest::newRow("number edit") << 1003 << "edit" << QRect(110, 4, 36, 12) << "";
    QTest::newRow("save button") << 1004 << "button" << QRect(148, 4, 36, 12) << "Save";
}

void MainFrameTest::dialogBarControls() {
    QFETCH(int, id);
    QFETCH(QString, kind);
    QFETCH(QRect, units);
    QFETCH(QString, text);

    CDialogBar& bar = m_frame->m_wndDlgBar;
    const DialogUnits converter = DialogUnitsOf(*FindDialogTemplate(IDD_NUMBER_BAR));
    QCOMPARE(bar.font().pointSize(), 8);
    QCOMPARE(bar.height(), converter.Y(18));
    const QRect expected = converter.Rect(units.x(), units.y(), units.width(), units.height());

    if (kind == QLatin1String("static")) {
        const auto labels = bar.findChildren<QLabel*>();
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels[0]->text(), text);
        QCOMPARE(labels[0]->geometry(), expected);
        QCOMPARE(CWnd::GetDlgCtrlID(labels[0]), 0);
    } else if (kind == QLatin1String("edit")) {
        auto* edit = qobject_cast<QLineEdit*>(bar.GetDlgItem(id));
        QVERIFY(edit != nullptr);
        QCOMPARE(edit->geometry(), expected);
        QVERIFY(edit->hasFrame());
        QCOMPARE(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(edit->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(edit->text(), text);
        // Digits only, and at most two of them once the view has started.
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("1a-2 3"));
        QCOMPARE(edit->text(), QStringLiteral("12"));
    } else {
        auto* button = qobject_cast<QPushButton*>(bar.GetDlgItem(id));
        QVERIFY(button != nullptr);
        QCOMPARE(button->geometry(), expected);
        QCOMPARE(button->text(), text);
        QVERIFY(button->isDefault());
        QCOMPARE(button->focusPolicy(), Qt::StrongFocus);
    }
}

void MainFrameTest::dialogBarSpansWidth() {
    CDialogBar& bar = m_frame->m_wndDlgBar;
    QCOMPARE(bar.width(), m_frame->centralWidget()->width());
    m_frame->resize(600, m_frame->height());
    QTRY_COMPARE(bar.width(), m_frame->centralWidget()->width());
    QVERIFY(bar.width() > 500);
}

// The button sends command 1004 through the routing; Enter in the edit presses it.
void MainFrameTest::saveButtonRoutedAndPressedByEnter() {
    int saved = 0;
    CView* view = m_frame->GetActiveView();
    view->MapCommand(IDC_SAVE_NUMBER, [&saved] { ++saved; });
    m_frame->UpdateCmdUI();

    auto* button = qobject_cast<QPushButton*>(m_frame->m_wndDlgBar.GetDlgItem(IDC_SAVE_NUMBER));
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(saved, 1);

    auto* edit = m_frame->m_wndDlgBar.GetDlgItem(IDC_NUMBER);
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("3"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(saved, 2);
}

void MainFrameTest::aboutCommandOpensAboutBox() {
    QString caption;
    WhenModal([&caption](QWidget* modal) {
        caption = modal->windowTitle();
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    MenuAction(ID_APP_ABOUT)->trigger();
    QCOMPARE(caption, QStringLiteral("About Velk"));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void MainFrameTest::exitClosesMainWindow() {
    QVERIFY(m_frame->isVisible());
    MenuAction(ID_APP_EXIT)->trigger();
    QVERIFY(!m_frame->isVisible());
}

QTEST_MAIN(MainFrameTest)
#include "tst_mainframe.moc"
