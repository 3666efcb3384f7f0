#include "platform/printdialog.h"

#include "platform/framewnd.h"
#include "platform/winapp.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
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

bool AfxPrintDialog(QPrinter& printer, QWidget* options, const QString& folder) {
    if (Hook()) {
        return Hook()(printer);
    }
    QPrintDialog dialog(&printer, AfxGetMainWnd());
    // The report is printed whole: no page range, no selection.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    if (options != nullptr) {
        dialog.setOptionTabs({options});
    }
    // Qt's dialog suggests a file in the working folder; the document's folder is where its
    // other files go. The field is Qt's own, found by its name, and left alone where it has none.
    if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        file != nullptr && !folder.isEmpty()) {
        const QString name = QFileInfo(file->text()).fileName();
        file->setText(QDir(folder).filePath(name.isEmpty() ? QStringLiteral("print.pdf") : name));
    }
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (options != nullptr) {
        // Back to its owner before the dialog deletes its children.
        options->setParent(nullptr);
    }
    return accepted;
}
