#include "platform/filedialog.h"

#include "platform/commandids.h"
#include "platform/doctemplate.h"
#include "platform/framewnd.h"
#include "platform/resources.h"
#include "platform/winapp.h"

#include <QFileDialog>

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
