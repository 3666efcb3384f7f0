#include "platform/filedialog.h"

#include "platform/commandids.h"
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

QString AfxGetFileName(bool open, const QString& suggestedName) {
    if (Hook()) {
        return Hook()(open, suggestedName);
    }
    const QString filter = LoadString(AFX_IDS_ALLFILTER);
    if (open) {
        return QFileDialog::getOpenFileName(AfxGetMainWnd(), LoadString(AFX_IDS_OPENFILE),
                                            QString(), filter);
    }
    return QFileDialog::getSaveFileName(AfxGetMainWnd(), LoadString(AFX_IDS_SAVEFILE),
                                        suggestedName, filter);
}
