#pragma once

#include "reporthandout.h"

#include <QWidget>

class QRadioButton;
class QSpinBox;

// The choices of what a printed or exported report holds, for the Print and the Export as PDF
// dialogs: "Worksheet" with the number of blank steps after the start, "Answer", or "Full
// solution" with the range of its steps (to "last" by default). The choice is remembered in the
// program's settings between uses, under "Handout".
class CHandoutChoice : public QWidget {
public:
    // Shows the choice last saved (Full solution, all steps, the first time).
    explicit CHandoutChoice(QWidget* parent = nullptr);

    ReportHandout Handout() const;
    void SetHandout(const ReportHandout& handout);

    // The choice last saved, and saving one, in the application's settings.
    static ReportHandout Load();
    static void Save(const ReportHandout& handout);

private:
    void UpdateEnabled();

    QRadioButton* m_worksheet;
    QRadioButton* m_answer;
    QRadioButton* m_full;
    QSpinBox* m_blankSteps;
    QSpinBox* m_firstStep;
    QSpinBox* m_lastStep; // 0 shows "last"
};
