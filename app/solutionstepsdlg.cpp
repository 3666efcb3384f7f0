#include "solutionstepsdlg.h"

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
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(8, 8, 8, 8);
    box->setSpacing(8);
    QFont textFont = QApplication::font();
    textFont.setPointSizeF(std::max(10.0, textFont.pointSizeF() * 1.1));

    m_summary = new CStepSummary(this);
    m_summary->setFont(textFont);

    m_tableau = new CStepTableau(this);

    auto* legend = new QLabel(this);
    legend->setFont(QApplication::font());
    legend->setTextFormat(Qt::RichText);
    legend->setText(CStepPainter::LegendHtml());
    legend->setWordWrap(true);

    auto* bar = new QWidget(this);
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

    box->addWidget(m_summary);
    // The tableau takes the room the window has beyond the text, and fits its drawing to it.
    box->addWidget(m_tableau, 1);
    box->addWidget(legend);
    box->addWidget(bar);

    // The copy commands, next to each other in the context menu; the window's keys send them.
    auto* copy = new QAction(QStringLiteral("&Copy step\tCtrl+C"), this);
    auto* copyAll = new QAction(QStringLiteral("Copy &all steps\tCtrl+Shift+C"), this);
    connect(copy, &QAction::triggered, this, [this] { OnCopy(); });
    connect(copyAll, &QAction::triggered, this, [this] { OnCopyAll(); });
    addActions({copy, copyAll});
    setContextMenuPolicy(Qt::ActionsContextMenu);

    // A button takes the arrow keys for moving the focus; the window's keys come first.
    for (QWidget* child : findChildren<QWidget*>()) {
        child->installEventFilter(this);
    }

    UpdateControls();
    PlaceWindow();
    m_next->setFocus();
}

void CSolutionStepsDlg::SetSteps(std::vector<SolutionStep> steps) {
    m_steps = std::move(steps);
    m_index = 0;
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
    const QSize smallest = layout()->minimumSize().expandedTo(QSize(360, 300));
    setMinimumSize(smallest);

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
    resize(placed.size() - decoration);
}

void CSolutionStepsDlg::UpdateControls() {
    if (m_steps.empty()) {
        return;
    }
    const SolutionStep& step = Shown();
    m_tableau->SetStep(step);
    QStringList summary{QStringLiteral("Total: %1").arg(step.total)};
    if (m_index == 0) {
        summary << QString::fromStdString(DescribeStart(step));
    }
    if (const std::string note = DescribeDegenerate(step); !note.empty()) {
        summary << QString::fromStdString(note);
    }
    summary << QString::fromStdString(DescribeStep(step));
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
    return QString::fromStdString(::AllStepsText(m_steps));
}

QString CSolutionStepsDlg::StepText() const {
    return QString::fromStdString(::StepText(Shown(), m_index, GetStepCount()));
}

// Enter takes no step and closes nothing.
void CSolutionStepsDlg::accept() {}

void CSolutionStepsDlg::reject() {
    hide();
    deleteLater();
}

bool CSolutionStepsDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && OnKey(*static_cast<const QKeyEvent*>(event))) {
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CSolutionStepsDlg::keyPressEvent(QKeyEvent* event) {
    if (!OnKey(*event)) {
        QDialog::keyPressEvent(event);
    }
}

bool CSolutionStepsDlg::OnKey(const QKeyEvent& key) {
    if (key.keyCombination() == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_C)) {
        OnCopyAll();
        return true;
    }
    if (key.matches(QKeySequence::Copy)) {
        OnCopy();
        return true;
    }
    // Ctrl with plus (or =, plus without Shift), minus and 0, on the main keys or the keypad.
    if ((key.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) == Qt::ControlModifier) {
        switch (key.key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            m_tableau->ZoomIn();
            return true;
        case Qt::Key_Minus:
            m_tableau->ZoomOut();
            return true;
        case Qt::Key_0:
            m_tableau->ZoomToFit();
            return true;
        default:
            return false;
        }
    }
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return false;
    }
    switch (key.key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        OnPrevious();
        return true;
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        OnNext();
        return true;
    case Qt::Key_Home:
        OnFirst();
        return true;
    case Qt::Key_End:
        OnLast();
        return true;
    default:
        return false;
    }
}
