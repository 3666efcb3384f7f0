#pragma once

#include "platform/windefs.h"

#include <QString>

#include <functional>
#include <memory>

class QMessageBox;

// A message box as the program asks for it: the text and a style, MB_OK, MB_YESNO or
// MB_YESNOCANCEL. Without an icon in the style the box shows the exclamation (warning) icon; its
// caption is always the application title. Returns IDOK for MB_OK, IDYES or IDNO for MB_YESNO
// (closing a yes/no box any other way answers IDNO), IDYES, IDNO or IDCANCEL for MB_YESNOCANCEL
// (closing it any other way answers IDCANCEL).
int AfxMessageBox(const QString& text, UINT type = MB_OK);

// What a box of the style answers when it is closed without a button (Escape, the close box):
// IDOK for MB_OK, IDNO for MB_YESNO, IDCANCEL for MB_YESNOCANCEL.
int DismissAnswer(UINT type);

// What a box shows, as handed to the answering hook.
struct MessageBoxRequest {
    QString text;
    QString caption;
    UINT type; // the buttons (MB_OK, MB_YESNO or MB_YESNOCANCEL) with the icon filled in
};

// The seam through which tests answer message boxes: while a hook is set, AfxMessageBox hands it
// the request and returns its answer instead of showing a box. Returns the hook set before; an
// empty hook shows real boxes again.
using MessageBoxHook = std::function<int(const MessageBoxRequest&)>;
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);

// The box AfxMessageBox shows for a request, not yet shown.
std::unique_ptr<QMessageBox> CreateMessageBox(const MessageBoxRequest& request);
