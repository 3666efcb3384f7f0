#include "platform/messagebox.h"

#include "platform/framewnd.h"
#include "platform/winapp.h"

#include <QMessageBox>

namespace {

MessageBoxHook& Hook() {
    static MessageBoxHook hook;
    return hook;
}

} // namespace

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
    return std::exchange(Hook(), std::move(hook));
}

std::unique_ptr<QMessageBox> CreateMessageBox(const MessageBoxRequest& request) {
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton escape = QMessageBox::Ok;
    switch (request.type & MB_TYPEMASK) {
    case MB_YESNO:
        buttons = QMessageBox::Yes | QMessageBox::No;
        escape = QMessageBox::No;
        break;
    case MB_YESNOCANCEL:
        buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        escape = QMessageBox::Cancel;
        break;
    }
    auto box = std::make_unique<QMessageBox>(QMessageBox::Warning, request.caption, request.text,
                                             buttons, AfxGetMainWnd());
    if (escape != QMessageBox::Ok) {
        box->setDefaultButton(QMessageBox::Yes);
        box->setEscapeButton(escape);
    }
    return box;
}

int AfxMessageBox(const QString& text, UINT type) {
    if ((type & MB_ICONMASK) == 0) {
        type |= MB_ICONEXCLAMATION;
    }
    const MessageBoxRequest request{text, AfxGetApp()->GetAppTitle(), type};
    if (Hook()) {
        return Hook()(request);
    }
    const auto box = CreateMessageBox(request);
    switch (box->exec()) {
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    case QMessageBox::Cancel:
        return IDCANCEL;
    default:
        return DismissAnswer(type);
    }
}

int DismissAnswer(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_YESNO:
        return IDNO;
    case MB_YESNOCANCEL:
        return IDCANCEL;
    default:
        return IDOK;
    }
}
