#include "platform/printdialog.h"

#include "platform/framewnd.h"
#include "platform/winapp.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {

PrintDialogHook& Hook() {
    static PrintDialogHook hook;
    return hook;
}

} // namespace

PrintDialogHook SetPrintDialogHook(PrintDialogHook hook) {
    return std::exchange(Hook(), std::move(hook));
}

bool AfxPrintDialog(QPrinter& printer) {
    if (Hook()) {
        return Hook()(printer);
    }
    QPrintDialog dialog(&printer, AfxGetMainWnd());
    // The report is printed whole: no page range, no selection.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    return dialog.exec() == QDialog::Accepted;
}
