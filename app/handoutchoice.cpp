#include "handoutchoice.h"

#include "platform/winapp.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

const QString kSection = QStringLiteral("Handout");

// The largest step number a range may name; a range beyond the last step ends at the last.
constexpr int kMaxStep = 999;

} // namespace

CHandoutChoice::CHandoutChoice(QWidget* parent)
    : QWidget(parent),
      m_worksheet(new QRadioButton(QStringLiteral("&Worksheet: the problem and blank "
                                                  "tableaux for the start and"))),
      m_answer(new QRadioButton(QStringLiteral("&Answer: the solution, the pairs and the total"))),
      m_full(new QRadioButton(QStringLiteral("&Full solution, steps"))), m_blankSteps(new QSpinBox),
      m_firstStep(new QSpinBox), m_lastStep(new QSpinBox) {
    setWindowTitle(QStringLiteral("Handout"));
    m_blankSteps->setRange(0, ReportHandout::MAX_BLANK_STEPS);
    m_blankSteps->setSuffix(QStringLiteral(" steps"));
    m_firstStep->setRange(1, kMaxStep);
    m_lastStep->setRange(0, kMaxStep);
    m_lastStep->setSpecialValueText(QStringLiteral("last"));

    auto* box = new QGroupBox(QStringLiteral("Handout"));
    auto* grid = new QGridLayout(box);
    grid->addWidget(m_worksheet, 0, 0);
    grid->addWidget(m_blankSteps, 0, 1);
    grid->addWidget(m_answer, 1, 0, 1, 4);
    grid->addWidget(m_full, 2, 0);
    grid->addWidget(m_firstStep, 2, 1);
    auto* to = new QLabel(QStringLiteral("&to"));
    to->setBuddy(m_lastStep);
    grid->addWidget(to, 2, 2);
    grid->addWidget(m_lastStep, 2, 3);
    grid->setColumnStretch(4, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
    layout->addStretch();

    for (QRadioButton* button : {m_worksheet, m_answer, m_full}) {
        connect(button, &QRadioButton::toggled, this, &CHandoutChoice::UpdateEnabled);
    }
    SetHandout(Load());
}

ReportHandout CHandoutChoice::Handout() const {
    ReportHandout handout;
    handout.kind = m_worksheet->isChecked() ? ReportHandout::Kind::Worksheet
                   : m_answer->isChecked()  ? ReportHandout::Kind::Answer
                                            : ReportHandout::Kind::Full;
    handout.blankSteps = m_blankSteps->value();
    handout.firstStep = m_firstStep->value();
    handout.lastStep = m_lastStep->value();
    return handout;
}

void CHandoutChoice::SetHandout(const ReportHandout& handout) {
    m_worksheet->setChecked(handout.kind == ReportHandout::Kind::Worksheet);
    m_answer->setChecked(handout.kind == ReportHandout::Kind::Answer);
    m_full->setChecked(handout.kind == ReportHandout::Kind::Full);
    m_blankSteps->setValue(handout.blankSteps);
    m_firstStep->setValue(handout.firstStep);
    m_lastStep->setValue(handout.lastStep);
    UpdateEnabled();
}

void CHandoutChoice::UpdateEnabled() {
    m_blankSteps->setEnabled(m_worksheet->isChecked());
    m_firstStep->setEnabled(m_full->isChecked());
    m_lastStep->setEnabled(m_full->isChecked());
}

ReportHandout CHandoutChoice::Load() {
    ReportHandout handout;
    const CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        return handout;
    }
    const int kind = app->GetProfileInt(kSection, QStringLiteral("Kind"), int(handout.kind));
    if (kind >= int(ReportHandout::Kind::Worksheet) && kind <= int(ReportHandout::Kind::Full)) {
        handout.kind = ReportHandout::Kind(kind);
    }
    handout.blankSteps =
        std::clamp(app->GetProfileInt(kSection, QStringLiteral("BlankSteps"), handout.blankSteps),
                   0, ReportHandout::MAX_BLANK_STEPS);
    handout.firstStep = std::clamp(
        app->GetProfileInt(kSection, QStringLiteral("FirstStep"), handout.firstStep), 1, kMaxStep);
    handout.lastStep = std::clamp(
        app->GetProfileInt(kSection, QStringLiteral("LastStep"), handout.lastStep), 0, kMaxStep);
    return handout;
}

void CHandoutChoice::Save(const ReportHandout& handout) {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        return;
    }
    app->WriteProfileInt(kSection, QStringLiteral("Kind"), int(handout.kind));
    app->WriteProfileInt(kSection, QStringLiteral("BlankSteps"), handout.blankSteps);
    app->WriteProfileInt(kSection, QStringLiteral("FirstStep"), handout.firstStep);
    app->WriteProfileInt(kSection, QStringLiteral("LastStep"), handout.lastStep);
}
