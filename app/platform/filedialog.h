#pragma once

#include <QString>

#include <functional>

// Asks the user for the name of a file to open or to save to, in the platform's file dialog
// offering all files; the suggested name fills the save dialog's name field. Returns an empty
// name when the user cancels.
QString AfxGetFileName(bool open, const QString& suggestedName);

// The seam through which tests choose file names: while a hook is set, AfxGetFileName returns its
// answer instead of showing a dialog. Returns the hook set before.
using FileDialogHook = std::function<QString(bool open, const QString& suggestedName)>;
FileDialogHook SetFileDialogHook(FileDialogHook hook);
