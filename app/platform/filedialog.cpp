#include "platform/filedialog.h"

#include "platform/commandids.h"
#include "platform/doctemplate.h"
#include "platform/framewnd.h"
#include "platform/resources.h"
#include "platform/winapp.h"

#include <QFileDialog>
#include <QGridLayout>

namespace {

FileDialogHook& Hook() {
    static FileDialogHook hook;
    return hook;
}

} // namespace

FileDialogHook SetFileDialogHook(FileDialogHook hook) {
    return std::exchange(Hook(), std::move(hook));
}

QString AfxGetFileName(bool open, const QString& suggestedName,
                       const CSingleDocTemplate* docTemplate) {
    if (docTemplate == nullptr) {
        return AfxGetFileName(open, suggestedName, QString(), QString());
    }
    return AfxGetFileName(open, suggestedName,
                          docTemplate->GetDocString(CSingleDocTemplate::filterName),
                          docTemplate->GetDocString(CSingleDocTemplate::filterExt));
}

QString AfxGetFileName(bool open, const QString& suggestedName, const QString& filter,
                       const QString& extension) {
    if (Hook()) {
        return Hook()(open, suggestedName);
    }
    QStringList filters;
    if (!filter.isEmpty()) {
        filters << filter;
    }
    filters << LoadString(AFX_IDS_ALLFILTER);

    QFileDialog dialog(AfxGetMainWnd(), LoadString(open ? AFX_IDS_OPENFILE : AFX_IDS_SAVEFILE));
    dialog.setNameFilters(filters);
    if (open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The dialog adds it before it asks whether to replace an existing file.
        dialog.setDefaultSuffix(extension);
        dialog.selectFile(suggestedName);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return QString();
    }
    return dialog.selectedFiles().constFirst();
}

QString AfxGetExportFileName(const QString& title, const QString& suggestedPath,
                             const QString& filter, const QString& extension, QWidget* extra) {
    if (Hook()) {
        return Hook()(false, suggestedPath);
    }
    // Qt's own dialog, the one that can hold the extra widget.
    QFileDialog dialog(AfxGetMainWnd(), title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters({filter, LoadString(AFX_IDS_ALLFILTER)});
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(extension);
    dialog.selectFile(suggestedPath);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()); grid != nullptr && extra) {
        grid->addWidget(extra, grid->rowCount(), 0, 1, grid->columnCount());
    }
    const bool accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    if (extra != nullptr) {
        // Back to its owner before the dialog deletes its children.
        extra->setParent(nullptr);
    }
    return accepted ? dialog.selectedFiles().constFirst() : QString();
}
