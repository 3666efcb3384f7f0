#include "platform/commandids.h"
#include "platform/framewnd.h"
#include "platform/view.h"
#include "pricesmatrixdlg.h"
#include "res/resource.h"
#include "testsupport.h"
#include "velkapp.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMenuBar>
#include <QWindow>
#include <QtTest>

#include <algorithm>
#include <set>

namespace {

// Stands in for the view: a window inside the main window that takes the focus, records the
// messages the dialog posts to it, and destroys the dialog's window when WM_CLOSEMATRIX arrives,
// as the view does.
class ViewStandIn : public QWidget, public CWnd {
public:
    struct Message {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool operator==(const Message&) const = default;
    };

    explicit ViewStandIn(QWidget* parent) : QWidget(parent), CWnd(this) {
        setFocusPolicy(Qt::StrongFocus);
        setGeometry(0, 0, 10, 10);
        show();
        MapMessage(WM_CLOSEMATRIX, [this](WPARAM wParam, LPARAM lParam) {
            m_messages.push_back({WM_CLOSEMATRIX, wParam, lParam});
            m_pDlg->DestroyWindow();
            return LRESULT(0);
        });
        MapMessage(WM_ASKCLOSEMATRIX, [this](WPARAM wParam, LPARAM lParam) {
            m_messages.push_back({WM_ASKCLOSEMATRIX, wParam, lParam});
            return LRESULT(0);
        });
    }

    CPricesMatrixDlg* m_pDlg = nullptr;
    std::vector<Message> m_messages;
};

QRgb Rgb(const QColor& colour) {
    return colour.rgb();
}

} // namespace

// The prices matrix window alone, owned by the real main window, with a stand-in for its view.
class PricesMatrixDlgTest : public ProgramTest {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensModelessOwnedByMainWindowAndReopensAnew();
    void placedAtTopRightOfClientAreaWithFrame_data();
    void placedAtTopRightOfClientAreaWithFrame();
    void fieldRectanglesAndIds_data();
    void fieldRectanglesAndIds();
    void fieldsFramelessCentredFiveCharacters();
    void fieldsFilledOnlyWhilePricesEntered_data();
    void fieldsFilledOnlyWhilePricesEntered();
    void enterRunsDownColumnsTabAlongRows_data();
    void enterRunsDownColumnsTabAlongRows();
    void pasteFillsGridAsShown_data();
    void pasteFillsGridAsShown();
    void copyWithoutSelectionCopiesGrid();
    void acceleratorsOfMainWindowWork_data();
    void acceleratorsOfMainWindowWork();
    void cancelAndOk_data();
    void cancelAndOk();
    void readPricesConvertsLikeAtoi_data();
    void readPricesConvertsLikeAtoi();
    void unreadFieldsMarked_data();
    void unreadFieldsMarked();
    void headersPaintedOpaqueOnMenuColour();

private:
    void Open(int n);
    QLineEdit* Field(int n, int i, int j) const;
    int FocusedId() const;
    QImage Render() const;
    // The texts of the fields, one string per shown row, separated by tabs.
    QStringList ShownRows(int n) const;

    CFrameWnd* m_frame = nullptr;
    std::unique_ptr<ViewStandIn> m_view;
    std::unique_ptr<CPricesMatrixDlg> m_dlg;
};

void PricesMatrixDlgTest::init() {
    QVERIFY(StartTest());
    m_frame = AfxGetMainWnd();
    m_frame->MoveWindow(40, 30, 700, 500);
    m_frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_frame));

    m_view = std::make_unique<ViewStandIn>(m_frame);
    m_dlg = std::make_unique<CPricesMatrixDlg>(m_view.get());
    m_view->m_pDlg = m_dlg.get();
    FillPriceMatrix(0);
    g_pricesEntered = false;
}

void PricesMatrixDlgTest::cleanup() {
    m_dlg.reset();
    m_view.reset();
    EndTest();
    m_frame = nullptr;
}

void PricesMatrixDlgTest::Open(int n) {
    m_dlg->m_gridSize = n;
    QVERIFY(m_dlg->Create());
    m_dlg->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), m_dlg.get());
}

QLineEdit* PricesMatrixDlgTest::Field(int n, int i, int j) const {
    return qobject_cast<QLineEdit*>(m_dlg->GetDlgItem(1000 + n * i + j));
}

int PricesMatrixDlgTest::FocusedId() const {
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? CWnd::GetDlgCtrlID(focus) : -1;
}

QImage PricesMatrixDlgTest::Render() const {
    QImage image(m_dlg->size(), QImage::Format_RGB32);
    m_dlg->render(&image);
    return image;
}

void PricesMatrixDlgTest::opensModelessOwnedByMainWindowAndReopensAnew() {
    QCOMPARE(m_dlg->GetSafeHwnd(), nullptr);
    MessageBoxAnswers answers;
    QVERIFY(m_dlg->ReadPrices()); // no size: nothing to read
    QVERIFY(answers.Requests().empty());

    Open(3);
    QCOMPARE(m_dlg->GetSafeHwnd(), m_dlg.get());
    QVERIFY(m_dlg->isVisible());
    QCOMPARE(m_dlg->windowTitle(), QStringLiteral("Prices matrix"));
    QCOMPARE(m_dlg->parentWidget(), m_frame);
    QCOMPARE(m_dlg->windowHandle()->transientParent(), m_frame->windowHandle());
    QVERIFY(!m_dlg->isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(m_dlg->findChildren<QLineEdit*>().size(), 9);
    QCOMPARE(FocusedId(), 1000);

    m_dlg->DestroyWindow();
    QCOMPARE(m_dlg->GetSafeHwnd(), nullptr);
    QVERIFY(!m_dlg->isVisible());
    QVERIFY(m_dlg->findChildren<QLineEdit*>().isEmpty());
    // The window system gives the activation back to the main window.
    m_frame->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), m_frame);

    Open(2);
    QCOMPARE(m_dlg->findChildren<QLineEdit*>().size(), 4);
    QCOMPARE(m_dlg->frameGeometry().size(), QSize(140, 102));
    QCOMPARE(Field(2, 1, 1)->geometry(), QRect(78, 49, 47, 18));
}

void PricesMatrixDlgTest::placedAtTopRightOfClientAreaWithFrame_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<QSize>("outerSize");
    QTest::addColumn<QRect>("frame"); // left, top, right and bottom, the last two outside

    QTest::newRow("n = 1") << 1 << QSize(90, 81) << QRect(QPoint(20, 20), QPoint(83, 54));
    QTest::newRow("n = 5") << 5 << QSize(290, 165) << QRect(QPoint(20, 20), QPoint(283, 138));
    QTest::newRow("n = 20") << 20 << QSize(1040, 480) << QRect(QPoint(20, 20), QPoint(1033, 453));
}

void PricesMatrixDlgTest::placedAtTopRightOfClientAreaWithFrame() {
    QFETCH(int, n);
    QFETCH(QSize, outerSize);
    QFETCH(QRect, frame);

    Open(n);
    // The client area of the main window starts under its menu bar.
    const QMenuBar* menu = m_frame->menuBar();
    QVERIFY(menu->isVisible());
    const QPoint clientTopRight =
        m_frame->mapToGlobal(QPoint(m_frame->width(), menu->geometry().bottom() + 1));
    QCOMPARE(m_dlg->frameGeometry(), QRect(clientTopRight, outerSize));

    // The grey outline lies exactly on the frame rectangle, one pixel wide.
    const QImage image = Render();
    const QRgb grey = qRgb(200, 200, 200);
    const int l = frame.left(), t = frame.top(), r = frame.right() - 1, b = frame.bottom() - 1;
    for (const QPoint p : {QPoint(l, t), QPoint(r, t), QPoint(l, b), QPoint(r, b),
                           QPoint((l + r) / 2, t), QPoint(l, (t + b) / 2)}) {
        QCOMPARE(image.pixel(p), grey);
    }
    for (const QPoint p : {QPoint(l - 1, t + 5), QPoint(l + 5, t - 1), QPoint(r + 1, b - 5),
                           QPoint(r - 5, b + 1), QPoint(l + 1, t + 1), QPoint(r - 1, b - 1)}) {
        QVERIFY2(image.pixel(p) != grey,
                 qPrintable(QStringLiteral("at %1, %2").arg(p.x()).arg(p.y())));
    }
}

void PricesMatrixDlgTest::fieldRectanglesAndIds_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("i"); // grid column
    QTest::addColumn<int>("j"); // grid row
    QTest::addColumn<int>("id");
    QTest::addColumn<QRect>("rect");

    QTest::newRow("n = 1, the one field") << 1 << 0 << 0 << 1000 << QRect(28, 28, 47, 18);
    QTest::newRow("n = 3, column 1 row 3") << 3 << 0 << 2 << 1002 << QRect(28, 70, 47, 18);
    QTest::newRow("n = 3, column 2 row 1") << 3 << 1 << 0 << 1003 << QRect(78, 28, 47, 18);
    QTest::newRow("n = 5, last") << 5 << 4 << 4 << 1024 << QRect(228, 112, 47, 18);
    QTest::newRow("n = 20, column 3 row 2") << 20 << 2 << 1 << 1041 << QRect(128, 49, 47, 18);
    QTest::newRow("n = 20, column 1 row 20") << 20 << 0 << 19 << 1019 << QRect(28, 427, 47, 18);
    QTest::newRow("n = 20, last") << 20 << 19 << 19 << 1399 << QRect(978, 427, 47, 18);
}

void PricesMatrixDlgTest::fieldRectanglesAndIds() {
    QFETCH(int, n);
    QFETCH(int, i);
    QFETCH(int, j);
    QFETCH(int, id);
    QFETCH(QRect, rect);

    PriceMatrix[i][j] = 4321;
    g_pricesEntered = true;
    Open(n);
    const auto* field = qobject_cast<QLineEdit*>(m_dlg->GetDlgItem(id));
    QVERIFY(field != nullptr);
    QCOMPARE(field->geometry(), rect);
    QCOMPARE(field->text(), QStringLiteral("4321")); // the field stands for PriceMatrix[i][j]
}

void PricesMatrixDlgTest::fieldsFramelessCentredFiveCharacters() {
    Open(20);
    const auto fields = m_dlg->findChildren<QLineEdit*>();
    QCOMPARE(fields.size(), 400);
    std::set<int> ids;
    for (const QLineEdit* field : fields) {
        ids.insert(CWnd::GetDlgCtrlID(field));
        QVERIFY(!field->hasFrame());
        QCOMPARE(field->alignment(), Qt::AlignCenter);
        QCOMPARE(field->maxLength(), 5);
        QVERIFY(field->isVisibleTo(m_dlg.get()));
        QVERIFY((field->focusPolicy() & Qt::TabFocus) != 0);
    }
    QCOMPARE(ids.size(), 400u);
    QCOMPARE(*ids.begin(), 1000);
    QCOMPARE(*ids.rbegin(), 1399);

    // A sixth character is refused.
    QLineEdit* first = Field(20, 0, 0);
    QTest::keyClicks(first, QStringLiteral("123456"));
    QCOMPARE(first->text(), QStringLiteral("12345"));
}

void PricesMatrixDlgTest::fieldsFilledOnlyWhilePricesEntered_data() {
    QTest::addColumn<bool>("pricesEntered");
    QTest::newRow("prices entered") << true;
    QTest::newRow("prices cleared") << false;
}

void PricesMatrixDlgTest::fieldsFilledOnlyWhilePricesEntered() {
    QFETCH(bool, pricesEntered);

    const int n = 3;
    const int prices[n][n] = {{7, 10, 99999}, {1, 250, 3}, {42, 5, 1000}};
    for (int i = 0; i < n; ++i) {
        std::copy(std::begin(prices[i]), std::end(prices[i]), PriceMatrix[i]);
    }
    g_pricesEntered = pricesEntered;
    Open(n);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const QString expected = pricesEntered ? QString::number(prices[i][j]) : QString();
            QCOMPARE(Field(n, i, j)->text(), expected);
        }
    }
    QCOMPARE(PriceMatrix[2][0], 42); // cleared prices stay in the table
}

void PricesMatrixDlgTest::enterRunsDownColumnsTabAlongRows_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QList<int>>("visited"); // the fields after each press, from 1000 on
    // Field [i][j] has the number 1000 + 3i + j: column i, row j.
    const QList<int> downColumns{1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1000};
    QTest::newRow("Enter") << Qt::Key_Return << Qt::KeyboardModifiers() << downColumns;
    QTest::newRow("keypad Enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                  << downColumns;
    QTest::newRow("Tab") << Qt::Key_Tab << Qt::KeyboardModifiers()
                         << QList<int>{1003, 1006, 1001, 1004, 1007, 1002, 1005, 1008, 1000};
    QTest::newRow("Shift+Tab") << Qt::Key_Backtab << Qt::KeyboardModifiers(Qt::ShiftModifier)
                               << QList<int>{1008, 1005, 1002, 1007, 1004, 1001, 1006, 1003, 1000};
}

// Enter runs down a column, from its bottom to the top of the next; Tab runs along the row as it
// is shown, from its end to the start of the next; both wrap from the last field to the first.
void PricesMatrixDlgTest::enterRunsDownColumnsTabAlongRows() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QList<int>, visited);

    Open(3);
    QCOMPARE(FocusedId(), 1000);
    QList<int> seen;
    for (int step = 0; step < 9; ++step) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        seen.append(FocusedId());
    }
    QCOMPARE(seen, visited);
    QCOMPARE(m_dlg->GetSafeHwnd(), m_dlg.get());
    for (const QLineEdit* field : m_dlg->findChildren<QLineEdit*>()) {
        QVERIFY(field->text().isEmpty());
    }
}

QStringList PricesMatrixDlgTest::ShownRows(int n) const {
    QStringList rows;
    for (int j = 0; j < n; ++j) {
        QStringList row;
        for (int i = 0; i < n; ++i) {
            row << Field(n, i, j)->text();
        }
        rows << row.join(QLatin1Char('\t'));
    }
    return rows;
}

void PricesMatrixDlgTest::pasteFillsGridAsShown_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<int>("column"); // of the focused field
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("shown"); // the grid afterwards, row by row as shown
    QTest::addColumn<QString>("message");   // what is said, if anything

    QTest::newRow("spreadsheet rows, from the first field")
        << "2\t5\t6\n5\t8\t6\n3\t8\t8\n"
        << 0 << 0 << QStringList{"2\t5\t6", "5\t8\t6", "3\t8\t8"} << "";
    QTest::newRow("blanks, commas and semicolons, CR LF")
        << "1, 2;3\r\n 4  5   6 \r\n"
        << 0 << 0 << QStringList{"1\t2\t3", "4\t5\t6", "\t\t"} << "";
    QTest::newRow("empty cells keep their places")
        << "\t5\t\n7,,9" << 0 << 0 << QStringList{"\t5\t", "7\t\t9", "\t\t"} << "";
    QTest::newRow("from a field inside the grid")
        << "7 8\n9 10" << 1 << 1 << QStringList{"\t\t", "\t7\t8", "\t9\t10"} << "";
    QTest::newRow("one column") << "3\n4\n5\n"
                                << 2 << 0 << QStringList{"\t\t3", "\t\t4", "\t\t5"} << "";
    QTest::newRow("larger than what fits")
        << "1 2 3\n4 5 6\n7 8 9\n"
        << 1 << 1 << QStringList{"\t\t", "\t1\t2", "\t4\t5"}
        << "The pasted block has 3 rows of 3 prices; from this field the grid holds 2 rows of 2. "
           "The rest was left out.";
    QTest::newRow("a row too long") << "1 2 3 4" << 0 << 2 << QStringList{"\t\t", "\t\t", "1\t2\t3"}
                                    << "The pasted block has 1 rows of 4 prices; from this field "
                                       "the grid holds 1 rows of 3. The rest was left out.";
    // Read matrix prices reports what is not a price; a number too long for a field would be
    // cut to another one, so its field stays empty.
    QTest::newRow("not numbers") << "4 abc 6\n123456 -2 0" << 0 << 0
                                 << QStringList{"4\tabc\t6", "\t-2\t0", "\t\t"} << "";
    // A single number is pasted by the field itself, where the cursor is.
    QTest::newRow("one number") << "42" << 1 << 0 << QStringList{"\t142\t", "\t\t", "\t\t"} << "";
}

// Ctrl+V with a block of prices on the clipboard fills the grid from the focused field, the
// block's rows into the rows shown, its cells along them.
void PricesMatrixDlgTest::pasteFillsGridAsShown() {
    QFETCH(QString, clipboard);
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(QStringList, shown);
    QFETCH(QString, message);

    Open(3);
    QLineEdit* field = Field(3, column, row);
    field->setText(column == 1 && row == 0 ? QStringLiteral("1") : QString());
    field->setFocus();
    QApplication::clipboard()->setText(clipboard);
    MessageBoxAnswers answers;
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(ShownRows(3), shown);
    QStringList said;
    for (const MessageBoxRequest& request : answers.Requests()) {
        said << request.text;
    }
    QCOMPARE(said, message.isEmpty() ? QStringList() : QStringList{message});
    // What was pasted is typed, not read: the window marks it.
    QCOMPARE(m_dlg->HasUnreadEdits(), true);
    QCOMPARE(m_dlg->windowTitle(), QStringLiteral("Prices matrix*"));
    QCOMPARE(QApplication::focusWidget(), field);
}

// Ctrl+C with nothing selected copies the whole grid as a block that pastes back the same; with
// text selected, the field copies the selection.
void PricesMatrixDlgTest::copyWithoutSelectionCopiesGrid() {
    Open(3);
    const QStringList rows{"12\t7\t30", "5\t\t9", "22\tx\t11"};
    for (int j = 0; j < 3; ++j) {
        const QStringList cells = rows[j].split(QLatin1Char('\t'));
        for (int i = 0; i < 3; ++i) {
            Field(3, i, j)->setText(cells[i]);
        }
    }
    QLineEdit* field = Field(3, 0, 0);
    field->setFocus();
    field->deselect();
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), rows.join(QLatin1Char('\n')) + QLatin1Char('\n'));

    // Pasted back into an emptied grid, the same block gives the same grid.
    for (QLineEdit* each : m_dlg->findChildren<QLineEdit*>()) {
        each->clear();
    }
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(ShownRows(3), rows);

    field->setSelection(0, 1);
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1"));
}

void PricesMatrixDlgTest::acceleratorsOfMainWindowWork_data() {
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<UINT>("command");
    QTest::newRow("Ctrl+N new") << (Qt::CTRL | Qt::Key_N) << ID_FILE_NEW;
    QTest::newRow("Ctrl+O open") << (Qt::CTRL | Qt::Key_O) << ID_FILE_OPEN;
    QTest::newRow("Ctrl+S save") << (Qt::CTRL | Qt::Key_S) << ID_FILE_SAVE;
    QTest::newRow("Ctrl+Shift+S save as") << (Qt::CTRL | Qt::SHIFT | Qt::Key_S) << ID_FILE_SAVE_AS;
    QTest::newRow("Ctrl+P print") << (Qt::CTRL | Qt::Key_P) << ID_FILE_PRINT;
    QTest::newRow("F1 the method of potentials") << QKeyCombination(Qt::Key_F1) << ID_HELP_METHOD;
    QTest::newRow("F11 full screen") << QKeyCombination(Qt::Key_F11) << ID_VIEW_FULL_SCREEN;
}

// In a field of the prices window the main window's accelerators send their commands, as they
// do from the main window.
void PricesMatrixDlgTest::acceleratorsOfMainWindowWork() {
    QFETCH(QKeyCombination, key);
    QFETCH(UINT, command);

    std::vector<UINT> received;
    CView* view = m_frame->GetActiveView();
    for (const QAction* action : m_frame->AcceleratorActions()) {
        const UINT id = CFrameWnd::CommandIdOf(action);
        view->MapCommand(id, [&received, id] { received.push_back(id); });
        view->MapCommandUpdate(id, [](CCmdUI* ui) { ui->Enable(true); });
    }
    Open(3);
    QTest::keyClick(Field(3, 1, 1), key.key(), key.keyboardModifiers());
    QCOMPARE(received, std::vector<UINT>{command});
    QCOMPARE(QApplication::activeWindow(), m_dlg.get());
}

void PricesMatrixDlgTest::cancelAndOk_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("pricesEntered");
    QTest::addColumn<bool>("typed");  // a field holds a price that was not read
    QTest::addColumn<UINT>("posted"); // the message the view gets, 0 for none

    for (const char* action : {"Escape", "close"}) {
        const char* name = action[0] == 'E' ? "Escape" : "close box";
        QTest::addRow("%s without prices", name) << action << false << false << WM_CLOSEMATRIX;
        QTest::addRow("%s with prices", name) << action << true << false << WM_CLOSEMATRIX;
        QTest::addRow("%s without prices, typed", name)
            << action << false << true << WM_ASKCLOSEMATRIX;
        QTest::addRow("%s with prices, typed", name) << action << true << true << WM_ASKCLOSEMATRIX;
    }
    QTest::newRow("OK with prices") << "OK" << true << false << UINT(0);
    QTest::newRow("OK without prices, typed") << "OK" << false << true << UINT(0);
}

// Escape and the close box close the window through the view as Show/hide matrix does; while a
// field holds a price that was not read, the view is asked to put the question first.
void PricesMatrixDlgTest::cancelAndOk() {
    QFETCH(QString, action);
    QFETCH(bool, pricesEntered);
    QFETCH(bool, typed);
    QFETCH(UINT, posted);

    PriceMatrix[1][0] = 8;
    g_pricesEntered = pricesEntered;
    Open(2);
    if (typed) {
        Field(2, 1, 0)->setText(QStringLiteral("9"));
    }
    if (action == QLatin1String("Escape")) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    } else if (action == QLatin1String("close")) {
        m_dlg->close();
    } else {
        static_cast<QDialog*>(m_dlg.get())->accept();
    }

    // The message is posted: nothing has reached the view yet.
    QVERIFY(m_view->m_messages.empty());
    QCOMPARE(m_dlg->GetSafeHwnd(), m_dlg.get());
    QVERIFY(m_dlg->isVisible());

    if (posted == 0) {
        QTest::qWait(20);
        QCoreApplication::processEvents();
        QVERIFY(m_view->m_messages.empty());
        QCOMPARE(QApplication::activeWindow(), m_dlg.get());
        QVERIFY(m_dlg->isVisible());
        return;
    }
    QTRY_COMPARE(m_view->m_messages.size(), 1u);
    QCOMPARE(m_view->m_messages.front(), (ViewStandIn::Message{posted, 0, 0}));
    // Only the view closes the window; what was typed is left to its question.
    const bool closed = posted == WM_CLOSEMATRIX;
    QCOMPARE(m_dlg->GetSafeHwnd() == nullptr, closed);
    QCOMPARE(m_dlg->isVisible(), !closed);
    QCOMPARE(PriceMatrix[1][0], 8);
}

void PricesMatrixDlgTest::readPricesConvertsLikeAtoi_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("price"); // 0 for a bad price

    QTest::newRow("digits then letters") << "12ab" << 12;
    QTest::newRow("blank before digits") << " 7" << 7;
    QTest::newRow("plus sign") << "+5" << 5;
    QTest::newRow("leading zeros") << "007" << 7;
    QTest::newRow("five digits") << "99999" << 99999;
    QTest::newRow("letters before digits") << "a1" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("blanks only") << "   " << 0;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("negative") << "-3" << 0;
    QTest::newRow("sign alone") << "+" << 0;
}

void PricesMatrixDlgTest::readPricesConvertsLikeAtoi() {
    QFETCH(QString, text);
    QFETCH(int, price);

    // The field under test is column 2, row 3 of a 3 x 3 grid; every other field holds a valid
    // price, and every cell of the table starts as 777.
    const int n = 3, badI = 1, badJ = 2;
    for (auto& row : PriceMatrix) {
        std::fill(std::begin(row), std::end(row), 777);
    }
    Open(n);
    const auto typed = [](int i, int j) { return 10 * i + j + 1; };
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            Field(n, i, j)->setText(QString::number(typed(i, j)));
        }
    }
    Field(n, badI, badJ)->setText(text);
    Field(n, 2, 2)->setFocus();

    MessageBoxAnswers answers;
    const bool read = m_dlg->ReadPrices();
    QCOMPARE(g_pricesEntered, false); // the dialog leaves the flag to the view
    if (price > 0) {
        QVERIFY(read);
        QVERIFY(answers.Requests().empty());
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                QCOMPARE(PriceMatrix[i][j], i == badI && j == badJ ? price : typed(i, j));
            }
        }
        QCOMPARE(FocusedId(), 1008);
        return;
    }

    QVERIFY(!read);
    QCOMPARE(answers.Requests().size(), 1u);
    QCOMPARE(answers.Requests()[0].text, QStringLiteral("Bad price."));
    QCOMPARE(answers.Requests()[0].type, MB_OK | MB_ICONEXCLAMATION);
    QCOMPARE(FocusedId(), 1000 + n * badI + badJ);
    QCOMPARE(Field(n, badI, badJ)->selectedText(), text); // typing replaces it
    // Fields before the bad one in tab order are stored; it and those after it are not.
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const bool before = i < badI || (i == badI && j < badJ);
            QCOMPARE(PriceMatrix[i][j], before ? typed(i, j) : 777);
        }
    }
    QCOMPARE(PriceMatrix[n][0], 777); // nothing outside the grid
}

void PricesMatrixDlgTest::unreadFieldsMarked_data() {
    QTest::addColumn<bool>("pricesEntered"); // the stored price of the field is 8
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("unread");

    QTest::newRow("stored price") << true << "8" << false;
    QTest::newRow("another price") << true << "9" << true;
    QTest::newRow("emptied") << true << "" << true;
    QTest::newRow("reads as the stored price") << true << "08x" << false;
    QTest::newRow("no price, nothing stored") << true << "x" << true;
    QTest::newRow("nothing typed, nothing stored") << false << "" << false;
    QTest::newRow("price, nothing stored") << false << "8" << true;
    QTest::newRow("blank, nothing stored") << false << " " << true;
}

// A field is marked while Read matrix prices would change what is stored by it: a tinted
// background, and a trailing "*" on the caption. Dropping the edits shows the stored prices again.
void PricesMatrixDlgTest::unreadFieldsMarked() {
    QFETCH(bool, pricesEntered);
    QFETCH(QString, text);
    QFETCH(bool, unread);

    const int n = 2;
    for (int i = 0; i < n; ++i) {
        std::fill(PriceMatrix[i], PriceMatrix[i] + n, 8);
    }
    g_pricesEntered = pricesEntered;
    Open(n);
    const QImage opened = Render();
    QCOMPARE(m_dlg->windowTitle(), QStringLiteral("Prices matrix"));
    QVERIFY(!m_dlg->HasUnreadEdits());

    QLineEdit* field = Field(n, 1, 0);
    field->setText(text);
    QCOMPARE(m_dlg->HasUnreadEdits(), unread);
    QCOMPARE(m_dlg->windowTitle(),
             unread ? QStringLiteral("Prices matrix*") : QStringLiteral("Prices matrix"));
    // The field's left edge, which the centred text never reaches, shows the tint; the field
    // beside it keeps the colour it opened with.
    const QImage edited = Render();
    const QPoint edge = field->geometry().topLeft() + QPoint(1, 1);
    const QPoint other = Field(n, 0, 0)->geometry().topLeft() + QPoint(1, 1);
    QCOMPARE(edited.pixel(edge) != opened.pixel(edge), unread);
    QCOMPARE(edited.pixel(other), opened.pixel(other));

    m_dlg->DropUnreadEdits();
    QCOMPARE(field->text(), pricesEntered ? QStringLiteral("8") : QString());
    QVERIFY(!m_dlg->HasUnreadEdits());
    QCOMPARE(m_dlg->windowTitle(), QStringLiteral("Prices matrix"));
    QCOMPARE(Render().pixel(edge), opened.pixel(edge));
    QCOMPARE(PriceMatrix[1][0], 8);
    QCOMPARE(g_pricesEntered, pricesEntered);
}

void PricesMatrixDlgTest::headersPaintedOpaqueOnMenuColour() {
    const QPalette savedMenuPalette = QApplication::palette("QMenu");
    QPalette menuPalette = savedMenuPalette;
    const QColor menuColour(250, 210, 40);
    menuPalette.setColor(QPalette::Window, menuColour);
    QApplication::setPalette(menuPalette, "QMenu");

    const int n = 5;
    Open(n);
    const QImage image = Render();
    QApplication::setPalette(savedMenuPalette, "QMenu");

    const QColor background = m_dlg->palette().color(QPalette::Window);
    QVERIFY(background != menuColour);
    const int lineHeight = m_dlg->fontMetrics().height();
    // Each label stands on a box of the menu colour whose top-left corner is the label's
    // position, and has ink in it.
    const auto checkLabel = [&](int x, int y, const QString& label) {
        QCOMPARE(image.pixel(x, y), Rgb(menuColour));
        const int width = m_dlg->fontMetrics().horizontalAdvance(label);
        bool ink = false;
        for (int dy = 0; dy < lineHeight && !ink; ++dy) {
            for (int dx = 0; dx < width && !ink; ++dx) {
                const QRgb pixel = image.pixel(x + dx, y + dy);
                ink = pixel != Rgb(menuColour) && pixel != Rgb(background);
            }
        }
        QVERIFY2(ink, qPrintable(label));
    };
    checkLabel(12, 0, QStringLiteral("C"));
    checkLabel(3, 9, QStringLiteral("P"));
    for (int k = 0; k < n; ++k) {
        checkLabel(40 + 50 * k, 0, QString::number(k + 1));
        checkLabel(3, 30 + 21 * k, QString::number(k + 1));
    }
    // Between the labels the window's own background shows.
    QCOMPARE(image.pixel(30, 2), Rgb(background));
    QCOMPARE(image.pixel(40 + 50 * (n - 1) + 25, 2), Rgb(background));
    QCOMPARE(image.pixel(10, 30 + 21 * n), Rgb(background));
}

QTEST_MAIN(PricesMatrixDlgTest)
#include "tst_pricesmatrixdlg.moc"
