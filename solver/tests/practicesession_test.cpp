// The practice checker: the order of its questions, what it accepts and rejects with which hint,
// Show me, filling in the evaluations and the tally, on the worked example and on random 5 x 5
// problems.

#include "practicesession.h"
#include "steprecorder.h"
#include "steptext.h"
#include "testsupport.h"
#include "workedexample.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// The basic cell a wrong potential's hint names: "... the price 8 of basic cell C3/P2 ...".
struct BasicCellHint {
    int price = 0;
    int customer = 0; // 1-based, as the hint writes it
    int producer = 0;
};

std::optional<BasicCellHint> BasicCellHintIn(const std::string& text) {
    for (size_t at = text.find("price "); at != std::string::npos;
         at = text.find("price ", at + 1)) {
        BasicCellHint hint;
        if (std::sscanf(text.c_str() + at, "price %d of basic cell C%d/P%d", &hint.price,
                        &hint.customer, &hint.producer) == 3) {
            return hint;
        }
    }
    return std::nullopt;
}

std::vector<SolutionStep> WorkedExampleSteps() {
    SetWorkedExamplePrices();
    return RecordStepsKeepingTableau(WORKED_EXAMPLE_SIZE);
}

// Answers the current question right, from the recorded step alone.
PracticeVerdict AnswerRight(PracticeSession& session) {
    const PracticeQuestion& q = session.Question();
    const SolutionStep& s = session.Step();
    switch (q.kind) {
    case PracticeKind::Potential:
        return session.SubmitNumber(q.rowPotential ? s.potentials.u[q.index]
                                                   : s.potentials.v[q.index]);
    case PracticeKind::Evaluation:
        return session.SubmitNumber(s.potentials.evaluation[q.row][q.col]);
    case PracticeKind::EnteringCell:
        return s.hasShift ? session.SubmitCell(s.enterRow, s.enterCol) : session.SubmitNoCell();
    case PracticeKind::CycleCell: {
        const CycleEntry& e = s.cycle[static_cast<size_t>(q.position)];
        return session.SubmitCycleCell(e.row, e.col, e.minus == 1);
    }
    case PracticeKind::Theta:
        return session.SubmitNumber(s.theta);
    case PracticeKind::LeavingCell:
        return session.SubmitCell(s.leaveRow, s.leaveCol);
    case PracticeKind::NewTotal:
        break;
    }
    return session.SubmitNumber(s.totalAfter);
}

// A question as a short name: "v2", "C1/P3", "enter", "cycle 2", "theta", "leave", "total".
std::string QuestionName(const PracticeQuestion& q) {
    switch (q.kind) {
    case PracticeKind::Potential:
        return (q.rowPotential ? "u" : "v") + std::to_string(q.index + 1);
    case PracticeKind::Evaluation:
        return CellName(q.row, q.col);
    case PracticeKind::EnteringCell:
        return "enter";
    case PracticeKind::CycleCell:
        return "cycle " + std::to_string(q.position);
    case PracticeKind::Theta:
        return "theta";
    case PracticeKind::LeavingCell:
        return "leave";
    case PracticeKind::NewTotal:
        break;
    }
    return "total";
}

// The questions of one step of the worked example, answering each right.
std::vector<std::string> QuestionsOfStep(int step) {
    PracticeSession session = PracticeSession::OneStep(WorkedExampleSteps(), step);
    std::vector<std::string> names;
    while (!session.Finished()) {
        EXPECT_EQ(session.Question().step, step);
        names.push_back(QuestionName(session.Question()));
        EXPECT_EQ(AnswerRight(session).outcome, PracticeOutcome::Right);
    }
    return names;
}

TEST(PracticeSession, AsksInTheOrderOfTheMethod) {
    // One pass: [0][0] anchors v1, then [1][0] u2, [1][1] v2, [2][1] u3, [2][2] v3.
    EXPECT_EQ(QuestionsOfStep(0),
              (std::vector<std::string>{"v1", "u2", "v2", "u3", "v3", "C1/P2", "C1/P3", "C2/P3",
                                        "C3/P1", "enter", "cycle 1", "cycle 2", "cycle 3", "theta",
                                        "leave", "total"}));
    // Two passes: [1][1] and [1][2] wait for v2, which row 3 gives in the first pass.
    EXPECT_EQ(QuestionsOfStep(2),
              (std::vector<std::string>{"v1", "u3", "v2", "u2", "v3", "C1/P2", "C1/P3", "C2/P1",
                                        "C3/P3", "enter", "cycle 1", "cycle 2", "cycle 3", "theta",
                                        "leave", "total"}));
    // At the optimum the step ends with the entering cell: none enters.
    EXPECT_EQ(QuestionsOfStep(3), (std::vector<std::string>{"v1", "v2", "u2", "v3", "u3", "C1/P3",
                                                            "C2/P1", "C3/P2", "C3/P3", "enter"}));
}

TEST(PracticeSession, OneCustomerHasOnePotentialToFindAndNoShift) {
    SetPrices(1, {7});
    PracticeSession session = PracticeSession::WholeSolve(RecordStepsKeepingTableau(1));
    EXPECT_EQ(QuestionName(session.Question()), "v1");
    EXPECT_EQ(session.SubmitNumber(7).outcome, PracticeOutcome::Right);
    EXPECT_EQ(QuestionName(session.Question()), "enter");
    EXPECT_EQ(session.SubmitCell(0, 0).text,
              "C1/P1 is a basic cell, and no free cell has a positive evaluation: no cell enters, "
              "the pairing is optimal");
    EXPECT_EQ(session.SubmitNoCell().outcome, PracticeOutcome::Right);
    EXPECT_TRUE(session.Finished());
}

TEST(PracticeSession, PromptsSayWhatIsFixedAndWhereTheCycleTurns) {
    PracticeSession session = PracticeSession::OneStep(WorkedExampleSteps(), 0);
    EXPECT_EQ(session.Question().prompt, "The method fixes u1 = 0 for customer C1. Type v1, the "
                                         "potential of producer P1, in its head.");
    EXPECT_TRUE(session.Shown().u[0]);
    EXPECT_FALSE(session.Shown().v[0]);
    while (session.Question().kind != PracticeKind::CycleCell) {
        AnswerRight(session);
    }
    // The cycle leaves the entering cell C2/P3 along its customer, then turns at a producer.
    EXPECT_TRUE(session.Question().turnsAtCustomer);
    EXPECT_EQ(session.Question().prompt,
              "Choose the next cell of the cycle after C2/P3, at customer C2, with its sign.");
    AnswerRight(session);
    EXPECT_FALSE(session.Question().turnsAtCustomer);
    EXPECT_EQ(session.Question().prompt,
              "Choose the next cell of the cycle after C2/P2, at producer P2, with its sign.");
}

// A wrong answer to one question of the worked example and the hint it must get.
struct WrongCase {
    const char* name;
    int step;
    const char* question; // as QuestionName writes it
    PracticeForm form;
    int number; // Number; for a cell, the row
    int col;
    bool minus;
    bool noCell; // SubmitNoCell instead of a cell
    const char* hint;
};

void PrintTo(const WrongCase& c, std::ostream* out) {
    *out << c.name;
}

class WorkedExampleWrongAnswer : public testing::TestWithParam<WrongCase> {};

TEST_P(WorkedExampleWrongAnswer, IsRejectedWithAHintAndCountedOnce) {
    const WrongCase& c = GetParam();
    PracticeSession session = PracticeSession::OneStep(WorkedExampleSteps(), c.step);
    while (QuestionName(session.Question()) != c.question) {
        ASSERT_EQ(AnswerRight(session).outcome, PracticeOutcome::Right);
        ASSERT_FALSE(session.Finished());
    }
    const PracticeKind kind = session.Question().kind;
    auto submit = [&] {
        if (c.noCell) {
            return session.SubmitNoCell();
        }
        switch (c.form) {
        case PracticeForm::Number:
            return session.SubmitNumber(c.number);
        case PracticeForm::Cell:
            return session.SubmitCell(c.number, c.col);
        case PracticeForm::CycleCell:
            break;
        }
        return session.SubmitCycleCell(c.number, c.col, c.minus);
    };
    const PracticeVerdict verdict = submit();
    EXPECT_EQ(verdict.outcome, PracticeOutcome::Wrong);
    EXPECT_EQ(verdict.text, c.hint);
    EXPECT_EQ(QuestionName(session.Question()), c.question) << "a wrong answer keeps the question";

    // A second wrong try and then the right answer: done, but not right at the first try.
    EXPECT_EQ(submit().outcome, PracticeOutcome::Wrong);
    EXPECT_EQ(AnswerRight(session).outcome, PracticeOutcome::Right);
    const PracticeTallyLine& line = session.Tally()[static_cast<size_t>(kind)];
    EXPECT_EQ(line.asked - line.rightFirstTry, 1);
    EXPECT_EQ(line.shown, 0);
}

constexpr PracticeForm N = PracticeForm::Number;
constexpr PracticeForm CELL = PracticeForm::Cell;
constexpr PracticeForm CYC = PracticeForm::CycleCell;

INSTANTIATE_TEST_SUITE_P(
    Hints, WorkedExampleWrongAnswer,
    testing::Values(
        WrongCase{"FirstPotential", 0, "v1", N, 3, 0, false, false,
                  "u1 + v1 must equal the price 2 of basic cell C1/P1; you have 0 + 3"},
        WrongCase{"RowPotential", 0, "u3", N, 4, 0, false, false,
                  "u3 + v2 must equal the price 8 of basic cell C3/P2; you have 4 + 5"},
        WrongCase{"PotentialOfTheSecondPass", 2, "u2", N, 3, 0, false, false,
                  "u2 + v2 must equal the price 8 of basic cell C2/P2; you have 3 + 7"},
        WrongCase{"Evaluation", 0, "C2/P3", N, 1, 0, false, false,
                  "The evaluation of free cell C2/P3 is u2 + v3 − its price 6, with u2 = 3 and "
                  "v3 = 5; you have 1"},
        WrongCase{"NegativeEvaluation", 0, "C1/P3", N, 1, 0, false, false,
                  "The evaluation of free cell C1/P3 is u1 + v3 − its price 6, with u1 = 0 and "
                  "v3 = 5; you have 1"},
        WrongCase{"EnteringTiedButLater", 0, "enter", CELL, 2, 0, false, false,
                  "C3/P1 has the largest evaluation 2, as C2/P3 has; among equal evaluations the "
                  "method takes the cell of the lowest customer, then of the lowest producer: "
                  "C2/P3"},
        WrongCase{"EnteringWithZero", 0, "enter", CELL, 0, 1, false, false,
                  "C1/P2 has the evaluation 0; the entering cell is the free cell with the "
                  "largest positive evaluation, 2"},
        WrongCase{"EnteringBasic", 0, "enter", CELL, 0, 0, false, false,
                  "C1/P1 is a basic cell; the entering cell is the free cell with the largest "
                  "positive evaluation, 2"},
        WrongCase{"OptimalTooEarly", 0, "enter", CELL, 0, 0, false, true,
                  "The largest evaluation of a free cell is 2, which is positive, so the pairing "
                  "is not optimal yet: a cell enters"},
        WrongCase{"EnteringAtTheOptimum", 3, "enter", CELL, 1, 0, false, false,
                  "C2/P1 has the evaluation 0, and no free cell has a positive evaluation: no "
                  "cell enters, the pairing is optimal"},
        WrongCase{"CycleSign", 0, "cycle 1", CYC, 1, 1, false, false,
                  "C2/P2 is right, but its sign is −, not +: the signs alternate around the cycle "
                  "from + at the entering cell C2/P3"},
        WrongCase{"CycleTheOtherWayRound", 0, "cycle 1", CYC, 2, 2, true, false,
                  "The next cell of the cycle shares customer C2 with C2/P3; C3/P3 does not"},
        WrongCase{"CycleDeadEnd", 0, "cycle 1", CYC, 1, 0, true, false,
                  "C2/P1 is basic but off the cycle: from it the basic cells never lead back to "
                  "the entering cell C2/P3; the cycle goes on at C2/P2"},
        WrongCase{"CycleBackToTheStart", 0, "cycle 2", CYC, 1, 2, false, false,
                  "C2/P3 is in the cycle already; the next cell shares producer P2 with C2/P2"},
        WrongCase{"CycleThroughAFreeCell", 0, "cycle 2", CYC, 0, 1, false, false,
                  "C1/P2 is a free cell; apart from the entering cell the cycle runs through "
                  "basic cells only, and the next one shares producer P2 with C2/P2"},
        WrongCase{"Theta", 0, "theta", N, 0, 0, false, false,
                  "θ is the smallest allocation on the minus cells: C2/P2 holds 1, C3/P3 holds 1; "
                  "you have 0"},
        WrongCase{"ThetaOfADegenerateStep", 1, "theta", N, 1, 0, false, false,
                  "θ is the smallest allocation on the minus cells: C3/P2 holds 1, C2/P1 holds 0; "
                  "you have 1"},
        WrongCase{"LeavingTiedButEarlier", 0, "leave", CELL, 1, 1, false, false,
                  "C2/P2 holds θ = 1, as C3/P3 does; among such minus cells the method takes the "
                  "last in the cycle's order from the entering cell: C3/P3"},
        WrongCase{"LeavingPlusCell", 0, "leave", CELL, 2, 1, false, false,
                  "C3/P2 is a plus cell; the leaving cell is a minus cell that holds θ = 1"},
        WrongCase{"LeavingOffTheCycle", 0, "leave", CELL, 0, 0, false, false,
                  "C1/P1 is not on the cycle; the leaving cell is a minus cell that holds θ = 1"},
        WrongCase{"LeavingHoldsMoreThanTheta", 1, "leave", CELL, 2, 1, false, false,
                  "C3/P2 holds 1, more than θ = 0; the leaving cell is a minus cell that holds "
                  "θ = 0"},
        WrongCase{"NewTotal", 0, "total", N, 15, 0, false, false,
                  "The total falls by θ times the evaluation of the entering cell, 1 × 2, from "
                  "18; you have 15"},
        WrongCase{"TotalOfADegenerateStep", 1, "total", N, 14, 0, false, false,
                  "θ = 0: a degenerate step, where the basis changes and the total does not; you "
                  "have 14"}),
    [](const testing::TestParamInfo<WrongCase>& info) { return std::string(info.param.name); });

TEST(PracticeSession, WholeWorkedExampleRightAtTheFirstTry) {
    PracticeSession session = PracticeSession::WholeSolve(WorkedExampleSteps());
    std::vector<std::string> thetaTexts;
    std::string last;
    int stepsSeen = 0;
    while (!session.Finished()) {
        const PracticeKind kind = session.Question().kind;
        EXPECT_EQ(session.StepIndex(), session.Question().step);
        stepsSeen = session.StepIndex() + 1;
        const PracticeVerdict verdict = AnswerRight(session);
        ASSERT_EQ(verdict.outcome, PracticeOutcome::Right) << verdict.text;
        if (kind == PracticeKind::Theta) {
            thetaTexts.push_back(verdict.text);
        }
        last = verdict.text;
    }
    EXPECT_EQ(stepsSeen, 4);
    EXPECT_EQ(thetaTexts, (std::vector<std::string>{
                              "Right: θ = 1, the smallest allocation on the minus cells",
                              "Right: θ = 0, since a minus cell holds 0. This is a degenerate "
                              "step: the basis changes, the total does not.",
                              "Right: θ = 1, the smallest allocation on the minus cells"}));
    EXPECT_EQ(last,
              "Right: No free cell has a positive evaluation: the pairing is optimal, total 14");

    // Four steps of 5 potentials and 4 free cells; three shifts with cycles of 4 cells.
    const int asked[PRACTICE_KIND_COUNT] = {20, 16, 4, 9, 3, 3, 3};
    for (int k = 0; k < PRACTICE_KIND_COUNT; ++k) {
        const PracticeTallyLine& line = session.Tally()[static_cast<size_t>(k)];
        EXPECT_EQ(line.asked, asked[k]) << PracticeKindName(static_cast<PracticeKind>(k));
        EXPECT_EQ(line.rightFirstTry, asked[k]);
        EXPECT_EQ(line.shown, 0);
    }
    EXPECT_EQ(session.TallyText(), "Potentials: 20 of 20 right at the first try\n"
                                   "Evaluations: 16 of 16 right at the first try\n"
                                   "Entering cell: 4 of 4 right at the first try\n"
                                   "Cycle cells: 9 of 9 right at the first try\n"
                                   "θ: 3 of 3 right at the first try\n"
                                   "Leaving cell: 3 of 3 right at the first try\n"
                                   "New total: 3 of 3 right at the first try");
    EXPECT_EQ(session.SubmitNumber(14).outcome, PracticeOutcome::NotAsked);
    EXPECT_EQ(session.ShowMe().outcome, PracticeOutcome::NotAsked);
}

// Show me at every question of the degenerate step: each answer is revealed and the step goes on.
TEST(PracticeSession, ShowMeRevealsEachAnswerAndGoesOn) {
    PracticeSession session = PracticeSession::OneStep(WorkedExampleSteps(), 1);
    std::vector<std::string> texts;
    while (!session.Finished()) {
        const PracticeQuestion q = session.Question();
        const PracticeVerdict verdict = session.ShowMe();
        EXPECT_EQ(verdict.outcome, PracticeOutcome::Shown);
        texts.push_back(verdict.text);
        const PracticeShown& shown = session.Shown();
        switch (q.kind) {
        case PracticeKind::Potential:
            EXPECT_TRUE((q.rowPotential ? shown.u : shown.v)[q.index]);
            break;
        case PracticeKind::Evaluation:
            EXPECT_TRUE(shown.evaluation[q.row][q.col]);
            break;
        case PracticeKind::EnteringCell:
            EXPECT_TRUE(shown.entering);
            EXPECT_EQ(shown.cycleCells, 1);
            break;
        case PracticeKind::CycleCell:
            EXPECT_EQ(shown.cycleCells, q.position + 1);
            break;
        case PracticeKind::Theta:
            EXPECT_TRUE(shown.theta);
            break;
        case PracticeKind::LeavingCell:
            EXPECT_TRUE(shown.leaving);
            break;
        case PracticeKind::NewTotal:
            EXPECT_TRUE(shown.totalAfter);
            break;
        }
    }
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "v1 = 2: u1 + v1 = 0 + 2 = 2, the price of basic cell C1/P1",
                         "u2 = 3: u2 + v1 = 3 + 2 = 5, the price of basic cell C2/P1",
                         "v2 = 5: u2 + v2 = 3 + 5 = 8, the price of basic cell C2/P2",
                         "v3 = 3: u2 + v3 = 3 + 3 = 6, the price of basic cell C2/P3",
                         "u3 = 3: u3 + v2 = 3 + 5 = 8, the price of basic cell C3/P2",
                         "the evaluation of C1/P2 is u1 + v2 − 5 = 0 + 5 − 5 = 0",
                         "the evaluation of C1/P3 is u1 + v3 − 6 = 0 + 3 − 6 = -3",
                         "the evaluation of C3/P1 is u3 + v1 − 3 = 3 + 2 − 3 = 2",
                         "the evaluation of C3/P3 is u3 + v3 − 8 = 3 + 3 − 8 = -2",
                         "C3/P1 enters, with the largest positive evaluation 2", "C3/P2 −",
                         "C2/P2 +", "C2/P1 −; the cycle closes at the entering cell C3/P1",
                         "θ = 0, since a minus cell holds 0. This is a degenerate step: the basis "
                         "changes, the total does not.",
                         "C2/P1 leaves the basis; with θ = 0 no allocation changes",
                         "the total stays 16: a degenerate step, θ = 0, changes only the basis"}));
    EXPECT_EQ(session.TallyText(), "Potentials: 0 of 5 right at the first try, 5 shown\n"
                                   "Evaluations: 0 of 4 right at the first try, 4 shown\n"
                                   "Entering cell: 0 of 1 right at the first try, 1 shown\n"
                                   "Cycle cells: 0 of 3 right at the first try, 3 shown\n"
                                   "θ: 0 of 1 right at the first try, 1 shown\n"
                                   "Leaving cell: 0 of 1 right at the first try, 1 shown\n"
                                   "New total: 0 of 1 right at the first try, 1 shown");
}

TEST(PracticeSession, TallyCountsFirstTriesPerKind) {
    PracticeSession session = PracticeSession::OneStep(WorkedExampleSteps(), 0);
    // v1 wrong once, then right; u2 shown; the rest right.
    EXPECT_EQ(session.SubmitNumber(1).outcome, PracticeOutcome::Wrong);
    EXPECT_EQ(AnswerRight(session).outcome, PracticeOutcome::Right);
    EXPECT_EQ(session.ShowMe().outcome, PracticeOutcome::Shown);
    // A call of the wrong form answers nothing and counts nothing.
    EXPECT_EQ(session.SubmitCell(0, 0).outcome, PracticeOutcome::NotAsked);
    EXPECT_EQ(session.SubmitNoCell().outcome, PracticeOutcome::NotAsked);
    while (session.Question().kind != PracticeKind::CycleCell) {
        AnswerRight(session);
    }
    EXPECT_EQ(session.SubmitNumber(1).outcome, PracticeOutcome::NotAsked);
    EXPECT_EQ(session.SubmitCycleCell(3, 0, true).outcome, PracticeOutcome::NotAsked)
        << "outside the 3 x 3 tableau";
    EXPECT_EQ(session.SubmitCycleCell(0, 0, true).outcome, PracticeOutcome::Wrong);
    while (!session.Finished()) {
        AnswerRight(session);
    }
    EXPECT_EQ(session.TallyText(), "Potentials: 3 of 5 right at the first try, 1 shown\n"
                                   "Evaluations: 4 of 4 right at the first try\n"
                                   "Entering cell: 1 of 1 right at the first try\n"
                                   "Cycle cells: 2 of 3 right at the first try\n"
                                   "θ: 1 of 1 right at the first try\n"
                                   "Leaving cell: 1 of 1 right at the first try\n"
                                   "New total: 1 of 1 right at the first try");
}

TEST(PracticeSession, FillsInTheEvaluationsOnRequest) {
    PracticeSession session = PracticeSession::WholeSolve(WorkedExampleSteps());
    while (session.Question().kind != PracticeKind::Evaluation) {
        AnswerRight(session);
    }
    AnswerRight(session); // C1/P2 typed; the other three of step 0 are filled in
    session.SetFillInEvaluations(true);
    EXPECT_EQ(session.Question().kind, PracticeKind::EnteringCell);
    for (auto [i, j] : std::vector<Cell>{{0, 1}, {0, 2}, {1, 2}, {2, 0}}) {
        EXPECT_TRUE(session.Shown().evaluation[i][j]) << CellName(i, j);
    }
    while (!session.Finished()) {
        EXPECT_NE(session.Question().kind, PracticeKind::Evaluation);
        AnswerRight(session);
    }
    const PracticeTallyLine& evaluations =
        session.Tally()[static_cast<size_t>(PracticeKind::Evaluation)];
    EXPECT_EQ(evaluations.asked, 1);
    EXPECT_EQ(evaluations.rightFirstTry, 1);
}

TEST(PracticeSession, PractisesOneStepOfTheSolve) {
    PracticeSession session = PracticeSession::OneStep(WorkedExampleSteps(), 2);
    EXPECT_EQ(session.StepIndex(), 2);
    EXPECT_EQ(session.Step().total, 16);
    int questions = 0;
    while (!session.Finished()) {
        EXPECT_EQ(session.Question().step, 2);
        AnswerRight(session);
        ++questions;
    }
    EXPECT_EQ(questions, 16);
    EXPECT_EQ(session.StepIndex(), 2);
}

TEST(PracticeSession, NeverTouchesTheProblemOrTheTableau) {
    const std::vector<SolutionStep> steps = WorkedExampleSteps();
    // The program's tables hold another problem, solved, while the practice runs.
    std::mt19937 rng(7);
    FillRandomPrices(5, 99, rng);
    SolveAssignment(5);
    int prices[MAX_SIZE][MAX_SIZE];
    std::memcpy(prices, PriceMatrix, sizeof prices);
    const Tableau tableau = AssignmentTableau;

    PracticeSession session = PracticeSession::WholeSolve(steps);
    while (!session.Finished()) {
        session.SubmitNumber(-1);
        session.SubmitCell(0, 0);
        session.SubmitCycleCell(0, 0, false);
        if (!session.Finished()) {
            session.ShowMe();
        }
    }
    EXPECT_EQ(std::memcmp(prices, PriceMatrix, sizeof prices), 0);
    EXPECT_TRUE(SameSolveState(tableau, AssignmentTableau, 5));
}

// Random 5 x 5 problems with prices 1 .. 9, so that ties and degenerate steps are common: every
// wrong answer is rejected with a hint that names the right cell or number, and every right
// answer is accepted.
class RandomPractice : public testing::Test {
protected:
    static std::string LineOf(const PracticeQuestion& q) {
        return q.turnsAtCustomer ? "customer C" + std::to_string(q.row + 1)
                                 : "producer P" + std::to_string(q.col + 1);
    }

    static bool Contains(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }

    // Submits wrong answers to the current question and checks each verdict.
    void TryWrongAnswers(PracticeSession& session) {
        const PracticeQuestion q = session.Question();
        const SolutionStep& s = session.Step();
        const int n = s.n;
        auto expectWrong = [&](const PracticeVerdict& verdict, auto names) {
            EXPECT_EQ(verdict.outcome, PracticeOutcome::Wrong);
            EXPECT_TRUE(names(verdict.text)) << QuestionName(q) << ": " << verdict.text;
            EXPECT_EQ(QuestionName(session.Question()), QuestionName(q));
        };
        switch (q.kind) {
        case PracticeKind::Potential: {
            const int right = q.rowPotential ? s.potentials.u[q.index] : s.potentials.v[q.index];
            for (int wrong : {right - 1, right + 1}) {
                const PracticeVerdict verdict = session.SubmitNumber(wrong);
                expectWrong(verdict, [&](const std::string&) { return true; });
                // The hint names a basic cell on the head's line whose other potential is known,
                // and its price.
                const std::optional<BasicCellHint> hint = BasicCellHintIn(verdict.text);
                ASSERT_TRUE(hint.has_value()) << verdict.text;
                const int i = hint->customer - 1;
                const int j = hint->producer - 1;
                ASSERT_TRUE(i >= 0 && i < n && j >= 0 && j < n) << verdict.text;
                EXPECT_EQ(s.basic[i][j], 1);
                EXPECT_EQ(hint->price, s.price[i][j]);
                EXPECT_EQ(q.rowPotential ? i : j, q.index);
                EXPECT_TRUE(q.rowPotential ? session.Shown().v[j] : session.Shown().u[i]);
                EXPECT_TRUE(Contains(verdict.text, std::to_string(wrong)));
            }
            break;
        }
        case PracticeKind::Evaluation: {
            const int right = s.potentials.evaluation[q.row][q.col];
            for (int wrong : {right - 1, right + 1}) {
                expectWrong(session.SubmitNumber(wrong), [&](const std::string& hint) {
                    return Contains(hint, "free cell " + CellName(q.row, q.col)) &&
                           Contains(hint, "its price " + std::to_string(s.price[q.row][q.col]));
                });
            }
            break;
        }
        case PracticeKind::EnteringCell:
            for (int i = 0; i < n; ++i) {
                for (int j = 0; j < n; ++j) {
                    if (s.hasShift && i == s.enterRow && j == s.enterCol) {
                        continue;
                    }
                    const bool tie = s.hasShift && s.basic[i][j] == 0 &&
                                     s.potentials.evaluation[i][j] == s.enterEvaluation;
                    ties += tie ? 1 : 0;
                    expectWrong(session.SubmitCell(i, j), [&](const std::string& hint) {
                        if (!s.hasShift) {
                            return Contains(hint, "no cell enters");
                        }
                        if (tie) {
                            return hint.ends_with(": " + CellName(s.enterRow, s.enterCol));
                        }
                        return hint.ends_with("evaluation, " + std::to_string(s.enterEvaluation));
                    });
                }
            }
            if (s.hasShift) {
                expectWrong(session.SubmitNoCell(), [&](const std::string& hint) {
                    return Contains(hint, "is " + std::to_string(s.enterEvaluation));
                });
            }
            break;
        case PracticeKind::CycleCell: {
            const CycleEntry& right = s.cycle[static_cast<size_t>(q.position)];
            const bool minus = right.minus == 1;
            expectWrong(session.SubmitCycleCell(right.row, right.col, !minus),
                        [&](const std::string& hint) {
                            return Contains(hint, minus ? "its sign is −" : "its sign is +");
                        });
            for (int i = 0; i < n; ++i) {
                for (int j = 0; j < n; ++j) {
                    if (i == right.row && j == right.col) {
                        continue;
                    }
                    expectWrong(session.SubmitCycleCell(i, j, minus), [&](const std::string& hint) {
                        return Contains(hint, LineOf(q)) ||
                               hint.ends_with(CellName(right.row, right.col));
                    });
                }
            }
            break;
        }
        case PracticeKind::Theta:
            degenerate += s.theta == 0 ? 1 : 0;
            for (int wrong : {1 - s.theta, 2}) {
                expectWrong(session.SubmitNumber(wrong), [&](const std::string& hint) {
                    for (const CycleEntry& e : s.cycle) {
                        if (e.minus == 1 &&
                            !Contains(hint, CellName(e.row, e.col) + " holds " +
                                                std::to_string(s.allocation[e.row][e.col]))) {
                            return false;
                        }
                    }
                    return true;
                });
            }
            break;
        case PracticeKind::LeavingCell:
            for (int i = 0; i < n; ++i) {
                for (int j = 0; j < n; ++j) {
                    if (i == s.leaveRow && j == s.leaveCol) {
                        continue;
                    }
                    expectWrong(session.SubmitCell(i, j), [&](const std::string& hint) {
                        return hint.ends_with("θ = " + std::to_string(s.theta)) ||
                               hint.ends_with(": " + CellName(s.leaveRow, s.leaveCol));
                    });
                }
            }
            break;
        case PracticeKind::NewTotal:
            for (int wrong : {s.totalAfter - 1, s.totalAfter + 1}) {
                expectWrong(session.SubmitNumber(wrong), [&](const std::string& hint) {
                    if (s.theta == 0) {
                        return Contains(hint, "degenerate step");
                    }
                    return Contains(hint, std::to_string(s.enterEvaluation) + ", from " +
                                              std::to_string(s.total));
                });
            }
            break;
        }
    }

    int ties = 0;
    int degenerate = 0;
};

TEST_F(RandomPractice, AcceptsEveryRightAnswerAndRejectsEveryWrongOne) {
    std::mt19937 rng(2026);
    for (int problem = 0; problem < 30; ++problem) {
        FillRandomPrices(5, 9, rng);
        SCOPED_TRACE(DescribePrices(5));
        const std::vector<SolutionStep> steps = RecordStepsKeepingTableau(5);
        const bool wrongFirst = problem % 2 == 0;
        PracticeSession session = PracticeSession::WholeSolve(steps);
        PracticeTally expected{};
        while (!session.Finished()) {
            const int step = session.StepIndex();
            const PracticeKind kind = session.Question().kind;
            if (kind == PracticeKind::EnteringCell) {
                // Every potential and evaluation of the step is known by now.
                for (int k = 0; k < 5; ++k) {
                    EXPECT_TRUE(session.Shown().u[k] && session.Shown().v[k]);
                    for (int j = 0; j < 5; ++j) {
                        EXPECT_EQ(session.Shown().evaluation[k][j], steps[step].basic[k][j] == 0);
                    }
                }
            }
            if (wrongFirst) {
                TryWrongAnswers(session);
            }
            const PracticeVerdict verdict = AnswerRight(session);
            ASSERT_EQ(verdict.outcome, PracticeOutcome::Right) << verdict.text;
            PracticeTallyLine& line = expected[static_cast<size_t>(kind)];
            ++line.asked;
            line.rightFirstTry += wrongFirst ? 0 : 1;
            if (!session.Finished()) {
                // Steps follow one another, each from its first potential.
                EXPECT_TRUE(session.StepIndex() == step ||
                            (session.StepIndex() == step + 1 &&
                             session.Question().kind == PracticeKind::Potential));
            }
        }
        EXPECT_EQ(session.StepIndex() + 1, static_cast<int>(steps.size()));
        for (int k = 0; k < PRACTICE_KIND_COUNT; ++k) {
            const PracticeTallyLine& line = session.Tally()[static_cast<size_t>(k)];
            EXPECT_EQ(line.asked, expected[static_cast<size_t>(k)].asked);
            EXPECT_EQ(line.rightFirstTry, expected[static_cast<size_t>(k)].rightFirstTry);
            EXPECT_EQ(line.shown, 0);
        }
        if (HasFatalFailure()) {
            return;
        }
    }
    // The problems did exercise ties of the entering cell and degenerate steps.
    EXPECT_GT(ties, 0);
    EXPECT_GT(degenerate, 0);
}

} // namespace
