#include "practicepanel.h"

#include "steptableau.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

CPracticePanel::CPracticePanel(CStepTableau* tableau, QWidget* parent)
    : QWidget(parent), m_tableau(tableau) {
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    m_prompt = new QLabel(this);
    m_prompt->setWordWrap(true);
    m_prompt->setTextFormat(Qt::PlainText);
    auto* row = new QHBoxLayout;
    auto* answerLabel = new QLabel(QStringLiteral("&Answer:"), this);
    m_answer = new QLineEdit(this);
    m_answer->setAccessibleName(QStringLiteral("Answer"));
    answerLabel->setBuddy(m_answer);
    m_showMe = new QPushButton(QStringLiteral("Show &me"), this);
    m_noCell = new QPushButton(QStringLiteral("&No cell enters"), this);
    m_fillIn = new QCheckBox(QStringLiteral("F&ill them in for me"), this);
    m_stop = new QPushButton(QStringLiteral("S&top practising"), this);
    for (QPushButton* button : {m_showMe, m_noCell, m_stop}) {
        button->setAutoDefault(false);
    }
    row->addWidget(answerLabel);
    row->addWidget(m_answer, 1);
    row->addWidget(m_showMe);
    row->addWidget(m_noCell);
    row->addWidget(m_fillIn);
    row->addWidget(m_stop);
    m_verdict = new QLabel(this);
    m_verdict->setWordWrap(true);
    m_verdict->setTextFormat(Qt::PlainText);
    box->addWidget(m_prompt);
    box->addLayout(row);
    box->addWidget(m_verdict);

    m_inPlace = new QLineEdit(m_tableau->viewport());
    m_inPlace->setAlignment(Qt::AlignCenter);
    m_inPlace->hide();
    m_tableau->SetOnViewChanged([this] { PlaceInPlaceField(); });

    connect(m_answer, &QLineEdit::returnPressed, this,
            [this] { AnswerNumberText(m_answer->text()); });
    // The field on the tableau takes its Enter here: a line edit passes Enter on to its parent
    // once it has handled it, and the tableau, by then asking for a cell, would take it as one.
    m_inPlace->installEventFilter(this);
    connect(m_showMe, &QPushButton::clicked, this, [this] { AnswerShowMe(); });
    connect(m_noCell, &QPushButton::clicked, this, [this] { AnswerNoCell(); });
    connect(m_stop, &QPushButton::clicked, this, [this] { Stop(); });
    connect(m_fillIn, &QCheckBox::toggled, this, [this](bool on) {
        if (m_session) {
            m_session->SetFillInEvaluations(on);
            Update();
        }
    });
    m_tableau->installEventFilter(this);
    m_tableau->viewport()->installEventFilter(this);
    hide();
}

void CPracticePanel::Start(const std::vector<SolutionStep>& steps, int step, bool wholeSolve) {
    m_session.emplace(wholeSolve ? PracticeSession::WholeSolve(steps)
                                 : PracticeSession::OneStep(steps, step));
    m_session->SetFillInEvaluations(m_fillIn->isChecked());
    m_cursorRow = 0;
    m_cursorCol = 0;
    m_verdict->clear();
    m_tableau->setFocusPolicy(Qt::StrongFocus);
    m_tableau->SetStep(m_session->Step());
    show();
    Update();
}

void CPracticePanel::Stop() {
    if (!m_session) {
        return;
    }
    m_session.reset();
    m_inPlace->hide();
    m_tableau->SetMask(nullptr);
    m_tableau->setFocusPolicy(Qt::NoFocus);
    hide();
    if (m_onStopped) {
        m_onStopped();
    }
}

QString CPracticePanel::PromptText() const {
    return m_prompt->text();
}

QString CPracticePanel::VerdictText() const {
    return m_verdict->text();
}

void CPracticePanel::AnswerNumberText(const QString& text) {
    if (!m_session || m_session->Finished()) {
        return;
    }
    bool ok = false;
    // A real minus sign reads as a hyphen.
    const int value = QString(text).replace(QChar(0x2212), QLatin1Char('-')).trimmed().toInt(&ok);
    if (!ok) {
        m_verdict->setText(QStringLiteral("Type a whole number, such as 5 or -3."));
        return;
    }
    Show(m_session->SubmitNumber(value));
}

void CPracticePanel::AnswerCell(int row, int col) {
    if (!m_session || m_session->Finished()) {
        return;
    }
    const PracticeQuestion& q = m_session->Question();
    if (PracticeAnswerForm(q.kind) == PracticeForm::CycleCell) {
        // The sign of the place asked: even places are plus cells, odd places minus cells.
        AnswerCycleCell(row, col, q.position % 2 == 1);
        return;
    }
    Show(m_session->SubmitCell(row, col));
}

void CPracticePanel::AnswerCycleCell(int row, int col, bool minus) {
    if (m_session && !m_session->Finished()) {
        Show(m_session->SubmitCycleCell(row, col, minus));
    }
}

void CPracticePanel::AnswerNoCell() {
    if (m_session && !m_session->Finished()) {
        Show(m_session->SubmitNoCell());
    }
}

void CPracticePanel::AnswerShowMe() {
    if (m_session && !m_session->Finished()) {
        Show(m_session->ShowMe());
    }
}

void CPracticePanel::SayHowToStop() {
    m_verdict->setText(QStringLiteral("To end the practice, press Stop practising (Alt+T)."));
}

void CPracticePanel::Show(const PracticeVerdict& verdict) {
    const QString text = QString::fromStdString(verdict.text);
    switch (verdict.outcome) {
    case PracticeOutcome::Right: // the checker's text says "Right: " itself
        m_verdict->setText(text);
        // The question has moved on; the answer given, in either field, goes.
        m_answer->clear();
        m_inPlace->clear();
        break;
    case PracticeOutcome::Wrong:
        m_verdict->setText(QStringLiteral("Not right: ") + text);
        NumberField()->selectAll();
        break;
    case PracticeOutcome::Shown:
        m_verdict->setText(QStringLiteral("The answer: ") + text);
        m_answer->clear();
        m_inPlace->clear();
        break;
    case PracticeOutcome::NotAsked:
        m_verdict->setText(text);
        break;
    }
    if (m_session->Step().n != m_tableau->GetStep().n || m_session->StepIndex() != m_shownStep) {
        m_tableau->SetStep(m_session->Step());
    }
    Update();
}

void CPracticePanel::Update() {
    m_shownStep = m_session->StepIndex();
    const PracticeShown& shown = m_session->Shown();
    CStepPainter::Mask mask;
    const int n = m_session->Step().n;
    for (int k = 0; k < n; ++k) {
        mask.u[k] = shown.u[k];
        mask.v[k] = shown.v[k];
        for (int j = 0; j < n; ++j) {
            mask.evaluation[k][j] = shown.evaluation[k][j];
        }
    }
    mask.entering = shown.entering;
    mask.leaving = shown.leaving;
    mask.cycleCells = shown.cycleCells;
    const bool finished = m_session->Finished();
    PracticeForm form = PracticeForm::Number;
    if (finished) {
        m_prompt->setText(QStringLiteral("Practice done. Right at the first try:\n") +
                          QString::fromStdString(m_session->TallyText()));
    } else {
        const PracticeQuestion& q = m_session->Question();
        form = PracticeAnswerForm(q.kind);
        m_prompt->setText(QString::fromStdString(q.prompt));
        if (q.kind == PracticeKind::Potential) {
            (q.rowPotential ? mask.markedU : mask.markedV) = q.index;
        } else if (q.kind == PracticeKind::Evaluation) {
            mask.markedRow = q.row;
            mask.markedCol = q.col;
        } else if (form != PracticeForm::Number) {
            mask.markedRow = m_cursorRow;
            mask.markedCol = m_cursorCol;
        }
    }
    m_tableau->SetMask(&mask);
    const bool number = !finished && form == PracticeForm::Number;
    if (number) {
        // A potential's head and an evaluation's cell come into view for the field there.
        const PracticeQuestion& q = m_session->Question();
        if (q.kind == PracticeKind::Potential) {
            m_tableau->ScrollToShow(q.rowPotential ? q.index : -1, q.rowPotential ? -1 : q.index);
        } else if (q.kind == PracticeKind::Evaluation) {
            m_tableau->ScrollToShow(q.row, q.col);
        }
    }
    PlaceInPlaceField();
    m_answer->setEnabled(number && NumberField() == m_answer);
    m_showMe->setEnabled(!finished);
    m_noCell->setVisible(!finished && m_session->Question().kind == PracticeKind::EnteringCell);
    if (finished) {
        m_stop->setFocus();
    } else if (number) {
        NumberField()->setFocus();
    } else {
        m_tableau->setFocus();
    }
    if (m_onStepChanged) {
        m_onStepChanged(m_session->StepIndex());
    }
}

QLineEdit* CPracticePanel::NumberField() const {
    if (m_session && !m_session->Finished()) {
        const PracticeKind kind = m_session->Question().kind;
        if (kind == PracticeKind::Potential || kind == PracticeKind::Evaluation) {
            return m_inPlace;
        }
    }
    return m_answer;
}

// The field takes the box the tableau frames, never smaller than its font needs, with a font as
// large as the tableau's numbers at the zoom shown.
void CPracticePanel::PlaceInPlaceField() {
    if (NumberField() != m_inPlace) {
        m_inPlace->hide();
        return;
    }
    const PracticeQuestion& q = m_session->Question();
    const QRect box = q.kind == PracticeKind::Potential
                          ? m_tableau->PotentialInView(q.rowPotential, q.index)
                          : m_tableau->AnswerInView(q.row, q.col);
    QFont font = m_tableau->font();
    font.setPixelSize(std::max(8, box.height() * 2 / 3));
    m_inPlace->setFont(font);
    const int height = std::max(box.height(), m_inPlace->sizeHint().height());
    m_inPlace->setGeometry(box.left(), box.center().y() - height / 2, box.width(), height);
    m_inPlace->setAccessibleName(QString::fromStdString(q.prompt));
    m_inPlace->show();
    m_inPlace->raise();
}

void CPracticePanel::MoveCursor(int byCustomer, int byProducer) {
    const int n = m_session->Step().n;
    m_cursorRow = std::clamp(m_cursorRow + byCustomer, 0, n - 1);
    m_cursorCol = std::clamp(m_cursorCol + byProducer, 0, n - 1);
    Update();
}

// The tableau lays customers out as columns and producers as rows: Left and Right move along the
// customers, Up and Down along the producers.
bool CPracticePanel::eventFilter(QObject* watched, QEvent* event) {
    if (!m_session || m_session->Finished()) {
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress && watched == m_inPlace) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            AnswerNumberText(m_inPlace->text());
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    const bool asksCell = PracticeAnswerForm(m_session->Question().kind) != PracticeForm::Number;
    if (event->type() == QEvent::MouseButtonPress && watched == m_tableau->viewport() && asksCell) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        int row = 0;
        int col = 0;
        if (mouse->button() == Qt::LeftButton &&
            m_tableau->CellAt(mouse->position().toPoint(), row, col)) {
            m_cursorRow = row;
            m_cursorCol = col;
            AnswerCell(row, col);
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && watched == m_tableau && asksCell) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Left:
            MoveCursor(-1, 0);
            return true;
        case Qt::Key_Right:
            MoveCursor(1, 0);
            return true;
        case Qt::Key_Up:
            MoveCursor(0, -1);
            return true;
        case Qt::Key_Down:
            MoveCursor(0, 1);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            AnswerCell(m_cursorRow, m_cursorCol);
            return true;
        case Qt::Key_Plus:
        case Qt::Key_Minus:
            if (PracticeAnswerForm(m_session->Question().kind) == PracticeForm::CycleCell) {
                AnswerCycleCell(m_cursorRow, m_cursorCol, key->key() == Qt::Key_Minus);
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
