#include "platform/wnd.h"

#include <QCoreApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace {

const char* const kControlId = "dlgCtrlId";

// A posted private message, waiting in the event queue.
class MessageEvent : public QEvent {
public:
    static QEvent::Type EventType() {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

    MessageEvent(UINT message, WPARAM wParam, LPARAM lParam)
        : QEvent(EventType()), m_message(message), m_wParam(wParam), m_lParam(lParam) {}

    UINT m_message;
    WPARAM m_wParam;
    LPARAM m_lParam;
};

} // namespace

// Receives the posted messages of one window, and watches it for changes of its frame. It is a
// child of the window, so Qt discards the messages still queued for it when the window goes.
class CWnd::Companion : public QObject {
public:
    Companion(CWnd* owner, QWidget* window) : QObject(window), m_owner(owner) {
        window->installEventFilter(this);
    }

    bool event(QEvent* event) override {
        if (event->type() != MessageEvent::EventType()) {
            return QObject::event(event);
        }
        const auto* message = static_cast<MessageEvent*>(event);
        m_owner->SendMessage(message->m_message, message->m_wParam, message->m_lParam);
        return true;
    }

    // A window shown again may be framed exactly where it was, so that neither its place nor
    // its size changes; the frame is known by the time the window is exposed.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show) {
            if (QWindow* handle = m_owner->m_window->windowHandle()) {
                handle->installEventFilter(this);
            }
        }
        if (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize ||
            type == QEvent::Expose) {
            m_owner->FitOuterGeometry(false);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    CWnd* m_owner;
};

CWnd::CWnd(QWidget* window) : m_window(window), m_companion(new Companion(this, window)) {}

CWnd::~CWnd() {
    delete m_companion;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const auto handler = m_messages.find(message);
    return handler != m_messages.end() ? handler->second(wParam, lParam) : 0;
}

bool CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (GetSafeHwnd() == nullptr) {
        return false;
    }
    QCoreApplication::postEvent(m_companion, new MessageEvent(message, wParam, lParam));
    return true;
}

QWidget* CWnd::GetDlgItem(int id) const {
    const auto children = m_window->findChildren<QWidget*>();
    for (QWidget* child : children) {
        if (GetDlgCtrlID(child) == id) {
            return child;
        }
    }
    return nullptr;
}

void CWnd::MoveWindow(int x, int y, int width, int height) {
    m_outerGeometry = QRect(x, y, width, height);
    m_fitPending = true;
    FitOuterGeometry(true);
}

void CWnd::FitOuterGeometry(bool always) {
    if (!m_fitPending) {
        return;
    }
    if (!m_window->isWindow()) {
        m_window->setGeometry(m_outerGeometry);
        return;
    }
    // Maximised, full screen or minimised, the window has the geometry the user or the window
    // manager gave it, and keeps it.
    if ((m_window->windowState() &
         (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) != 0) {
        m_fitPending = false;
        return;
    }
    const QWindow* handle = m_window->windowHandle();
    const QMargins margins = handle != nullptr ? handle->frameMargins() : QMargins();
    if (!always && margins == m_fittedMargins) {
        return;
    }
    m_fittedMargins = margins;
    // Placed by its client area, which does not depend on what Qt last knew of the frame.
    const QRect client = m_outerGeometry.marginsRemoved(margins);
    if (m_window->minimumSize() == m_window->maximumSize()) {
        m_window->setFixedSize(client.size());
    }
    m_window->setGeometry(client);
    // Shown with its frame known, the window is placed; from now on its place and size are the
    // user's and the window manager's.
    if (handle != nullptr && handle->isExposed() && !margins.isNull()) {
        m_fitPending = false;
    }
}

void CWnd::SetWindowText(const QString& text) {
    m_window->setWindowTitle(text);
}

QString CWnd::GetWindowText() const {
    return m_window->windowTitle();
}

void CWnd::SetFocus() {
    m_window->setFocus(Qt::OtherFocusReason);
}

void CWnd::SetDlgCtrlID(QWidget* control, int id) {
    control->setProperty(kControlId, id);
}

int CWnd::GetDlgCtrlID(const QWidget* control) {
    return control->property(kControlId).toInt();
}
