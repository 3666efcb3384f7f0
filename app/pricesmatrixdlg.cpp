#include "pricesmatrixdlg.h"

#include "platform/framewnd.h"
#include "platform/messagebox.h"
#include "platform/winapp.h"
#include "res/resource.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalBlocker>

#include <algorithm>
#include <cstdlib>

namespace {

// Field windows hold at most this many characters, so any text converts without overflow.
constexpr int kPriceLength = 5;

// How many tab-stop controls MoveToNextField looks at before it gives up.
constexpr int kMaxCandidates = 102;

const QColor kFrameColour(200, 200, 200);

// The background of the header labels: the colour of menus.
QColor MenuColour() {
    return QApplication::palette("QMenu").color(QPalette::Window);
}

// The main window's client area in screen pixels: the window below its menu bar, the toolbars,
// the dialog bar and the view included.
QRect ClientRectOnScreen(const QMainWindow* mainWnd) {
    QRect client = mainWnd->rect();
    const QWidget* menu = mainWnd->menuWidget();
    if (menu != nullptr && menu->isVisible()) {
        client.setTop(menu->geometry().bottom() + 1);
    }
    return QRect(mainWnd->mapToGlobal(client.topLeft()), client.size());
}

// A one-pixel outline drawn just inside the rectangle.
void FrameRect(QPainter& dc, const QRect& rect, const QColor& colour) {
    dc.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), colour);
    dc.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), colour);
    dc.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), colour);
    dc.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), colour);
}

// The tint of a field whose prices were not read: the field colour with a good part of yellow,
// light on light themes and dark on dark ones, so the text stays legible.
QColor UnreadColour(const QColor& base) {
    const QColor yellow(255, 200, 0);
    const auto mix = [](int from, int to) { return (from * 3 + to * 2) / 5; };
    return QColor(mix(base.red(), yellow.red()), mix(base.green(), yellow.green()),
                  mix(base.blue(), yellow.blue()));
}

// The price a field's text stands for, converted as the C library's atoi does; below 1 for a
// text that is no price.
int PriceOf(const QLineEdit* edit) {
    return std::atoi(edit->text().toLocal8Bit().constData());
}

// True when the field's text marks a forbidden pair: "x", "X" or "-", blanks around it allowed.
bool IsForbiddenText(const QLineEdit* edit) {
    const QString text = edit->text().trimmed();
    return text.compare(QLatin1String("x"), Qt::CaseInsensitive) == 0 || text == QLatin1String("-");
}

// Draws the text with its top-left corner at (x, y).
void TextOut(QPainter& dc, int x, int y, const QString& text) {
    dc.drawText(x, y + dc.fontMetrics().ascent(), text);
}

} // namespace

CPricesMatrixDlg::CPricesMatrixDlg(CWnd* pView) : m_pView(pView) {}

CPricesMatrixDlg::~CPricesMatrixDlg() = default;

bool CPricesMatrixDlg::Create() {
    return CDialog::Create(IDD_PRICES_MATRIX, nullptr);
}

int CPricesMatrixDlg::Columns() const {
    return m_kind.customers > 0 ? m_kind.customers : m_gridSize;
}

int CPricesMatrixDlg::Rows() const {
    return m_kind.producers > 0 ? m_kind.producers : m_gridSize;
}

bool CPricesMatrixDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    PlaceWindow();
    CreatePriceEdits();
    UpdateUnreadMarks();
    // The same actions serve both windows: an accelerator works in whichever is active.
    if (CFrameWnd* mainWnd = AfxGetMainWnd()) {
        for (QAction* accelerator : mainWnd->AcceleratorActions()) {
            addAction(accelerator);
        }
    }
    return true;
}

void CPricesMatrixDlg::PlaceWindow() {
    const int columns = Columns();
    const int rows = Rows();
    const CFrameWnd* mainWnd = AfxGetMainWnd();
    const QRect client = mainWnd != nullptr ? ClientRectOnScreen(mainWnd) : QRect();
    MoveWindow(client.right() + 1, client.top(), 50 * columns + 40, 21 * rows + 60);
    update();
    // Left 20, top 20, right 50 columns + 33 and bottom 21 rows + 33, the right and bottom edges
    // outside.
    m_frameRect = QRect(20, 20, 50 * columns + 13, 21 * rows + 13);
}

void CPricesMatrixDlg::CreatePriceEdits() {
    const int n = m_gridSize;
    for (int i = 0; i < Columns(); ++i) {
        for (int j = 0; j < Rows(); ++j) {
            auto* edit = new QLineEdit(this);
            edit->setGeometry(28 + 50 * i, 28 + 21 * j, 47, 18);
            SetDlgCtrlID(edit, 1000 + n * i + j);
            edit->setFrame(false);
            edit->setAlignment(Qt::AlignCenter);
            edit->setFocusPolicy(Qt::StrongFocus);
            edit->setMaxLength(kPriceLength);
            edit->setAccessibleName(QStringLiteral("C%1 P%2").arg(i + 1).arg(j + 1));
            if (g_pricesEntered) {
                edit->setText(StoredText(i, j));
            }
            m_priceEdits[i][j] = edit;
            connect(edit, &QLineEdit::textChanged, this, &CPricesMatrixDlg::UpdateUnreadMarks);
        }
    }
    // The first field takes the keyboard focus when the window becomes active.
    if (n > 0) {
        m_priceEdits[0][0]->setFocus(Qt::OtherFocusReason);
    }
}

void CPricesMatrixDlg::paintEvent(QPaintEvent*) {
    OnPaint();
}

void CPricesMatrixDlg::OnPaint() {
    QPainter dc(this);
    DrawHeaders(dc);
}

void CPricesMatrixDlg::DrawHeaders(QPainter& dc) {
    // Labels are drawn opaque, each on a box of the menu colour, in the painter's font and pen.
    dc.setBackgroundMode(Qt::OpaqueMode);
    dc.setBackground(MenuColour());
    FrameRect(dc, m_frameRect, kFrameColour);
    TextOut(dc, 3, 9, QStringLiteral("P"));
    TextOut(dc, 12, 0, QStringLiteral("C"));
    for (int k = 0; k < Columns(); ++k) {
        TextOut(dc, 40 + 50 * k, 0, QString::number(k + 1));
    }
    for (int k = 0; k < Rows(); ++k) {
        TextOut(dc, 3, 30 + 21 * k, QString::number(k + 1));
    }
}

bool CPricesMatrixDlg::PreTranslateMessage(QObject* receiver, QEvent* event) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const auto* edit = qobject_cast<QLineEdit*>(receiver);
    int i = 0;
    int j = 0;
    const bool inField = edit != nullptr && FindField(edit, i, j);
    const bool copyGrid = inField && key->matches(QKeySequence::Copy) && !edit->hasSelectedText();
    const bool paste = inField && key->matches(QKeySequence::Paste);
    // The field, not the main window's Copy and Paste accelerators, gets these keys.
    if (event->type() == QEvent::ShortcutOverride && (copyGrid || paste)) {
        event->accept();
        return true;
    }
    if (event->type() != QEvent::KeyPress) {
        return CDialog::PreTranslateMessage(receiver, event);
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        MoveToNextField();
        return true;
    }
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
        MoveAlongRow(key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier) == 0);
        return true;
    }
    if (copyGrid) {
        QApplication::clipboard()->setText(GridAsBlock());
        return true;
    }
    if (paste) {
        return PasteBlock(QApplication::clipboard()->text());
    }
    return CDialog::PreTranslateMessage(receiver, event);
}

bool CPricesMatrixDlg::FindField(const QWidget* field, int& i, int& j) const {
    for (i = 0; i < Columns(); ++i) {
        for (j = 0; j < Rows(); ++j) {
            if (m_priceEdits[i][j] == field) {
                return true;
            }
        }
    }
    return false;
}

void CPricesMatrixDlg::MoveAlongRow(bool forward) {
    const int columns = Columns();
    const int count = columns * Rows();
    int i = 0;
    int j = 0;
    if (count <= 0 || !FindField(QApplication::focusWidget(), i, j)) {
        return;
    }
    // Fields numbered along the shown rows: row j holds j * columns to j * columns + columns - 1.
    const int place = (j * columns + i + (forward ? 1 : count - 1)) % count;
    m_priceEdits[place % columns][place / columns]->setFocus(Qt::TabFocusReason);
}

bool CPricesMatrixDlg::PasteBlock(const QString& text) {
    int column = 0;
    int row = 0;
    if (!FindField(QApplication::focusWidget(), column, row)) {
        return false;
    }
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\\r?\\n|\\r")));
    // The line break after the last row, as spreadsheets copy it, ends the block.
    while (!lines.isEmpty() && lines.back().trimmed().isEmpty()) {
        lines.removeLast();
    }
    // One tab, comma or semicolon ends a cell, so that an empty cell keeps its place; blanks
    // around them and between cells only separate.
    const QRegularExpression separator(QStringLiteral(" *[\\t,;] *| +"));
    QList<QStringList> block;
    int width = 0;
    for (const QString& line : lines) {
        qsizetype begin = 0;
        qsizetype end = line.size();
        while (begin < end && line[begin] == QLatin1Char(' ')) {
            ++begin;
        }
        while (end > begin && line[end - 1] == QLatin1Char(' ')) {
            --end;
        }
        const QString cells = line.mid(begin, end - begin);
        block.append(cells.isEmpty() ? QStringList() : cells.split(separator));
        width = std::max(width, int(block.back().size()));
    }
    if (block.size() <= 1 && width <= 1) {
        return false;
    }
    const int rows = Rows();
    const int columns = Columns();
    for (int r = 0; r < block.size() && row + r < rows; ++r) {
        for (int c = 0; c < block[r].size() && column + c < columns; ++c) {
            QLineEdit* edit = m_priceEdits[column + c][row + r];
            const QSignalBlocker blocker(edit);
            // A cell longer than a field takes would be cut to another number: the field is
            // left empty instead, so that Read matrix prices stops there.
            const QString& cell = block[r][c];
            edit->setText(cell.size() <= kPriceLength ? cell : QString());
        }
    }
    UpdateUnreadMarks();
    const int rowsFitting = std::min(int(block.size()), rows - row);
    const int cellsFitting = std::min(width, columns - column);
    if (rowsFitting < block.size() || cellsFitting < width) {
        AfxMessageBox(QStringLiteral("The pasted block has %1 rows of %2 prices; from this field "
                                     "the grid holds %3 rows of %4. The rest was left out.")
                          .arg(block.size())
                          .arg(width)
                          .arg(rowsFitting)
                          .arg(cellsFitting),
                      MB_OK);
        // The box's owner, the main window, got the activation back.
        activateWindow();
        m_priceEdits[column][row]->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

QString CPricesMatrixDlg::GridAsBlock() const {
    QString block;
    for (int j = 0; j < Rows(); ++j) {
        QStringList row;
        for (int i = 0; i < Columns(); ++i) {
            row << m_priceEdits[i][j]->text();
        }
        block += row.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return block;
}

void CPricesMatrixDlg::MoveToNextField() {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || (focus != this && !isAncestorOf(focus))) {
        return;
    }
    // The next tab-stop control of this window in the focus chain, wrapping from the last to
    // the first; null when the window has none.
    const auto nextTabItem = [this](QWidget* control) -> QWidget* {
        for (QWidget* w = control->nextInFocusChain(); w != control; w = w->nextInFocusChain()) {
            if (isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) != 0) {
                return w;
            }
        }
        return nullptr;
    };
    QWidget* candidate = nextTabItem(focus);
    for (int looked = 0; candidate != nullptr && looked < kMaxCandidates; ++looked) {
        if (candidate->isEnabled() && candidate->isVisibleTo(this)) {
            candidate->setFocus(Qt::TabFocusReason);
            return;
        }
        candidate = nextTabItem(candidate);
    }
}

void CPricesMatrixDlg::OnOK() {}

void CPricesMatrixDlg::OnCancel() {
    m_pView->PostMessage(HasUnreadEdits() ? WM_ASKCLOSEMATRIX : WM_CLOSEMATRIX, 0, 0);
}

QString CPricesMatrixDlg::StoredText(int i, int j) const {
    return m_kind.forbidden[i][j] ? QStringLiteral("x") : QString::number(PriceMatrix[i][j]);
}

bool CPricesMatrixDlg::IsUnread(int i, int j) const {
    const QLineEdit* edit = m_priceEdits[i][j];
    if (!g_pricesEntered) {
        return !edit->text().isEmpty();
    }
    if (IsForbiddenText(edit) || m_kind.forbidden[i][j]) {
        return IsForbiddenText(edit) != m_kind.forbidden[i][j];
    }
    return PriceOf(edit) != PriceMatrix[i][j];
}

bool CPricesMatrixDlg::HasUnreadEdits() const {
    if (GetSafeHwnd() == nullptr) {
        return false;
    }
    for (int i = 0; i < Columns(); ++i) {
        for (int j = 0; j < Rows(); ++j) {
            if (IsUnread(i, j)) {
                return true;
            }
        }
    }
    return false;
}

void CPricesMatrixDlg::UpdateUnreadMarks() {
    if (GetSafeHwnd() == nullptr) {
        return;
    }
    QPalette tinted;
    tinted.setColor(QPalette::Base, UnreadColour(palette().color(QPalette::Base)));
    bool anyUnread = false;
    for (int i = 0; i < Columns(); ++i) {
        for (int j = 0; j < Rows(); ++j) {
            const bool unread = IsUnread(i, j);
            anyUnread = anyUnread || unread;
            // A palette that sets nothing gives the field back the dialog's colours.
            m_priceEdits[i][j]->setPalette(unread ? tinted : QPalette());
        }
    }
    QString caption = windowTitle();
    if (caption.endsWith(QLatin1Char('*'))) {
        caption.chop(1);
    }
    setWindowTitle(anyUnread ? caption + QLatin1Char('*') : caption);
}

void CPricesMatrixDlg::DropUnreadEdits() {
    if (GetSafeHwnd() == nullptr) {
        return;
    }
    for (int i = 0; i < Columns(); ++i) {
        for (int j = 0; j < Rows(); ++j) {
            QLineEdit* edit = m_priceEdits[i][j];
            const QSignalBlocker blocker(edit);
            edit->setText(g_pricesEntered ? StoredText(i, j) : QString());
        }
    }
    UpdateUnreadMarks();
}

bool CPricesMatrixDlg::ReadPrices() {
    const int n = m_gridSize;
    if (n <= 0) {
        return true;
    }
    if (GetSafeHwnd() == nullptr) {
        return false;
    }
    bool forbidden[MAX_SIZE][MAX_SIZE] = {};
    for (int i = 0; i < Columns(); ++i) {
        for (int j = 0; j < Rows(); ++j) {
            QLineEdit* edit = m_priceEdits[i][j];
            if (IsForbiddenText(edit)) {
                forbidden[i][j] = true;
                continue;
            }
            const int v = PriceOf(edit);
            if (v < 1) {
                AfxMessageBox(QStringLiteral("Bad price."), MB_OK);
                // The window manager gives the activation back to the main window, which owns
                // the box; the field gets the keyboard only when its own window is active. Its
                // text is selected, so that typing replaces it.
                activateWindow();
                edit->setFocus(Qt::OtherFocusReason);
                edit->selectAll();
                return false;
            }
            PriceMatrix[i][j] = v;
        }
    }
    std::copy(&forbidden[0][0], &forbidden[0][0] + MAX_SIZE * MAX_SIZE, &m_kind.forbidden[0][0]);
    return true;
}
