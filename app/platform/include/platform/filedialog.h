#pragma once

#include <QString>

#include <functional>

class CSingleDocTemplate;
class QWidget;

// Asks the user for the name of a file to open or to save to, in the platform's file dialog; the
// suggested name fills the save dialog's name field. The dialog offers the document template's
// file filter, when it has one, and all files; the save dialog adds the template's extension to
// a name given without one. Returns an empty name when the user cancels.
QString AfxGetFileName(bool open, const QString& suggestedName,
                       const CSingleDocTemplate* docTemplate = nullptr);
// As above for files of another kind: the dialog offers the filter (such as "PDF Files (*.pdf)")
// and all files, and the save dialog adds the extension (such as ".pdf") to a name without one.
QString AfxGetFileName(bool open, const QString& suggestedName, const QString& filter,
                       const QString& extension);
// A save dialog titled title (such as "Export"), opening in the folder of suggestedPath with its
// name filled in, and with the widget extra (choices of what is written) under the file list;
// the widget is the caller's and is read after the dialog closes. As above otherwise.
QString AfxGetExportFileName(const QString& title, const QString& suggestedPath,
                             const QString& filter, const QString& extension, QWidget* extra);

// The seam through which tests choose file names: while a hook is set, AfxGetFileName returns its
// answer instead of showing a dialog. Returns the hook set before.
using FileDialogHook = std::function<QString(bool open, const QString& suggestedName)>;
FileDialogHook SetFileDialogHook(FileDialogHook hook);
