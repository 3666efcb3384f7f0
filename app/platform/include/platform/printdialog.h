#pragma once

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

// Asks the user which printer to print on and how, in the platform's print dialog, and sets the
// printer up so. False when the user cancels. options, when given, is shown as a tab of the
// dialog (the choices of what is printed) and stays the caller's; a file printed to is first
// suggested in folder (the document's), when one is given.
bool AfxPrintDialog(QPrinter& printer, QWidget* options = nullptr, const QString& folder = {});

// The seam through which tests choose the printer: while a hook is set, AfxPrintDialog hands it
// the printer and returns its answer instead of showing a dialog. Returns the hook set before.
using PrintDialogHook = std::function<bool(QPrinter& printer)>;
PrintDialogHook SetPrintDialogHook(PrintDialogHook hook);
