#pragma once

#include "reduction.h"
#include "steprecorder.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class CPracticePanel;
class CStepSummary;
class CStepTableau;
class QAction;
class QKeySequence;
class QLabel;
class QPushButton;

// The modeless window "Solution steps": the steps of the last solve, one at a time.
// It shows the tableau of the step (CStepTableau), the total, the line that says what happens
// (at step 0 after a sentence on the staircase start), a one-line legend, "Step k of K" and the
// buttons First, Previous, Next and Last.
//
// Keys, wherever the focus is in the window (each an action of the window): Left, Up and Page Up
// go to the previous step, Right, Down and Page Down to the next, Home to the first and End to
// the last; Ctrl+C copies the shown step as plain text and Ctrl+Shift+C all the steps, as the
// window's context menu does too. Ctrl+plus and Ctrl+minus zoom the tableau in and out, Ctrl+0
// fits it to the window again (it fits by default, growing with the window). The main window's
// keys for New, Open, Save, Save As, Print and the help page (F1) work here as there. Enter does
// nothing. Escape and the close box close the window, which then deletes itself; while practising,
// Escape only says how the practice ends.
//
// A window of its own, owned by its parent (the main window): it stays above it and goes with it.
// It opens beside the parent, sized to its tableau and to the longest line of text as far as the
// screen allows; a larger tableau scrolls under its heads. The window is never so short that the
// text above the tableau is cut: it keeps room for that text at its width, with a few rows of
// the tableau, the legend and the buttons, and on a screen too small for that beside the main
// window it may cover it.
class CSolutionStepsDlg : public QDialog {
public:
    // Makes the window, hidden, beside parent, showing the first of steps (at least one, as
    // RecordStepsKeepingTableau gives them). It deletes itself when closed.
    CSolutionStepsDlg(std::vector<SolutionStep> steps, QWidget* parent);

    // New steps, at least one; the first is shown at once.
    void SetSteps(std::vector<SolutionStep> steps);

    // The problem whose reduction the steps solve, for a problem that is not plain: step 0 says
    // what the reduction did (DescribeReduction), the tableau names the dummies and shows "M",
    // the last step gives the result in the problem's own terms (DescribeResult). The copy of
    // all steps says the same (AllStepsTextOfKind).
    void SetReduction(const Reduction& reduction);
    // Another pairing reaches the same total: the last step says so in text (as
    // DescribeOtherPairing writes it), and the button "Show another optimal pairing" (Alt+O),
    // shown from now on, calls onShow, which draws it in the main window.
    void SetOtherPairing(const QString& text, const std::function<void()>& onShow);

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
    // Practice (CPracticePanel): the shown step alone, or the whole solve from step 0. While it
    // runs the window's step keys and buttons rest; "Stop practising" ends it.
    void OnPractiseStep();
    void OnPractiseFromStart();
    CPracticePanel* GetPracticePanel() const { return m_practice; }

    // The shown step as plain text, as StepText (steptext.h) writes it; what Ctrl+C copies.
    QString StepText() const;
    // Every step as plain text after a line that says what the marks mean (AllStepsText,
    // steptext.h); what Ctrl+Shift+C copies.
    QString AllStepsText() const;

    // The least height at which the window shows its text whole at the width: the text, a few
    // rows of the tableau, the legend and the buttons.
    int MinimumHeightFor(int width) const;

protected:
    void accept() override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // An action of the whole window, for the keys; in the context menu when shown is true.
    QAction* AddAction(const QString& text, const QList<QKeySequence>& keys,
                       const std::function<void()>& onTrigger, bool shown = false);
    // The main window's keys for its file commands and its help page, sent to the main window.
    void AddMainWindowKeys();
    void PlaceWindow();
    void UpdateControls();
    void SetPractising(bool on);
    const SolutionStep& Shown() const { return m_steps[static_cast<size_t>(m_index)]; }

    std::vector<SolutionStep> m_steps;
    int m_index = 0;
    std::optional<Reduction> m_reduction; // set for a problem that is not plain
    QString m_otherText;                  // other pairings of the same total, when there are
    std::function<void()> m_onShowOther;
    QPushButton* m_other;

    CStepSummary* m_summary;
    CStepTableau* m_tableau;
    QLabel* m_legend;
    QWidget* m_bar;
    QLabel* m_stepLabel;
    QPushButton* m_first;
    QPushButton* m_previous;
    QPushButton* m_next;
    QPushButton* m_last;
    CPracticePanel* m_practice;
    QPushButton* m_practiseStep;
    QPushButton* m_practiseAll;
    QList<QAction*> m_stepActions; // the step keys, resting while practising
};
