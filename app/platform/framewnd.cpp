#include "platform/framewnd.h"

#include "platform/commandids.h"
#include "platform/dialogbar.h"
#include "platform/doctemplate.h"
#include "platform/document.h"
#include "platform/resources.h"
#include "platform/toolbar.h"
#include "platform/view.h"
#include "platform/winapp.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const char* const kCommandId = "commandId";

} // namespace

CFrameWnd::CFrameWnd() : CWnd(this) {
    setContextMenuPolicy(Qt::PreventContextMenu);
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            [this] { UpdateCmdUI(); });
}

CFrameWnd::~CFrameWnd() = default;

bool CFrameWnd::LoadFrame(UINT resourceId, CCreateContext* context) {
    m_strTitle = LoadString(resourceId).section(QLatin1Char('\n'), 0, 0);
    CREATESTRUCT cs;
    cs.lpCreateParams = context;
    if (!PreCreateWindow(cs)) {
        return false;
    }
    LoadMenu(resourceId);
    LoadAccelerators(resourceId);
    setWindowIcon(LoadIcon(resourceId));
    if (OnCreate(cs) == -1) {
        return false;
    }
    if (cs.x != CW_USEDEFAULT && cs.y != CW_USEDEFAULT && cs.cx != CW_USEDEFAULT &&
        cs.cy != CW_USEDEFAULT) {
        MoveWindow(cs.x, cs.y, cs.cx, cs.cy);
    }
    OnUpdateFrameTitle();
    return true;
}

bool CFrameWnd::PreCreateWindow(CREATESTRUCT&) {
    return true;
}

int CFrameWnd::OnCreate(const CREATESTRUCT& cs) {
    m_client = new QWidget(this);
    m_clientLayout = new QVBoxLayout(m_client);
    m_clientLayout->setContentsMargins(0, 0, 0, 0);
    m_clientLayout->setSpacing(0);
    setCentralWidget(m_client);

    const CCreateContext* context = cs.lpCreateParams;
    if (context != nullptr && context->m_pNewViewClass) {
        CView* view = context->m_pNewViewClass();
        m_clientLayout->addWidget(view, 1);
        if (context->m_pCurrentDoc != nullptr) {
            context->m_pCurrentDoc->AddView(view);
        }
        m_pViewActive = view;
    }
    return 0;
}

void CFrameWnd::closeEvent(QCloseEvent* event) {
    if (CDocument* document = GetActiveDocument();
        document != nullptr && !document->SaveModified()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

CDocument* CFrameWnd::GetActiveDocument() const {
    return m_pViewActive != nullptr ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::OnUpdateFrameTitle() {
    const CDocument* document = GetActiveDocument();
    if (document == nullptr) {
        setWindowTitle(m_strTitle);
        return;
    }
    const QString modified = document->IsModified() ? QStringLiteral("*") : QString();
    setWindowTitle(document->GetTitle() + modified + QStringLiteral(" - ") + m_strTitle);
}

std::vector<CCmdTarget*> CFrameWnd::CommandTargets() const {
    std::vector<CCmdTarget*> targets;
    if (m_pViewActive != nullptr) {
        targets.push_back(m_pViewActive);
        if (CDocument* document = m_pViewActive->GetDocument()) {
            targets.push_back(document);
        }
    }
    targets.push_back(const_cast<CFrameWnd*>(this));
    if (CWinApp* app = AfxGetApp()) {
        targets.push_back(app);
    }
    return targets;
}

bool CFrameWnd::RouteCommand(UINT id) {
    for (CCmdTarget* target : CommandTargets()) {
        if (target->OnCmdMsg(id)) {
            return true;
        }
    }
    return false;
}

void CFrameWnd::QueryCommandState(CCmdUI* ui) {
    const auto targets = CommandTargets();
    for (CCmdTarget* target : targets) {
        if (target->OnUpdateCmdUI(ui) && ui->m_bEnableChanged) {
            return;
        }
    }
    bool handled = false;
    for (const CCmdTarget* target : targets) {
        handled = handled || target->HasCommandHandler(ui->m_nID);
    }
    ui->Enable(handled);
}

void CFrameWnd::OnCommand(UINT id, CommandSource source) {
    if (source != CommandSource::Control) {
        CCmdUI ui(id);
        QueryCommandState(&ui);
        if (!ui.m_bEnabled) {
            UpdateCmdUI();
            return;
        }
    }
    const QPointer<CFrameWnd> alive(this);
    RouteCommand(id);
    if (alive) {
        UpdateCmdUI();
    }
}

void CFrameWnd::UpdateCmdUI() {
    for (const auto& [id, action] : m_commandActions) {
        CCmdUI ui(id);
        QueryCommandState(&ui);
        action->setEnabled(ui.m_bEnabled);
        if (ui.m_nCheck >= 0) {
            action->setCheckable(true);
            action->setChecked(ui.m_nCheck != 0);
        }
        if (!ui.m_strText.isNull()) {
            action->setText(ui.m_strText);
        }
        if (ui.m_nVisible >= 0) {
            action->setVisible(ui.m_nVisible != 0);
        }
    }
    if (m_recentFileSeparator != nullptr) {
        const auto first = m_commandActions.find(ID_FILE_MRU_FILE1);
        const auto end = m_commandActions.upper_bound(ID_FILE_MRU_LAST);
        m_recentFileSeparator->setVisible(
            std::any_of(first, end, [](const auto& entry) { return entry.second->isVisible(); }));
    }
    for (CDialogBar* bar : m_dialogBars) {
        bar->UpdateDialogControls(this);
    }
}

QAction* CFrameWnd::CommandAction(UINT id) {
    QAction*& action = m_commandActions[id];
    if (action == nullptr) {
        action = new QAction(this);
        action->setProperty(kCommandId, id);
        const QString tooltip = TooltipOf(LoadString(id));
        if (!tooltip.isEmpty()) {
            action->setToolTip(tooltip);
        }
        connect(action, &QAction::triggered, this,
                [this, id] { OnCommand(id, CommandSource::Menu); });
    }
    return action;
}

UINT CFrameWnd::CommandIdOf(const QAction* action) {
    return action->property(kCommandId).toUInt();
}

void CFrameWnd::LoadMenu(UINT id) {
    QMenu* popup = nullptr;
    bool afterRecentFiles = false;
    for (const MenuEntry& entry : FindMenu(id)) {
        switch (entry.kind) {
        case MenuEntry::Popup:
            popup = menuBar()->addMenu(QString::fromUtf8(entry.text));
            connect(popup, &QMenu::aboutToShow, this, [this] { UpdateCmdUI(); });
            break;
        case MenuEntry::Item: {
            if (entry.command == ID_FILE_MRU_FILE1) {
                AddRecentFileItems(popup, QString::fromUtf8(entry.text));
                afterRecentFiles = true;
                continue;
            }
            QAction* action = CommandAction(entry.command);
            action->setText(QString::fromUtf8(entry.text));
            popup->addAction(action);
            break;
        }
        case MenuEntry::Separator: {
            QAction* separator = popup->addSeparator();
            if (afterRecentFiles) {
                m_recentFileSeparator = separator;
                separator->setVisible(false);
            }
            break;
        }
        }
        afterRecentFiles = false;
    }
}

void CFrameWnd::AddRecentFileItems(QMenu* popup, const QString& placeholder) {
    const CWinApp* app = AfxGetApp();
    const CRecentFileList* list = app != nullptr ? app->GetRecentFileList() : nullptr;
    const int places =
        list != nullptr ? std::min(list->GetSize(), int(ID_FILE_MRU_LAST - ID_FILE_MRU_FILE1 + 1))
                        : 0;
    for (int place = 0; place < places; ++place) {
        QAction* action = CommandAction(ID_FILE_MRU_FILE1 + UINT(place));
        action->setText(placeholder);
        action->setVisible(false);
        popup->addAction(action);
    }
}

void CFrameWnd::LoadAccelerators(UINT id) {
    for (const Accelerator& accelerator : FindAccelerators(id)) {
        auto* action = new QAction(this);
        action->setShortcut(QKeySequence(accelerator.key));
        action->setShortcutContext(Qt::WindowShortcut);
        action->setProperty(kCommandId, accelerator.command);
        const UINT command = accelerator.command;
        connect(action, &QAction::triggered, this,
                [this, command] { OnCommand(command, CommandSource::Accelerator); });
        addAction(action);
        m_accelerators.push_back(action);
    }
}

void CFrameWnd::EnableDocking(UINT dockStyle) {
    m_dockStyle = dockStyle & CBRS_ALIGN_ANY;
}

void CFrameWnd::DockControlBar(CToolBar* bar) {
    bar->setAllowedAreas(CToolBar::ToolBarAreas(bar->GetDockStyle() & m_dockStyle));
    bar->setFloatable((bar->GetDockStyle() & m_dockStyle) != 0);
    addToolBar(CToolBar::ToolBarArea(bar->GetBarStyle()), bar);
}

void CFrameWnd::AddControlBar(UINT id, QWidget* bar) {
    m_controlBars[id] = bar;
    MapCommand(id, [bar] { bar->setVisible(bar->isHidden()); });
    MapCommandUpdate(id, [bar](CCmdUI* ui) {
        ui->Enable(true);
        ui->SetCheck(!bar->isHidden());
    });
}

QWidget* CFrameWnd::GetControlBar(UINT id) const {
    const auto bar = m_controlBars.find(id);
    return bar != m_controlBars.end() ? bar->second : nullptr;
}

void CFrameWnd::AddDialogBar(CDialogBar* bar) {
    m_clientLayout->insertWidget(m_barsAboveView++, bar);
    m_dialogBars.push_back(bar);
}
