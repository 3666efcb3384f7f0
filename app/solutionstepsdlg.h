#pragma once

#include "steprecorder.h"

#include <QDialog>
#include <QString>

#include <vector>

class CStepSummary;
class CStepTableau;
class QKeyEvent;
class QLabel;
class QPushButton;

// The modeless window "Solution steps": the steps of the last solve, one at a time.
// It shows the tableau of the step (CStepTableau), the total, the line that says what happens
// (at step 0 after a sentence on the staircase start), a one-line legend, "Step k of K" and the
// buttons First, Previous, Next and Last.
//
// Keys: Left, Up and Page Up go to the previous step, Right, Down and Page Down to the next,
// Home to the first and End to the last; Ctrl+C copies the shown step as plain text and
// Ctrl+Shift+C all the steps, as the window's context menu does too. Ctrl+plus and Ctrl+minus
// zoom the tableau in and out, Ctrl+0 fits it to the window again (it fits by default, growing
// with the window). Enter does nothing. Escape and the close box close the window, which then
// deletes itself.
//
// A window of its own, owned by its parent (the main window): it stays above it and goes with it.
// It opens beside the parent, sized to its tableau and to the longest line of text as far as the
// screen allows; a larger tableau scrolls under its heads.
class CSolutionStepsDlg : public QDialog {
public:
    // Makes the window, hidden, beside parent, showing the first of steps (at least one, as
    // RecordSolutionSteps gives them).
    CSolutionStepsDlg(std::vector<SolutionStep> steps, QWidget* parent);

    // New steps, at least one; the first is shown at once.
    void SetSteps(std::vector<SolutionStep> steps);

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
    void OnCopyAll();

    // The shown step as plain text, as StepText (steptext.h) writes it; what Ctrl+C copies.
    QString StepText() const;
    // Every step as plain text after a line that says what the marks mean (AllStepsText,
    // steptext.h); what Ctrl+Shift+C copies.
    QString AllStepsText() const;

protected:
    void accept() override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The keys of the window, wherever the focus is in it; true when the key was used.
    bool OnKey(const QKeyEvent& key);
    void PlaceWindow();
    void UpdateControls();
    const SolutionStep& Shown() const { return m_steps[static_cast<size_t>(m_index)]; }

    std::vector<SolutionStep> m_steps;
    int m_index = 0;

    CStepSummary* m_summary;
    CStepTableau* m_tableau;
    QLabel* m_stepLabel;
    QPushButton* m_first;
    QPushButton* m_previous;
    QPushButton* m_next;
    QPushButton* m_last;
};
