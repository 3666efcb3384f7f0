#pragma once

#include <functional>

class QPrinter;

// Asks the user which printer to print on and how, in the platform's print dialog, and sets the
// printer up so. False when the user cancels.
bool AfxPrintDialog(QPrinter& printer);

// The seam through which tests choose the printer: while a hook is set, AfxPrintDialog hands it
// the printer and returns its answer instead of showing a dialog. Returns the hook set before.
using PrintDialogHook = std::function<bool(QPrinter& printer)>;
PrintDialogHook SetPrintDialogHook(PrintDialogHook hook);
