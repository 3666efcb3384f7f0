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
    const bool yesNo = (request.type & MB_TYPEMASK) == MB_YESNO;
    auto box = std::make_unique<QMessageBox>(
        QMessageBox::Warning, request.caption, request.text,
        yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, AfxGetMainWnd());
    if (yesNo) {
        box->setDefaultButton(QMessageBox::Yes);
        box->setEscapeButton(QMessageBox::No);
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
    default:
        return (type & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
    }
}
