#pragma once

// Practising the method of potentials: the student does a recorded step, or a whole solve from the
// staircase start, and every answer is checked at once.
//
// A session asks, for each step, in the order the method takes it:
//   1. the potentials, one head at a time in the order the method resolves them (u1 = 0 is fixed,
//      as the method fixes it, and is never asked);
//   2. the evaluation of every free cell, in row-major order (customer, then producer), unless
//      SetFillInEvaluations(true) fills them in;
//   3. the entering cell, or that no cell enters (the last step, where the pairing is optimal);
//   4. the cycle after the entering cell, one cell with its sign at a time;
//   5. theta, then the leaving cell;
//   6. the new total.
// The last step ends after question 3, and so does the session. A right answer moves on; a wrong
// one gets a hint that names the cells and numbers involved and keeps the question; ShowMe()
// reveals the answer and moves on. The session works on its own copy of the steps and never
// reads or writes PriceMatrix or AssignmentTableau.
//
// Usage (a window keeps one session while the practice runs):
//     PracticeSession session = PracticeSession::WholeSolve(RecordStepsKeepingTableau(n));
//     // or PracticeSession::OneStep(steps, k) to practise step k alone
//     while (!session.Finished()) {
//         const PracticeQuestion& q = session.Question();
//         // paint session.Step(), hiding what session.Shown() does not show; show q.prompt
//         PracticeVerdict verdict;
//         if (PracticeAnswerForm(q.kind) == PracticeForm::Number) {
//             verdict = session.SubmitNumber(typed);
//         } else if (PracticeAnswerForm(q.kind) == PracticeForm::Cell) {
//             verdict = session.SubmitCell(row, col); // or SubmitNoCell() for "none enters"
//         } else {
//             verdict = session.SubmitCycleCell(row, col, minus);
//         }
//         // or verdict = session.ShowMe();
//         // show verdict.text: the hint when verdict.outcome is PracticeOutcome::Wrong
//     }
//     // show session.TallyText()
//
// Cells are [row][col] as in the solver, 0-based: row i is customer C(i + 1), col j producer
// P(j + 1). Every text is UTF-8 and names cells "C2/P3".

#include "steprecorder.h"

#include <array>
#include <string>
#include <vector>

// The kinds of answers, in the order a step asks them.
enum class PracticeKind {
    Potential,
    Evaluation,
    EnteringCell,
    CycleCell,
    Theta,
    LeavingCell,
    NewTotal
};

inline constexpr int PRACTICE_KIND_COUNT = 7;

// The form of an answer, and the call that gives it: SubmitNumber for a number, SubmitCell (or
// SubmitNoCell, only for the entering cell) for a cell, SubmitCycleCell for a cell with its sign.
enum class PracticeForm { Number, Cell, CycleCell };

PracticeForm PracticeAnswerForm(PracticeKind kind);

// "Potentials", "Evaluations", "Entering cell", "Cycle cells", "θ", "Leaving cell", "New total".
std::string PracticeKindName(PracticeKind kind);

// The question being asked. Only the fields its kind names are set; the others are 0.
struct PracticeQuestion {
    PracticeKind kind = PracticeKind::Potential;
    int step = 0; // index of the step in the recorded solve (0 is the staircase start)

    // Potential: the head asked for, u of customer index when rowPotential, else v of producer
    // index.
    bool rowPotential = false;
    int index = 0;

    // Evaluation: the free cell asked for. CycleCell: the cycle cell before the one asked for.
    int row = 0;
    int col = 0;

    // CycleCell: the place asked for in the cycle, 1 .. length - 1 (place 0, the entering cell,
    // is known once the entering cell is). Even places are plus cells, odd places minus cells.
    int position = 0;
    // CycleCell: true when the cell asked for shares the customer (row) with [row][col], false
    // when it shares the producer (col). The cycle leaves the entering cell along its customer.
    bool turnsAtCustomer = false;

    std::string prompt; // one sentence that asks the question
};

enum class PracticeOutcome {
    Right,   // the answer was right; the session moved on
    Wrong,   // the answer was wrong; text is the hint and the question stays
    Shown,   // ShowMe revealed the answer; the session moved on
    NotAsked // the call does not answer the current question (wrong form, or finished); nothing
             // changed and nothing was counted
};

struct PracticeVerdict {
    PracticeOutcome outcome = PracticeOutcome::NotAsked;
    // Right and Shown: the answer, such as "v2 = 5", with what it means where that matters (a
    // degenerate step, the optimum). Wrong: the hint. NotAsked: what the question wants.
    std::string text;
};

// Which values of Step() the student has found, been shown or been given so far. A window paints
// these and hides the rest.
struct PracticeShown {
    bool u[MAX_SIZE];                    // u of customer i
    bool v[MAX_SIZE];                    // v of producer j
    bool evaluation[MAX_SIZE][MAX_SIZE]; // set only for free cells
    bool entering;                       // the entering cell (or that none enters)
    int cycleCells;                      // how many cycle cells, from place 0 on, with signs
    bool theta;
    bool leaving;
    bool totalAfter;
};

// Per kind of answer: the questions done (answered right or shown; evaluations filled in are not
// counted), how many of them were right at the first try, and how many were shown.
struct PracticeTallyLine {
    int asked = 0;
    int rightFirstTry = 0;
    int shown = 0;
};

using PracticeTally = std::array<PracticeTallyLine, PRACTICE_KIND_COUNT>;

class PracticeSession {
public:
    // Practises step `step` of a recorded solve alone. Precondition: 0 <= step < steps.size().
    static PracticeSession OneStep(const std::vector<SolutionStep>& steps, int step);
    // Practises a recorded solve from the staircase start to the optimum, step after step.
    static PracticeSession WholeSolve(const std::vector<SolutionStep>& steps);

    // True once the last question of the last step practised is done.
    bool Finished() const { return m_finished; }
    // The current question. Valid while !Finished().
    const PracticeQuestion& Question() const;
    // The step being practised: the one of Question(), or the last one once finished.
    const SolutionStep& Step() const;
    int StepIndex() const { return m_stepIndex; }
    // What of Step() may be shown.
    const PracticeShown& Shown() const { return m_shown; }

    // Answers the current question. A wrong answer is counted against the first try once.
    PracticeVerdict SubmitNumber(int value);
    PracticeVerdict SubmitCell(int row, int col);
    PracticeVerdict SubmitNoCell(); // "no cell enters: the pairing is optimal"
    PracticeVerdict SubmitCycleCell(int row, int col, bool minus);
    // Reveals the answer of the current question and moves on.
    PracticeVerdict ShowMe();

    // While on, the evaluations are filled in instead of asked, from the current question on.
    void SetFillInEvaluations(bool on);
    bool FillInEvaluations() const { return m_fillInEvaluations; }

    const PracticeTally& Tally() const { return m_tally; }
    // One line per kind that was asked, such as "Potentials: 4 of 5 right at the first try".
    std::string TallyText() const;

private:
    // A question with what checks it: the number expected, and for a potential the basic cell
    // that fixes it.
    struct Item {
        PracticeQuestion question;
        int expected = 0;
        PotentialLink link{};
    };

    PracticeSession(std::vector<SolutionStep> steps, int firstIndex);

    void BeginStep();
    void Settle();
    void Reveal(const PracticeQuestion& q);
    PracticeVerdict Accept(PracticeOutcome outcome);
    PracticeVerdict Reject(std::string hint);
    PracticeVerdict NotAsked(PracticeForm form) const;
    bool Asks(PracticeForm form) const;
    bool InTableau(int row, int col) const;
    const Item& Current() const { return m_items[m_current]; }

    std::string AnswerText(const Item& item) const;
    std::string PotentialHint(const Item& item, int value) const;
    std::string EvaluationHint(const Item& item, int value) const;
    std::string EnteringHint(int row, int col) const;
    std::string CycleHint(const Item& item, int row, int col, bool minus) const;
    std::string ThetaHint(int value) const;
    std::string LeavingHint(int row, int col) const;
    std::string TotalHint(int value) const;

    std::vector<SolutionStep> m_steps; // the steps practised, a copy
    int m_firstIndex;                  // index in the recorded solve of m_steps[0]
    int m_stepIndex;                   // index in the recorded solve of the current step
    std::vector<Item> m_items;         // the questions of the current step
    size_t m_current = 0;
    bool m_wrongTry = false; // the current question has had a wrong answer
    bool m_finished = false;
    bool m_fillInEvaluations = false;
    PracticeShown m_shown{};
    PracticeTally m_tally{};
};
