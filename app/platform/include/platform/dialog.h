#pragma once

#include "platform/wnd.h"

#include <QDialog>

// A dialog made from a dialog template: caption, client size in dialog units, the template's font
// and controls. Modal through DoModal, or modeless through Create and DestroyWindow; the object
// outlives its window and can make a new one. A dialog without a parent is owned by the main
// window: it stays above it, and a modal one is centred over it.
//
// Enter runs OnOK unless a default push button takes it; Escape and the close box run OnCancel.
class CDialog : public QDialog, public CWnd {
public:
    explicit CDialog(UINT templateId = 0, QWidget* parent = nullptr);
    ~CDialog() override;

    // Makes the window, runs it until EndDialog, destroys it; returns EndDialog's result.
    int DoModal();
    // Makes the modeless window; it shows at once when the template has WS_VISIBLE. False when
    // the template is missing.
    bool Create(UINT templateId, QWidget* parent = nullptr);
    // Destroys the window and its controls; the object stays, as it was before its first window.
    bool DestroyWindow();
    QWidget* GetSafeHwnd() const override;

protected:
    // After the controls are made. The default returns true.
    virtual bool OnInitDialog();
    virtual void OnOK();     // default: EndDialog(IDOK)
    virtual void OnCancel(); // default: EndDialog(IDCANCEL)
    virtual void OnLButtonDown(Qt::KeyboardModifiers modifiers, QPoint point);
    // Sees every key press and release for the dialog or one of its controls before the control
    // does, and the question whether a key goes to the control rather than to an accelerator
    // (QEvent::ShortcutOverride, accepted for the control); true stops it there. The default
    // lets everything through.
    virtual bool PreTranslateMessage(QObject* receiver, QEvent* event);
    void EndDialog(int result);

    void accept() override;
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool CreateWindowFromTemplate(UINT templateId, QWidget* parent);

    UINT m_nIDTemplate;
    QWidget* m_pParentWnd;
    bool m_hasWindow = false;
};
