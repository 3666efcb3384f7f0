#include "solutionstepsdlg.h"

#include "kindsteps.h"
#include "kindtext.h"
#include "platform/commandids.h"
#include "platform/framewnd.h"
#include "platform/resources.h"
#include "practicepanel.h"
#include "res/resource.h"
#include "stepsummary.h"
#include "steptableau.h"
#include "steptext.h"
#include "windowplace.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

CSolutionStepsDlg::CSolutionStepsDlg(std::vector<SolutionStep> steps, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_steps(std::move(steps)) {
    setWindowTitle(QStringLiteral("Solution steps"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(8, 8, 8, 8);
    box->setSpacing(8);
    QFont textFont = QApplication::font();
    textFont.setPointSizeF(std::max(10.0, textFont.pointSizeF() * 1.1));

    m_summary = new CStepSummary(this);
    m_summary->setFont(textFont);

    m_tableau = new CStepTableau(this);

    m_legend = new QLabel(this);
    m_legend->setFont(QApplication::font());
    m_legend->setTextFormat(Qt::RichText);
    m_legend->setText(CStepPainter::LegendHtml());
    m_legend->setWordWrap(true);

    auto* bar = m_bar = new QWidget(this);
    bar->setFont(textFont);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    m_first = new QPushButton(QStringLiteral("First"), bar);
    m_previous = new QPushButton(QStringLiteral("Previous"), bar);
    m_stepLabel = new QLabel(bar);
    m_stepLabel->setAlignment(Qt::AlignCenter);
    m_next = new QPushButton(QStringLiteral("Next"), bar);
    m_last = new QPushButton(QStringLiteral("Last"), bar);
    barLayout->addWidget(m_first);
    barLayout->addWidget(m_previous);
    barLayout->addWidget(m_stepLabel, 1);
    barLayout->addWidget(m_next);
    barLayout->addWidget(m_last);
    for (QPushButton* button : {m_first, m_previous, m_next, m_last}) {
        button->setAutoDefault(false);
    }
    connect(m_first, &QPushButton::clicked, this, [this] { OnFirst(); });
    connect(m_previous, &QPushButton::clicked, this, [this] { OnPrevious(); });
    connect(m_next, &QPushButton::clicked, this, [this] { OnNext(); });
    connect(m_last, &QPushButton::clicked, this, [this] { OnLast(); });

    m_practice = new CPracticePanel(m_tableau, this);
    m_practice->setFont(textFont);
    m_practice->SetOnStepChanged([this](int step) {
        m_stepLabel->setText(
            QStringLiteral("Practice: step %1 of %2").arg(step + 1).arg(GetStepCount()));
    });
    m_practice->SetOnStopped([this] { SetPractising(false); });
    auto* practiseBar = new QHBoxLayout;
    m_practiseStep = new QPushButton(QStringLiteral("&Practise this step"), this);
    m_practiseAll = new QPushButton(QStringLiteral("Practise from the &start"), this);
    for (QPushButton* button : {m_practiseStep, m_practiseAll}) {
        button->setAutoDefault(false);
        button->setFont(textFont);
        practiseBar->addWidget(button);
    }
    practiseBar->addStretch(1);
    connect(m_practiseStep, &QPushButton::clicked, this, [this] { OnPractiseStep(); });
    connect(m_practiseAll, &QPushButton::clicked, this, [this] { OnPractiseFromStart(); });

    box->addWidget(m_summary);
    box->addWidget(m_practice);
    // The tableau takes the room the window has beyond the text, and fits its drawing to it.
    box->addWidget(m_tableau, 1);
    box->addWidget(m_legend);
    // Shown only once another pairing of the same total is known.
    m_other = new QPushButton(QStringLiteral("Show an&other optimal pairing"), this);
    m_other->setFont(textFont);
    m_other->setAutoDefault(false);
    m_other->setVisible(false);
    connect(m_other, &QPushButton::clicked, this, [this] {
        if (m_onShowOther) {
            m_onShowOther();
        }
    });
    box->addWidget(m_other, 0, Qt::AlignLeft);
    box->addWidget(bar);
    box->addLayout(practiseBar);

    // The copy commands, next to each other in the context menu.
    AddAction(
        QStringLiteral("&Copy step"), {QKeySequence::Copy}, [this] { OnCopy(); }, true);
    AddAction(
        QStringLiteral("Copy &all steps"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
        [this] { OnCopyAll(); }, true);
    AddAction(
        QStringLiteral("&Practise this step"), {}, [this] { OnPractiseStep(); }, true);
    AddAction(
        QStringLiteral("Practise from the &start"), {}, [this] { OnPractiseFromStart(); }, true);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // Ctrl with plus (or =, plus without Shift), minus and 0, on the main keys or the keypad.
    const auto ctrl = [](Qt::Key key) {
        return QList<QKeySequence>{QKeySequence(Qt::ControlModifier | key),
                                   QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | key)};
    };
    AddAction(QStringLiteral("Zoom in"), ctrl(Qt::Key_Plus) + ctrl(Qt::Key_Equal),
              [this] { m_tableau->ZoomIn(); });
    AddAction(QStringLiteral("Zoom out"), ctrl(Qt::Key_Minus), [this] { m_tableau->ZoomOut(); });
    AddAction(QStringLiteral("Fit"), ctrl(Qt::Key_0), [this] { m_tableau->ZoomToFit(); });
    m_stepActions << AddAction(QStringLiteral("First"), {Qt::Key_Home}, [this] { OnFirst(); });
    m_stepActions << AddAction(QStringLiteral("Previous"),
                               {Qt::Key_Left, Qt::Key_Up, Qt::Key_PageUp},
                               [this] { OnPrevious(); });
    m_stepActions << AddAction(QStringLiteral("Next"),
                               {Qt::Key_Right, Qt::Key_Down, Qt::Key_PageDown},
                               [this] { OnNext(); });
    m_stepActions << AddAction(QStringLiteral("Last"), {Qt::Key_End}, [this] { OnLast(); });
    AddMainWindowKeys();

    UpdateControls();
    PlaceWindow();
    m_next->setFocus();
}

void CSolutionStepsDlg::SetSteps(std::vector<SolutionStep> steps) {
    m_practice->Stop();
    m_steps = std::move(steps);
    m_index = 0;
    // The caller tells of another pairing of these steps anew.
    m_otherText.clear();
    m_onShowOther = nullptr;
    m_other->setVisible(false);
    UpdateControls();
}

void CSolutionStepsDlg::SetReduction(const Reduction& reduction) {
    m_reduction = reduction;
    m_tableau->SetReduction(reduction);
    m_legend->setText(CStepPainter::LegendHtml(reduction));
    UpdateControls();
}

void CSolutionStepsDlg::SetOtherPairing(const QString& text, const std::function<void()>& onShow) {
    m_otherText = text;
    m_onShowOther = onShow;
    m_other->setVisible(true);
    UpdateControls();
}

void CSolutionStepsDlg::ShowStep(int index) {
    const int bounded = std::clamp(index, 0, std::max(GetStepCount() - 1, 0));
    if (bounded != m_index) {
        m_index = bounded;
        UpdateControls();
    }
}

// As large as the tableau needs, where it covers neither the main window nor another open window
// of the program (the prices window), beside the main window where there is room. Where the
// screen has no such room the window gets smaller, down to a size that still shows a good part of
// the tableau (which then scrolls), and failing that goes where it covers least.
void CSolutionStepsDlg::PlaceWindow() {
    // The line that says what happens stays on one line where the screen allows. The legend is
    // one line in a window wide enough, as when enlarged for a projector, and wraps in a narrower
    // one.
    int longestLine = 0;
    for (const SolutionStep& step : m_steps) {
        longestLine = std::max(longestLine, m_summary->fontMetrics().horizontalAdvance(
                                                QString::fromStdString(DescribeStep(step))));
    }
    const QMargins margins = layout()->contentsMargins();
    layout()->activate();
    QSize wanted = layout()->sizeHint().expandedTo(
        QSize(longestLine + margins.left() + margins.right() + 8, 0));
    // The wrapping line of text takes fewer lines at the width the window gets.
    if (layout()->hasHeightForWidth()) {
        wanted.setHeight(layout()->totalHeightForWidth(wanted.width()));
    }
    QSize smallest = layout()->minimumSize().expandedTo(QSize(360, 300));
    // Room for the whole text even at the least width; wider, it needs no more.
    smallest.setHeight(std::max(smallest.height(), MinimumHeightFor(wanted.width())));
    setMinimumWidth(smallest.width());

    // The windows not to cover: the parent (the main window) first, then every other window of
    // the program that is open, such as the prices window.
    const QWidget* main = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    QList<QRect> avoid;
    QSize decoration(0, 0);
    if (main != nullptr) {
        avoid << main->frameGeometry();
        // The same window system decorates both windows alike.
        decoration = main->frameGeometry().size() - main->size();
    }
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window != main && window != this && window->isVisible() &&
            (window->windowType() == Qt::Window || window->windowType() == Qt::Dialog)) {
            avoid << window->frameGeometry();
        }
    }
    const QRect free = (main != nullptr ? main->screen() : screen())->availableGeometry();
    QRect placed = FindWindowPlace(free, wanted + decoration, smallest + decoration, avoid);
    // Narrower than wanted, the wrapping lines take more lines: ask again for that height.
    if (placed.width() < wanted.width() + decoration.width() && layout()->hasHeightForWidth()) {
        const int width = placed.width() - decoration.width();
        placed =
            FindWindowPlace(free, QSize(width, layout()->totalHeightForWidth(width)) + decoration,
                            smallest + decoration, avoid);
    }
    move(placed.topLeft());
    const QSize size = placed.size() - decoration;
    setMinimumHeight(MinimumHeightFor(size.width()));
    resize(size.expandedTo(QSize(0, minimumHeight())));
}

void CSolutionStepsDlg::UpdateControls() {
    if (m_steps.empty()) {
        return;
    }
    const SolutionStep& step = Shown();
    m_tableau->SetStep(step);
    QStringList summary{QStringLiteral("%1: %2").arg(
        m_reduction ? QString::fromStdString(StepTotalLabel(*m_reduction))
                    : QStringLiteral("Total"),
        QString::number(step.total))};
    const bool ofKind = m_reduction && !IsPlain(m_reduction->kind);
    if (m_index == 0) {
        if (ofKind) {
            summary << QString::fromStdString(DescribeReduction(*m_reduction));
        }
        summary << QString::fromStdString(DescribeStart(step));
    }
    if (const std::string note = DescribeDegenerate(step); !note.empty()) {
        summary << QString::fromStdString(note);
    }
    summary << QString::fromStdString(DescribeStep(step));
    if (m_index + 1 == GetStepCount()) {
        if (ofKind) {
            summary << QString::fromStdString(
                DescribeResult(*m_reduction, ResultOfSteps(*m_reduction, m_steps)));
        }
        if (!m_otherText.isEmpty()) {
            summary << m_otherText;
        }
    }
    m_summary->SetParagraphs(summary);
    m_stepLabel->setText(QStringLiteral("Step %1 of %2").arg(m_index + 1).arg(GetStepCount()));
    const bool atFirst = m_index == 0;
    const bool atLast = m_index + 1 == GetStepCount();
    m_first->setEnabled(!atFirst);
    m_previous->setEnabled(!atFirst);
    m_next->setEnabled(!atLast);
    m_last->setEnabled(!atLast);
    // A button that has just been disabled loses the focus; the keys keep working on the window,
    // and the focus goes to the way that is still open.
    if (QWidget* focus = focusWidget(); focus == nullptr || !focus->isEnabled()) {
        QPushButton* open = atLast ? m_previous : m_next;
        if (open->isEnabled()) {
            open->setFocus();
        }
    }
}

void CSolutionStepsDlg::OnCopy() {
    if (!m_steps.empty()) {
        QApplication::clipboard()->setText(StepText());
    }
}

void CSolutionStepsDlg::OnCopyAll() {
    if (!m_steps.empty()) {
        QApplication::clipboard()->setText(AllStepsText());
    }
}

QString CSolutionStepsDlg::AllStepsText() const {
    QString text = QString::fromStdString(m_reduction ? AllStepsTextOfKind(*m_reduction, m_steps)
                                                      : ::AllStepsText(m_steps));
    if (!m_otherText.isEmpty()) {
        text += m_otherText + QLatin1Char('\n');
    }
    return text;
}

QString CSolutionStepsDlg::StepText() const {
    return QString::fromStdString(m_reduction
                                      ? ::StepText(Shown(), m_index, GetStepCount(), *m_reduction)
                                      : ::StepText(Shown(), m_index, GetStepCount()));
}

// Enter takes no step and closes nothing.
void CSolutionStepsDlg::accept() {}

// Escape closes the window, but not in the middle of a practice, whose answers it would throw
// away at one stray key: there it only says how the practice ends. The close box, which a dialog
// also answers by rejecting, still closes.
void CSolutionStepsDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
        m_practice->IsPractising()) {
        m_practice->SayHowToStop();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CSolutionStepsDlg::OnPractiseStep() {
    if (!m_steps.empty()) {
        SetPractising(true);
        m_practice->Start(m_steps, m_index, false);
    }
}

void CSolutionStepsDlg::OnPractiseFromStart() {
    if (!m_steps.empty()) {
        SetPractising(true);
        m_practice->Start(m_steps, 0, true);
    }
}

// While practising, the text that tells the step's answers is hidden and the step keys rest (the
// arrow keys move the practice's cell cursor); the zoom keys work as always.
void CSolutionStepsDlg::SetPractising(bool on) {
    m_summary->setVisible(!on);
    for (QWidget* widget : std::initializer_list<QWidget*>{m_first, m_previous, m_next, m_last,
                                                           m_practiseStep, m_practiseAll}) {
        widget->setVisible(!on);
    }
    for (QAction* action : m_stepActions) {
        action->setEnabled(!on);
    }
    for (QAction* action : actions()) {
        action->setEnabled(!on); // the context menu's copy and practise commands
    }
    if (!on) {
        UpdateControls();
        m_tableau->SetStep(Shown());
    }
}

// The keys work wherever the focus is in the window; a button that has the focus would take the
// arrow keys for moving it. Only the copy commands show in the context menu: the navigation and
// zoom actions belong to the button bar, which has no menu of its own.
QAction* CSolutionStepsDlg::AddAction(const QString& text, const QList<QKeySequence>& keys,
                                      const std::function<void()>& onTrigger, bool shown) {
    auto* action = new QAction(text, this);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, onTrigger);
    (shown ? static_cast<QWidget*>(this) : m_bar)->addAction(action);
    return action;
}

void CSolutionStepsDlg::AddMainWindowKeys() {
    auto* frame = dynamic_cast<CFrameWnd*>(parentWidget());
    if (frame == nullptr) {
        return;
    }
    const UINT commands[] = {ID_FILE_NEW,     ID_FILE_OPEN,  ID_FILE_SAVE,
                             ID_FILE_SAVE_AS, ID_FILE_PRINT, ID_HELP_METHOD};
    for (const Accelerator& accelerator : FindAccelerators(IDR_MAINFRAME)) {
        if (std::find(std::begin(commands), std::end(commands), accelerator.command) ==
            std::end(commands)) {
            continue;
        }
        const UINT command = accelerator.command;
        // The frame may go before this window's actions do; the context object guards the call.
        auto* action = new QAction(this);
        action->setShortcut(QKeySequence(accelerator.key));
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, frame, [frame, command] {
            frame->OnCommand(command, CFrameWnd::CommandSource::Accelerator);
        });
        m_bar->addAction(action);
    }
}

int CSolutionStepsDlg::MinimumHeightFor(int width) const {
    const QMargins margins = layout()->contentsMargins();
    const int inner = std::max(1, width - margins.left() - margins.right());
    const int spacing = layout()->spacing();
    return margins.top() + m_summary->heightForWidth(inner) + spacing +
           m_tableau->minimumSizeHint().height() + spacing + m_legend->heightForWidth(inner) +
           spacing + m_bar->sizeHint().height() + spacing + m_practiseStep->sizeHint().height() +
           margins.bottom();
}

// Narrower, the text takes more lines: the window keeps room for all of them.
void CSolutionStepsDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const int least = MinimumHeightFor(width());
    if (minimumHeight() != least) {
        setMinimumHeight(least);
    }
}
