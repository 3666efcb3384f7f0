#pragma once

#include "platform/cmdtarget.h"
#include "platform/windefs.h"

#include <QMargins>
#include <QRect>
#include <QString>

#include <functional>
#include <map>

class QObject;
class QWidget;

// A window as the program's classes see it: a command target tied to a widget, with control
// identifiers for its children and private window messages. A class derives from a Qt widget
// class and from CWnd, and hands its widget to CWnd's constructor.
//
// Private messages (numbers from WM_USER on) are sent, which runs the handler at once, or posted,
// which queues them as events: a posted message runs after the code that posted it has returned
// to the event loop, and is dropped when the window is destroyed first.
class CWnd : public CCmdTarget {
public:
    explicit CWnd(QWidget* window);
    ~CWnd() override;

    // The window, or null while this object has none (a dialog between DestroyWindow and Create).
    virtual QWidget* GetSafeHwnd() const { return m_window; }

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    bool PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // The child control with the identifier, searched among all descendants; null when none.
    QWidget* GetDlgItem(int id) const;
    // Places the window by its outer rectangle in pixels, frame included. The frame of a top-level
    // window is known only once the window system has decorated it, so until the window has been
    // shown with its frame known, its size is fitted again when the frame changes. After that,
    // and once the window is maximised, full screen or minimised, nothing is fitted any more: a
    // size or state the user or the window manager gives the window holds until the next
    // MoveWindow. A window of fixed size keeps a fixed size, the new one.
    void MoveWindow(int x, int y, int width, int height);
    void SetWindowText(const QString& text);
    QString GetWindowText() const;
    void SetFocus();

    static void SetDlgCtrlID(QWidget* control, int id);
    static int GetDlgCtrlID(const QWidget* control); // 0 for a widget without an identifier

    void MapMessage(UINT message, std::function<LRESULT(WPARAM, LPARAM)> handler) {
        m_messages[message] = std::move(handler);
    }

protected:
    template <class T> void MapMessage(UINT message, LRESULT (T::*handler)(WPARAM, LPARAM)) {
        MapMessage(message, [this, handler](WPARAM wParam, LPARAM lParam) {
            return (static_cast<T*>(this)->*handler)(wParam, lParam);
        });
    }

private:
    class Companion;

    void FitOuterGeometry(bool always);

    QWidget* m_window;
    QObject* m_companion;      // child of the window: receives posted messages, watches the frame
    QRect m_outerGeometry;     // requested by the last MoveWindow
    bool m_fitPending = false; // m_outerGeometry is still to be fitted to the frame
    QMargins m_fittedMargins;
    std::map<UINT, std::function<LRESULT(WPARAM, LPARAM)>> m_messages;
};
