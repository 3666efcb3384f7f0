#include "practicesession.h"

#include "steptext.h"

#include <algorithm>
#include <cassert>
#include <utility>

// What the checker accepts is exactly what the solver's own method takes, one answer per question:
// - potentials: with u1 = 0 fixed, as the method fixes it, the basic cells determine every other
//   potential, so each head has one right value;
// - evaluations and theta and the new total: one number each;
// - the entering cell: among free cells with the same largest positive evaluation, only the first
//   in row-major order (lowest customer, then lowest producer), the one the method takes;
// - the cycle: its cells in the order of the method's list, which leaves the entering cell along
//   its customer (row) and then turns at a producer, a customer, and so on; the other direction
//   round the same cycle is not accepted;
// - the leaving cell: among the minus cells holding theta, only the last in that order.

namespace {

std::string PotentialName(bool row, int index) {
    std::string name = row ? "u" : "v";
    name += std::to_string(index + 1);
    return name;
}

std::string Number(int value) {
    return std::to_string(value);
}

// "customer C2" or "producer P3": the line of [row][col] along which a cycle cell is sought.
std::string LineName(bool customer, int row, int col) {
    return customer ? "customer C" + Number(row + 1) : "producer P" + Number(col + 1);
}

std::string SignText(bool minus) {
    return minus ? "−" : "+";
}

} // namespace

PracticeForm PracticeAnswerForm(PracticeKind kind) {
    switch (kind) {
    case PracticeKind::EnteringCell:
    case PracticeKind::LeavingCell:
        return PracticeForm::Cell;
    case PracticeKind::CycleCell:
        return PracticeForm::CycleCell;
    case PracticeKind::Potential:
    case PracticeKind::Evaluation:
    case PracticeKind::Theta:
    case PracticeKind::NewTotal:
        break;
    }
    return PracticeForm::Number;
}

std::string PracticeKindName(PracticeKind kind) {
    switch (kind) {
    case PracticeKind::Potential:
        return "Potentials";
    case PracticeKind::Evaluation:
        return "Evaluations";
    case PracticeKind::EnteringCell:
        return "Entering cell";
    case PracticeKind::CycleCell:
        return "Cycle cells";
    case PracticeKind::Theta:
        return "θ";
    case PracticeKind::LeavingCell:
        return "Leaving cell";
    case PracticeKind::NewTotal:
        break;
    }
    return "New total";
}

PracticeSession PracticeSession::OneStep(const std::vector<SolutionStep>& steps, int step) {
    assert(step >= 0 && step < static_cast<int>(steps.size()));
    return PracticeSession({steps[static_cast<size_t>(step)]}, step);
}

PracticeSession PracticeSession::WholeSolve(const std::vector<SolutionStep>& steps) {
    return PracticeSession(steps, 0);
}

PracticeSession::PracticeSession(std::vector<SolutionStep> steps, int firstIndex)
    : m_steps(std::move(steps)), m_firstIndex(firstIndex), m_stepIndex(firstIndex) {
    assert(!m_steps.empty());
    if (m_steps.empty()) {
        m_finished = true;
        return;
    }
    BeginStep();
    Settle();
}

const PracticeQuestion& PracticeSession::Question() const {
    assert(!m_finished);
    return m_items[std::min(m_current, m_items.size() - 1)].question;
}

const SolutionStep& PracticeSession::Step() const {
    return m_steps[static_cast<size_t>(m_stepIndex - m_firstIndex)];
}

// The questions of the current step, in the order the method finds the answers.
void PracticeSession::BeginStep() {
    const SolutionStep& s = Step();
    const int n = s.n;
    m_items.clear();
    m_current = 0;
    m_wrongTry = false;
    m_shown = {};

    auto add = [&](PracticeKind kind, int expected, std::string prompt) -> PracticeQuestion& {
        Item& item = m_items.emplace_back();
        item.question.kind = kind;
        item.question.step = m_stepIndex;
        item.question.prompt = std::move(prompt);
        item.expected = expected;
        return item.question;
    };

    PotentialLink order[MAX_BASIC];
    const int links = OrderPotentials(n, s.basic, order);
    if (links > 0) {
        m_shown.u[order[0].row] = true;
    }
    for (int k = 0; k < links; ++k) {
        const PotentialLink& link = order[k];
        const int index = link.fixesRow ? link.row : link.col;
        const int value = link.fixesRow ? s.potentials.u[link.row] : s.potentials.v[link.col];
        const std::string name = PotentialName(link.fixesRow, index);
        std::string prompt;
        if (k == 0) {
            prompt = "The method fixes " + PotentialName(true, link.row) + " = 0 for customer C" +
                     Number(link.row + 1) + ". ";
        }
        prompt += "Type " + name + ", the potential of " +
                  (link.fixesRow ? "customer C" : "producer P") + Number(index + 1) +
                  ", in its head.";
        PracticeQuestion& q = add(PracticeKind::Potential, value, std::move(prompt));
        q.rowPotential = link.fixesRow;
        q.index = index;
        m_items.back().link = link;
    }

    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            if (s.basic[i][j] == 0) {
                PracticeQuestion& q = add(PracticeKind::Evaluation, s.potentials.evaluation[i][j],
                                          "Type the evaluation of free cell " + CellName(i, j) +
                                              " in the cell: " + PotentialName(true, i) + " + " +
                                              PotentialName(false, j) + " − its price.");
                q.row = i;
                q.col = j;
            }
        }
    }

    add(PracticeKind::EnteringCell, 0,
        "Choose the entering cell, the free cell with the largest positive evaluation, or say "
        "that no cell enters.");
    if (!s.hasShift) {
        return;
    }
    const int length = static_cast<int>(s.cycle.size());
    for (int k = 1; k < length; ++k) {
        const CycleEntry& previous = s.cycle[static_cast<size_t>(k - 1)];
        const bool customer = k % 2 == 1;
        PracticeQuestion& q =
            add(PracticeKind::CycleCell, 0,
                "Choose the next cell of the cycle after " + CellName(previous.row, previous.col) +
                    ", at " + LineName(customer, previous.row, previous.col) + ", with its sign.");
        q.row = previous.row;
        q.col = previous.col;
        q.position = k;
        q.turnsAtCustomer = customer;
    }
    add(PracticeKind::Theta, s.theta, "Type θ, the amount moved around the cycle.");
    add(PracticeKind::LeavingCell, 0, "Choose the leaving cell.");
    add(PracticeKind::NewTotal, s.totalAfter,
        "Type the new total after the shift (it was " + Number(s.total) + ").");
}

// Skips the questions that are filled in, and goes on to the next step, or finishes, once the
// current step has no question left.
void PracticeSession::Settle() {
    for (;;) {
        while (m_current < m_items.size() && m_fillInEvaluations &&
               Current().question.kind == PracticeKind::Evaluation) {
            Reveal(Current().question);
            ++m_current;
        }
        if (m_current < m_items.size()) {
            return;
        }
        if (m_stepIndex - m_firstIndex + 1 >= static_cast<int>(m_steps.size())) {
            m_finished = true;
            return;
        }
        ++m_stepIndex;
        BeginStep();
    }
}

void PracticeSession::Reveal(const PracticeQuestion& q) {
    switch (q.kind) {
    case PracticeKind::Potential:
        (q.rowPotential ? m_shown.u : m_shown.v)[q.index] = true;
        break;
    case PracticeKind::Evaluation:
        m_shown.evaluation[q.row][q.col] = true;
        break;
    case PracticeKind::EnteringCell:
        m_shown.entering = true;
        m_shown.cycleCells = Step().hasShift ? 1 : 0;
        break;
    case PracticeKind::CycleCell:
        m_shown.cycleCells = q.position + 1;
        break;
    case PracticeKind::Theta:
        m_shown.theta = true;
        break;
    case PracticeKind::LeavingCell:
        m_shown.leaving = true;
        break;
    case PracticeKind::NewTotal:
        m_shown.totalAfter = true;
        break;
    }
}

void PracticeSession::SetFillInEvaluations(bool on) {
    m_fillInEvaluations = on;
    if (!m_finished) {
        Settle();
    }
}

PracticeVerdict PracticeSession::Accept(PracticeOutcome outcome) {
    const Item& item = Current();
    PracticeTallyLine& line = m_tally[static_cast<size_t>(item.question.kind)];
    ++line.asked;
    if (outcome == PracticeOutcome::Shown) {
        ++line.shown;
    } else if (!m_wrongTry) {
        ++line.rightFirstTry;
    }
    PracticeVerdict verdict{outcome, AnswerText(item)};
    if (outcome == PracticeOutcome::Right) {
        verdict.text = "Right: " + verdict.text;
    }
    Reveal(item.question);
    ++m_current;
    m_wrongTry = false;
    Settle();
    return verdict;
}

PracticeVerdict PracticeSession::Reject(std::string hint) {
    m_wrongTry = true;
    return {PracticeOutcome::Wrong, std::move(hint)};
}

// A call that does not answer the current question: what it wants instead.
PracticeVerdict PracticeSession::NotAsked(PracticeForm form) const {
    if (m_finished) {
        return {PracticeOutcome::NotAsked, "The practice is finished."};
    }
    const PracticeForm wanted = PracticeAnswerForm(Current().question.kind);
    if (wanted == form) {
        return {PracticeOutcome::NotAsked, "Choose a cell of the tableau."};
    }
    switch (wanted) {
    case PracticeForm::Number:
        return {PracticeOutcome::NotAsked, "This question asks for a number."};
    case PracticeForm::Cell:
        return {PracticeOutcome::NotAsked, "This question asks for a cell."};
    case PracticeForm::CycleCell:
        break;
    }
    return {PracticeOutcome::NotAsked, "This question asks for a cell of the cycle and its sign."};
}

bool PracticeSession::Asks(PracticeForm form) const {
    return !m_finished && PracticeAnswerForm(Current().question.kind) == form;
}

bool PracticeSession::InTableau(int row, int col) const {
    const int n = Step().n;
    return row >= 0 && row < n && col >= 0 && col < n;
}

PracticeVerdict PracticeSession::SubmitNumber(int value) {
    if (!Asks(PracticeForm::Number)) {
        return NotAsked(PracticeForm::Number);
    }
    const Item& item = Current();
    if (value == item.expected) {
        return Accept(PracticeOutcome::Right);
    }
    switch (item.question.kind) {
    case PracticeKind::Potential:
        return Reject(PotentialHint(item, value));
    case PracticeKind::Evaluation:
        return Reject(EvaluationHint(item, value));
    case PracticeKind::Theta:
        return Reject(ThetaHint(value));
    default:
        break;
    }
    return Reject(TotalHint(value));
}

PracticeVerdict PracticeSession::SubmitCell(int row, int col) {
    if (!Asks(PracticeForm::Cell) || !InTableau(row, col)) {
        return NotAsked(PracticeForm::Cell);
    }
    const SolutionStep& s = Step();
    if (Current().question.kind == PracticeKind::EnteringCell) {
        if (s.hasShift && row == s.enterRow && col == s.enterCol) {
            return Accept(PracticeOutcome::Right);
        }
        return Reject(EnteringHint(row, col));
    }
    if (row == s.leaveRow && col == s.leaveCol) {
        return Accept(PracticeOutcome::Right);
    }
    return Reject(LeavingHint(row, col));
}

PracticeVerdict PracticeSession::SubmitNoCell() {
    if (m_finished || Current().question.kind != PracticeKind::EnteringCell) {
        return NotAsked(PracticeForm::Cell);
    }
    const SolutionStep& s = Step();
    if (!s.hasShift) {
        return Accept(PracticeOutcome::Right);
    }
    return Reject("The largest evaluation of a free cell is " + Number(s.enterEvaluation) +
                  ", which is positive, so the pairing is not optimal yet: a cell enters");
}

PracticeVerdict PracticeSession::SubmitCycleCell(int row, int col, bool minus) {
    if (!Asks(PracticeForm::CycleCell) || !InTableau(row, col)) {
        return NotAsked(PracticeForm::CycleCell);
    }
    const Item& item = Current();
    const CycleEntry& expected = Step().cycle[static_cast<size_t>(item.question.position)];
    if (row == expected.row && col == expected.col && minus == (expected.minus == 1)) {
        return Accept(PracticeOutcome::Right);
    }
    return Reject(CycleHint(item, row, col, minus));
}

PracticeVerdict PracticeSession::ShowMe() {
    if (m_finished) {
        return NotAsked(PracticeForm::Number);
    }
    return Accept(PracticeOutcome::Shown);
}

// The answer of a question with the numbers that give it.
std::string PracticeSession::AnswerText(const Item& item) const {
    const SolutionStep& s = Step();
    const PracticeQuestion& q = item.question;
    const Potentials& p = s.potentials;
    switch (q.kind) {
    case PracticeKind::Potential: {
        const PotentialLink& l = item.link;
        return PotentialName(q.rowPotential, q.index) + " = " + Number(item.expected) + ": " +
               PotentialName(true, l.row) + " + " + PotentialName(false, l.col) + " = " +
               Number(p.u[l.row]) + " + " + Number(p.v[l.col]) + " = " +
               Number(s.price[l.row][l.col]) + ", the price of basic cell " +
               CellName(l.row, l.col);
    }
    case PracticeKind::Evaluation:
        return "the evaluation of " + CellName(q.row, q.col) + " is " + PotentialName(true, q.row) +
               " + " + PotentialName(false, q.col) + " − " + Number(s.price[q.row][q.col]) + " = " +
               Number(p.u[q.row]) + " + " + Number(p.v[q.col]) + " − " +
               Number(s.price[q.row][q.col]) + " = " + Number(item.expected);
    case PracticeKind::EnteringCell:
        if (!s.hasShift) {
            return DescribeStep(s);
        }
        return CellName(s.enterRow, s.enterCol) + " enters, with the largest positive evaluation " +
               Number(s.enterEvaluation);
    case PracticeKind::CycleCell: {
        const CycleEntry& e = s.cycle[static_cast<size_t>(q.position)];
        std::string text = CellName(e.row, e.col) + " " + SignText(e.minus == 1);
        if (q.position + 1 == static_cast<int>(s.cycle.size())) {
            text += "; the cycle closes at the entering cell " + CellName(s.enterRow, s.enterCol);
        }
        return text;
    }
    case PracticeKind::Theta:
        if (s.theta == 0) {
            return "θ = 0, since a minus cell holds 0. This is a degenerate step: the basis "
                   "changes, the total does not.";
        }
        return "θ = 1, the smallest allocation on the minus cells";
    case PracticeKind::LeavingCell:
        return CellName(s.leaveRow, s.leaveCol) + " leaves the basis" +
               (s.theta == 0 ? "; with θ = 0 no allocation changes" : "");
    case PracticeKind::NewTotal:
        if (s.theta == 0) {
            return "the total stays " + Number(s.totalAfter) +
                   ": a degenerate step, θ = 0, changes only the basis";
        }
        return "the new total is " + Number(s.total) + " − " + Number(s.theta) + " × " +
               Number(s.enterEvaluation) + " = " + Number(s.totalAfter);
    }
    return {};
}

// The potential asked for and the other potential of the basic cell that fixes it must add up to
// the cell's price; the other one is known by the time the method reaches this cell.
std::string PracticeSession::PotentialHint(const Item& item, int value) const {
    const SolutionStep& s = Step();
    const PotentialLink& l = item.link;
    const std::string rowPart = l.fixesRow ? Number(value) : Number(s.potentials.u[l.row]);
    const std::string columnPart = l.fixesRow ? Number(s.potentials.v[l.col]) : Number(value);
    return PotentialName(true, l.row) + " + " + PotentialName(false, l.col) +
           " must equal the price " + Number(s.price[l.row][l.col]) + " of basic cell " +
           CellName(l.row, l.col) + "; you have " + rowPart + " + " + columnPart;
}

std::string PracticeSession::EvaluationHint(const Item& item, int value) const {
    const SolutionStep& s = Step();
    const int i = item.question.row;
    const int j = item.question.col;
    return "The evaluation of free cell " + CellName(i, j) + " is " + PotentialName(true, i) +
           " + " + PotentialName(false, j) + " − its price " + Number(s.price[i][j]) + ", with " +
           PotentialName(true, i) + " = " + Number(s.potentials.u[i]) + " and " +
           PotentialName(false, j) + " = " + Number(s.potentials.v[j]) + "; you have " +
           Number(value);
}

std::string PracticeSession::EnteringHint(int row, int col) const {
    const SolutionStep& s = Step();
    const std::string cell = CellName(row, col);
    const bool basic = s.basic[row][col] != 0;
    const int evaluation = s.potentials.evaluation[row][col];
    if (!s.hasShift) {
        return (basic ? cell + " is a basic cell"
                      : cell + " has the evaluation " + Number(evaluation)) +
               ", and no free cell has a positive evaluation: no cell enters, the pairing is "
               "optimal";
    }
    const std::string best =
        "the free cell with the largest positive evaluation, " + Number(s.enterEvaluation);
    if (basic) {
        return cell + " is a basic cell; the entering cell is " + best;
    }
    if (evaluation < s.enterEvaluation) {
        return cell + " has the evaluation " + Number(evaluation) + "; the entering cell is " +
               best;
    }
    return cell + " has the largest evaluation " + Number(evaluation) + ", as " +
           CellName(s.enterRow, s.enterCol) +
           " has; among equal evaluations the method takes the cell of the lowest customer, then "
           "of the lowest producer: " +
           CellName(s.enterRow, s.enterCol);
}

std::string PracticeSession::CycleHint(const Item& item, int row, int col, bool minus) const {
    const SolutionStep& s = Step();
    const PracticeQuestion& q = item.question;
    const CycleEntry& expected = s.cycle[static_cast<size_t>(q.position)];
    const std::string cell = CellName(row, col);
    const std::string previous = CellName(q.row, q.col);
    const std::string line = LineName(q.turnsAtCustomer, q.row, q.col);
    if (row == expected.row && col == expected.col) {
        return cell + " is right, but its sign is " + SignText(expected.minus == 1) + ", not " +
               SignText(minus) +
               ": the signs alternate around the cycle from + at the entering cell " +
               CellName(s.enterRow, s.enterCol);
    }
    for (int k = 0; k < q.position; ++k) {
        const CycleEntry& e = s.cycle[static_cast<size_t>(k)];
        if (e.row == row && e.col == col) {
            return cell + " is in the cycle already; the next cell shares " + line + " with " +
                   previous;
        }
    }
    const bool onLine = q.turnsAtCustomer ? row == q.row : col == q.col;
    if (!onLine) {
        return "The next cell of the cycle shares " + line + " with " + previous + "; " + cell +
               " does not";
    }
    if (s.basic[row][col] == 0) {
        return cell +
               " is a free cell; apart from the entering cell the cycle runs through basic "
               "cells only, and the next one shares " +
               line + " with " + previous;
    }
    // A cycle has exactly two cells on each line it crosses: the previous cell and the expected
    // one. Any other basic cell of this line leads away from the cycle.
    return cell +
           " is basic but off the cycle: from it the basic cells never lead back to the "
           "entering cell " +
           CellName(s.enterRow, s.enterCol) + "; the cycle goes on at " +
           CellName(expected.row, expected.col);
}

std::string PracticeSession::ThetaHint(int value) const {
    const SolutionStep& s = Step();
    std::string text = "θ is the smallest allocation on the minus cells:";
    const char* separator = " ";
    for (const CycleEntry& e : s.cycle) {
        if (e.minus == 1) {
            text +=
                separator + CellName(e.row, e.col) + " holds " + Number(s.allocation[e.row][e.col]);
            separator = ", ";
        }
    }
    return text + "; you have " + Number(value);
}

std::string PracticeSession::LeavingHint(int row, int col) const {
    const SolutionStep& s = Step();
    const std::string cell = CellName(row, col);
    const std::string holdsTheta = "a minus cell that holds θ = " + Number(s.theta);
    const auto onCycle = std::find_if(s.cycle.begin(), s.cycle.end(), [&](const CycleEntry& e) {
        return e.row == row && e.col == col;
    });
    if (onCycle == s.cycle.end()) {
        return cell + " is not on the cycle; the leaving cell is " + holdsTheta;
    }
    if (onCycle->minus == 0) {
        return cell + " is a plus cell; the leaving cell is " + holdsTheta;
    }
    if (s.allocation[row][col] > s.theta) {
        return cell + " holds " + Number(s.allocation[row][col]) +
               ", more than θ = " + Number(s.theta) + "; the leaving cell is " + holdsTheta;
    }
    return cell + " holds θ = " + Number(s.theta) + ", as " + CellName(s.leaveRow, s.leaveCol) +
           " does; among such minus cells the method takes the last in the cycle's order from "
           "the entering cell: " +
           CellName(s.leaveRow, s.leaveCol);
}

std::string PracticeSession::TotalHint(int value) const {
    const SolutionStep& s = Step();
    if (s.theta == 0) {
        return "θ = 0: a degenerate step, where the basis changes and the total does not; you "
               "have " +
               Number(value);
    }
    return "The total falls by θ times the evaluation of the entering cell, " + Number(s.theta) +
           " × " + Number(s.enterEvaluation) + ", from " + Number(s.total) + "; you have " +
           Number(value);
}

std::string PracticeSession::TallyText() const {
    std::string text;
    for (int k = 0; k < PRACTICE_KIND_COUNT; ++k) {
        const PracticeTallyLine& line = m_tally[static_cast<size_t>(k)];
        if (line.asked == 0) {
            continue;
        }
        if (!text.empty()) {
            text += '\n';
        }
        text += PracticeKindName(static_cast<PracticeKind>(k)) + ": " + Number(line.rightFirstTry) +
                " of " + Number(line.asked) + " right at the first try";
        if (line.shown > 0) {
            text += ", " + Number(line.shown) + " shown";
        }
    }
    return text;
}
