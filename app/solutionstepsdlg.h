#pragma once

#include "platform/dialog.h"
#include "steprecorder.h"

#include <QPointer>
#include <QString>

#include <vector>

class CStepTableau;
class QLabel;
class QPushButton;

// The modeless window "Solution steps" (template 136): the steps of the last solve, one at a time.
// It shows the tableau of the step (CStepTableau), the total, the line that says what happens,
// a legend of the marks, "Step k of K" and the buttons First, Previous, Next and Last.
//
// Keys: Left, Up and Page Up go to the previous step, Right, Down and Page Down to the next,
// Home to the first and End to the last; Ctrl+C copies the shown step as plain text. Escape and
// the close box destroy the window; the object stays and can make a new one.
//
// Like every window without a parent it is owned by the main window. It opens beside the main
// window, sized to its tableau and to the longest line of text as far as the screen allows; a
// larger tableau scrolls under its heads.
class CSolutionStepsDlg : public CDialog {
public:
    CSolutionStepsDlg();

    // The steps to show, at least one, as RecordSolutionSteps gives them; the first is shown. An
    // open window shows them at once.
    void SetSteps(std::vector<SolutionStep> steps);
    // Makes the window from template 136. Needs steps.
    bool Create();

    int GetStepCount() const { return static_cast<int>(m_steps.size()); }
    // The shown step, 0 for the staircase start.
    int GetStepIndex() const { return m_index; }
    // Shows step index, kept within 0 .. GetStepCount() - 1.
    void ShowStep(int index);

    void OnFirst() { ShowStep(0); }
    void OnPrevious() { ShowStep(m_index - 1); }
    void OnNext() { ShowStep(m_index + 1); }
    void OnLast() { ShowStep(GetStepCount() - 1); }
    void OnCopy();

    // The shown step as plain text: "Step k of K", the tableau with a tab between columns (each
    // cell its price, then "[allocation]" for a basic cell or "(evaluation)" for a free one, then
    // "+" or "-" on the cycle), the v of each producer at the end of its row, the u of each
    // customer in a last row, the total, and the line that says what happens.
    QString StepText() const;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool PreTranslateMessage(QObject* receiver, QEvent* event) override;

private:
    void PlaceWindow();
    void UpdateControls();
    const SolutionStep& Shown() const { return m_steps[static_cast<size_t>(m_index)]; }

    std::vector<SolutionStep> m_steps;
    int m_index = 0;

    // The controls exist only while the window does; destroying the window deletes them.
    QPointer<QLabel> m_summary;
    QPointer<CStepTableau> m_tableau;
    QPointer<QLabel> m_stepLabel;
    QPointer<QPushButton> m_first;
    QPointer<QPushButton> m_previous;
    QPointer<QPushButton> m_next;
    QPointer<QPushButton> m_last;
};
