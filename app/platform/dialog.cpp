#include "platform/dialog.h"

#include "platform/dialogcontrols.h"
#include "platform/framewnd.h"
#include "platform/resources.h"
#include "platform/winapp.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

CDialog::CDialog(UINT templateId, QWidget* parent)
    : CWnd(this), m_nIDTemplate(templateId), m_pParentWnd(parent) {}

CDialog::~CDialog() {
    if (m_hasWindow) {
        qApp->removeEventFilter(this);
    }
}

bool CDialog::CreateWindowFromTemplate(UINT templateId, QWidget* parent) {
    const DialogTemplate* dialogTemplate = FindDialogTemplate(templateId);
    if (dialogTemplate == nullptr || m_hasWindow) {
        return false;
    }
    QWidget* owner = parent != nullptr ? parent : AfxGetMainWnd();
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    if ((dialogTemplate->style & WS_CAPTION) == WS_CAPTION) {
        flags |= Qt::WindowTitleHint;
    }
    if ((dialogTemplate->style & WS_SYSMENU) != 0) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    setParent(owner, flags);
    setWindowTitle(QString::fromUtf8(dialogTemplate->caption));
    if ((dialogTemplate->style & DS_SETFONT) != 0) {
        setFont(DialogUnits::DialogFont(dialogTemplate->pointSize));
    }
    const DialogUnits units = DialogUnitsOf(*dialogTemplate);
    setFixedSize(units.Size(dialogTemplate->cx, dialogTemplate->cy));
    CreateDialogControls(this, *dialogTemplate, units);
    m_hasWindow = true;
    qApp->installEventFilter(this);
    OnInitDialog();
    return true;
}

int CDialog::DoModal() {
    if (!CreateWindowFromTemplate(m_nIDTemplate, m_pParentWnd)) {
        return -1;
    }
    const int result = exec();
    DestroyWindow();
    return result;
}

bool CDialog::Create(UINT templateId, QWidget* parent) {
    m_nIDTemplate = templateId;
    if (!CreateWindowFromTemplate(templateId, parent)) {
        return false;
    }
    if ((FindDialogTemplate(templateId)->style & WS_VISIBLE) != 0) {
        show();
    }
    return true;
}

bool CDialog::DestroyWindow() {
    if (!m_hasWindow) {
        return false;
    }
    qApp->removeEventFilter(this);
    m_hasWindow = false;
    hide();
    const auto controls = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    qDeleteAll(controls);
    // The next window starts as the first did: no layout, size limits, owner or window flags of
    // this one are left behind.
    delete layout();
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setParent(nullptr, Qt::Dialog);
    return true;
}

QWidget* CDialog::GetSafeHwnd() const {
    return m_hasWindow ? const_cast<CDialog*>(this) : nullptr;
}

bool CDialog::OnInitDialog() {
    return true;
}

void CDialog::OnOK() {
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::OnLButtonDown(Qt::KeyboardModifiers, QPoint) {}

bool CDialog::PreTranslateMessage(QObject*, QEvent*) {
    return false;
}

void CDialog::EndDialog(int result) {
    done(result);
}

void CDialog::accept() {
    OnOK();
}

void CDialog::reject() {
    OnCancel();
}

void CDialog::keyPressEvent(QKeyEvent* event) {
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        const auto buttons = findChildren<QPushButton*>();
        const bool defaultButton = std::any_of(buttons.begin(), buttons.end(), [](QPushButton* b) {
            return b->isVisible() && (b->isDefault() || b->hasFocus());
        });
        if (!defaultButton) {
            OnOK();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void CDialog::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        OnLButtonDown(event->modifiers(), event->position().toPoint());
    }
    QDialog::mousePressEvent(event);
}

bool CDialog::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (m_hasWindow && (type == QEvent::KeyPress || type == QEvent::KeyRelease ||
                        type == QEvent::ShortcutOverride)) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (widget != nullptr && (widget == this || isAncestorOf(widget)) &&
            PreTranslateMessage(watched, event)) {
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
