#pragma once

#include "platform/wnd.h"

#include <QMainWindow>

#include <map>
#include <vector>

class CDialogBar;
class CDocument;
class CToolBar;
class CView;
struct CCreateContext;
class QAction;
class QMenu;
class QVBoxLayout;

// The window-creation parameters a frame may adjust before it is made: the outer position and
// size in pixels (CW_USEDEFAULT leaves them to the platform), and the context for its view.
struct CREATESTRUCT {
    int x = CW_USEDEFAULT;
    int y = CW_USEDEFAULT;
    int cx = CW_USEDEFAULT;
    int cy = CW_USEDEFAULT;
    CCreateContext* lpCreateParams = nullptr;
};

// The main frame window: menu, accelerators, docking toolbars, bars above the view, and the view.
//
// Command routing: every menu item, toolbar button, accelerator and dialog-bar button sends a
// command number to the frame, which offers it to the active view, the view's document, the frame
// itself and the application, in that order; the first with a handler runs it. A command is
// enabled by the update handler of the first target that has one, otherwise by whether any target
// handles it. The frame refreshes the enabled state (and check mark) of every menu item, toolbar
// button and dialog-bar button when a menu opens, after every command, and whenever the event loop
// is about to wait (idle); and it asks the rule again just before it routes a command from a menu
// or an accelerator, dropping the command when the rule disables it.
//
// A menu item of command ID_FILE_MRU_FILE1 stands for the recently used files: it becomes one item
// per place in the application's list, each shown only while the list has a file there, and a
// separator right after it is shown only while at least one of them is.
class CFrameWnd : public QMainWindow, public CWnd {
public:
    enum class CommandSource { Menu, Accelerator, Control };

    CFrameWnd();
    ~CFrameWnd() override;

    // Makes the frame: PreCreateWindow, the menu, accelerators and icon with the resource number,
    // OnCreate, and the outer geometry. False when PreCreateWindow or OnCreate fails.
    bool LoadFrame(UINT resourceId, CCreateContext* context);

    CView* GetActiveView() const { return m_pViewActive; }
    CDocument* GetActiveDocument() const;

    void OnCommand(UINT id, CommandSource source);
    // Offers the command to the targets in routing order; false when none handles it.
    bool RouteCommand(UINT id);
    // Fills in the state of the command's user-interface items by the rules.
    void QueryCommandState(CCmdUI* ui);
    void UpdateCmdUI();

    // The action of a command's menu item and toolbar button, made on first request.
    QAction* CommandAction(UINT id);
    const std::map<UINT, QAction*>& CommandActions() const { return m_commandActions; }
    const std::vector<QAction*>& AcceleratorActions() const { return m_accelerators; }
    static UINT CommandIdOf(const QAction* action);

    // Docking: the edges (CBRS_ALIGN_...) on which the frame lets bars dock.
    void EnableDocking(UINT dockStyle);
    // Docks the toolbar in the row of the edge its style names, or at the top.
    void DockControlBar(CToolBar* bar);
    // A bar under its number; the number is also the command that shows and hides it, with a
    // check mark while it is visible.
    void AddControlBar(UINT id, QWidget* bar);
    QWidget* GetControlBar(UINT id) const;
    // A dialog bar placed above the view, under the bars added before it.
    void AddDialogBar(CDialogBar* bar);

    // Sets the caption: the document's title, "*" while it is modified, and the window title:
    // "Untitled - Velk", "exercise1.vlk* - Velk".
    virtual void OnUpdateFrameTitle();

protected:
    virtual bool PreCreateWindow(CREATESTRUCT& cs);
    // Closing the frame gives up its document: a modified one is first offered for saving, and
    // the frame stays open when the user cancels.
    void closeEvent(QCloseEvent* event) override;
    // Makes the client area and the view; returns 0, or -1 when the frame cannot be made.
    virtual int OnCreate(const CREATESTRUCT& cs);

private:
    std::vector<CCmdTarget*> CommandTargets() const;
    void LoadMenu(UINT id);
    // Hidden items for the places of the recent-file list, shown by their update rule.
    void AddRecentFileItems(QMenu* popup, const QString& placeholder);
    void LoadAccelerators(UINT id);

    QWidget* m_client = nullptr;
    QVBoxLayout* m_clientLayout = nullptr;
    int m_barsAboveView = 0;
    CView* m_pViewActive = nullptr;
    QString m_strTitle;
    UINT m_dockStyle = 0;
    std::map<UINT, QAction*> m_commandActions;
    std::vector<QAction*> m_accelerators;
    QAction* m_recentFileSeparator = nullptr;
    std::map<UINT, QWidget*> m_controlBars;
    std::vector<CDialogBar*> m_dialogBars;
};
