#pragma once

#include <QDialog>

class QTextBrowser;

// The window "The method of potentials" (Help menu, F1): a short page from the resources that
// walks through the worked example step by step and says how to read the steps window. It belongs
// to its parent (the main window); Escape, the close box and Close hide it, and the next F1 shows
// it again as it was.
class CMethodHelpDlg : public QDialog {
public:
    explicit CMethodHelpDlg(QWidget* parent);

    QTextBrowser* Browser() const { return m_browser; }

private:
    QTextBrowser* m_browser;
};
