#pragma once

#include "practicesession.h"

#include <QObject>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class CStepTableau;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The practice of the steps window: the question asked, the answer field, the verdict of the last
// answer and the commands of the practice ("Show me", "No cell enters", "Fill them in for me",
// "Stop practising"). It keeps the PracticeSession, which works on its own copy of the steps, and
// shows its step on the window's tableau with the answers not yet found hidden and the head or
// cell asked marked.
//
// Numbers are entered with Enter: a potential in its head and an evaluation in its cell, in a
// field that opens there on the tableau, and θ and the new total in the answer field below it.
// A cell is given by a click on it
// or, with the tableau focused, by moving the cell cursor with the arrow keys and pressing Enter;
// a cycle cell takes the sign of its place in the cycle, or the sign of the + or - key pressed on
// it.
class CPracticePanel : public QWidget {
public:
    CPracticePanel(CStepTableau* tableau, QWidget* parent);

    // Starts practising step `step` alone, or the whole solve from the start with wholeSolve.
    void Start(const std::vector<SolutionStep>& steps, int step, bool wholeSolve);
    // Stops the practice and draws the tableau whole again; onStopped is called.
    void Stop();
    bool IsPractising() const { return m_session.has_value(); }
    const PracticeSession* Session() const { return m_session ? &*m_session : nullptr; }

    // Called after every answer with the index of the step asked, and once the practice stops.
    void SetOnStepChanged(std::function<void(int)> onStepChanged) {
        m_onStepChanged = std::move(onStepChanged);
    }
    void SetOnStopped(std::function<void()> onStopped) { m_onStopped = std::move(onStopped); }

    QString PromptText() const;
    QString VerdictText() const;

    // The answers, as the widgets give them.
    void AnswerNumberText(const QString& text);
    void AnswerCell(int row, int col);
    void AnswerCycleCell(int row, int col, bool minus);
    void AnswerNoCell();
    void AnswerShowMe();
    // Says in the verdict line how the practice ends ("Stop practising").
    void SayHowToStop();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show(const PracticeVerdict& verdict);
    void Update();
    void MoveCursor(int byCustomer, int byProducer);
    // The field the number asked is typed in: the field on the tableau for a potential or an
    // evaluation, else the answer field.
    QLineEdit* NumberField() const;
    // Puts the field on the tableau over the potential or cell asked, or hides it.
    void PlaceInPlaceField();

    CStepTableau* m_tableau;
    std::optional<PracticeSession> m_session;
    int m_cursorRow = 0;  // the cell cursor: customer
    int m_cursorCol = 0;  // and producer
    int m_shownStep = -1; // the index of the step on the tableau

    QLabel* m_prompt;
    QLineEdit* m_answer;
    QLineEdit* m_inPlace; // on the tableau's viewport, over the head or cell asked
    QLabel* m_verdict;
    QPushButton* m_showMe;
    QPushButton* m_noCell;
    QCheckBox* m_fillIn;
    QPushButton* m_stop;
    std::function<void(int)> m_onStepChanged;
    std::function<void()> m_onStopped;
};
