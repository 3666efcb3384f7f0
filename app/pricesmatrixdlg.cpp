#include "pricesmatrixdlg.h"

#include "platform/framewnd.h"
#include "platform/messagebox.h"
#include "platform/winapp.h"
#include "res/resource.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QSignalBlocker>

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

bool CPricesMatrixDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    PlaceWindow();
    CreatePriceEdits();
    UpdateUnreadMarks();
    return true;
}

void CPricesMatrixDlg::PlaceWindow() {
    const int n = m_gridSize;
    const CFrameWnd* mainWnd = AfxGetMainWnd();
    const QRect client = mainWnd != nullptr ? ClientRectOnScreen(mainWnd) : QRect();
    MoveWindow(client.right() + 1, client.top(), 50 * n + 40, 21 * n + 60);
    update();
    // Left 20, top 20, right 50n + 33 and bottom 21n + 33, the right and bottom edges outside.
    m_frameRect = QRect(20, 20, 50 * n + 13, 21 * n + 13);
}

void CPricesMatrixDlg::CreatePriceEdits() {
    const int n = m_gridSize;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            auto* edit = new QLineEdit(this);
            edit->setGeometry(28 + 50 * i, 28 + 21 * j, 47, 18);
            SetDlgCtrlID(edit, 1000 + n * i + j);
            edit->setFrame(false);
            edit->setAlignment(Qt::AlignCenter);
            edit->setFocusPolicy(Qt::StrongFocus);
            edit->setMaxLength(kPriceLength);
            if (g_pricesEntered) {
                edit->setText(QString::number(PriceMatrix[i][j]));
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
    for (int k = 0; k < m_gridSize; ++k) {
        const QString number = QString::number(k + 1);
        TextOut(dc, 40 + 50 * k, 0, number);
        TextOut(dc, 3, 30 + 21 * k, number);
    }
}

bool CPricesMatrixDlg::PreTranslateMessage(QObject* receiver, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            MoveToNextField();
            return true;
        }
    }
    return CDialog::PreTranslateMessage(receiver, event);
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

bool CPricesMatrixDlg::IsUnread(int i, int j) const {
    const QLineEdit* edit = m_priceEdits[i][j];
    return g_pricesEntered ? PriceOf(edit) != PriceMatrix[i][j] : !edit->text().isEmpty();
}

bool CPricesMatrixDlg::HasUnreadEdits() const {
    if (GetSafeHwnd() == nullptr) {
        return false;
    }
    for (int i = 0; i < m_gridSize; ++i) {
        for (int j = 0; j < m_gridSize; ++j) {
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
    for (int i = 0; i < m_gridSize; ++i) {
        for (int j = 0; j < m_gridSize; ++j) {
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
    for (int i = 0; i < m_gridSize; ++i) {
        for (int j = 0; j < m_gridSize; ++j) {
            QLineEdit* edit = m_priceEdits[i][j];
            const QSignalBlocker blocker(edit);
            edit->setText(g_pricesEntered ? QString::number(PriceMatrix[i][j]) : QString());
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
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            QLineEdit* edit = m_priceEdits[i][j];
            const int v = PriceOf(edit);
            if (v < 1) {
                AfxMessageBox(QStringLiteral("Bad price."), MB_OK);
                edit->setFocus(Qt::OtherFocusReason);
                return false;
            }
            PriceMatrix[i][j] = v;
        }
    }
    return true;
}
