// The real matrixgame binary, run on a pseudo-terminal as a user would run it.
//
// Unless a test says otherwise the terminal neither echoes nor translates "\n" to "\r\n", so
// the output read back is exactly the bytes that the program writes.

#include "ptysession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

// Path of the binary under test, taken from the MATRIXGAME_PATH macro at compile time.
const std::string PROGRAM = MATRIXGAME_PATH;
// The single line expected on standard error whenever input ends before the last key; every case
// with status 1 compares the errors against it exactly.
const std::string INPUT_ENDED = "matrixgame: the input ended before the game was complete\n";

// The prompts must match the program's bytes exactly, with spaces, spelling and leading newlines,
// since the tests compare the whole output; NAME2_PROMPT differs from NAME1_PROMPT by the space
// before its colon.
const std::string NAME1_PROMPT = "\n Enter the name of player 1: ";
const std::string NAME2_PROMPT = "\n Enter the name of player 2 : ";
// Ends the key question, and is printed alone when a key other than Y or N is pressed, as the
// scripts of KeysAtTheQuestion expect.
const std::string KEY_PROMPT = "\n\n Press 'Y' or  'N' : ";
const std::string STRATEGY_PROMPT = "\n\n Enter the strategy number: ";
const std::string ITERATIONS_PROMPT = "\n\n How many itterations would you like to be executed?"
                                      "\n\n (please less than  100 !!!             )  : ";

// The row and column prompts differ only in the spacing around the line break and before the
// closing parenthesis, so neither can stand in for the other.
std::string RowsPrompt(const std::string& name1) {
    return "\n\n Please enter the maximum number of strategies for player " + name1 +
           " \n (not more than 10) : ";
}

std::string ColumnsPrompt(const std::string& name2) {
    return "\n\n Please enter the maximum number of strategies for player " + name2 +
           "\n (not more than 10 ) : ";
}

// Printed once, just before the first payoff prompt, which is why the scripts join it to
// PayoffPrompt(1, 1) in one step.
std::string MatrixIntro(const std::string& name1, const std::string& name2) {
    return "\n\n Please enter values for the matrix elements GM[i][j]. "
           "\n They should be numbers equal to "
           "\n the benefit for player " +
           name1 + " (the loss for " + name2 + " ) if \n strategy  i  is used by  " + name1 +
           "  and " + name2 + " replies with strategy j . \n\n";
}

// Indices are 1-based, as the user sees them: the first entry asked for is GM[1][1].
std::string PayoffPrompt(int i, int j) {
    return "\n GM[" + std::to_string(i) + "][" + std::to_string(j) + "]=  ";
}

// The whole question is printed once; after a rejected key only KEY_PROMPT is printed again.
std::string KeyQuestion(const std::string& name1) {
    return "\n Would you like to start the game simulation with a certain strategy "
           "\n for player " +
           name1 + " ?" + KEY_PROMPT;
}

// Printed after the results, and printed alone again when its answer is rejected; iterations is
// the N typed earlier.
std::string RowsToShowPrompt(int iterations) {
    return "\n\n\n If you wish to see the results of the calculations "
           "\n please enter the number of itterations. "
           "\n (remember - the number of all itterations is " +
           std::to_string(iterations) + " ) :";
}

// Results of the Ann and Bob game with N = 6 and row 1 first. The strategies count the rows i (1,
// 2, 3, 1, 2, 2) and the columns j (2, 1, 3, 2, 2, 1) of WORKED_TABLE, 2, 3 and 1 of 6 each; the
// mean price is the mean of its V* column, 20.35 / 6 = 3.391667, less 3.
std::string WorkedResults(const std::string& name1, const std::string& name2) {
    return "\n\n\n ===== R E S U L T S ===="
           "\n\n\n The mean price of the game is: 0.391667 -> 0 "
           "\n\n The optimal mixed strategy for " +
           name1 + " is :\n S'[" + name1 +
           "] = (  2/6   3/6   1/6   ) ;"
           "\n\n The optimal mixed strategy for " +
           name2 + " is : \n S'[" + name2 + "] = (  2/6   3/6   1/6   ) ;";
}

// The header names three strategies for each player, so these tables fit only the 3 by 3 games
// used here.
const std::string TABLE_HEAD = "\n   _________________________________________________________"
                               "\n  |     |   |                 |   |                |        |"
                               "\n  |  k  | i |  B1   B2   B3   | j |  A1   A2   A3  |   V*   |"
                               "\n  |_____|___|_________________|___|________________|________|";
const std::string TABLE_FOOT = "\n  |_____|___|_________________|___|________________|________|\n";
// Six rounds on the payoffs shifted by 3 (4 1 6, 2 5 3, 5 4 0). B adds row i, A adds column j; j
// is the column of smallest B, the next i the row of largest A, and V* is (min B + max A) / 2k. At
// k = 1, B = 4 1 6 gives j = 2, A = 1 5 4 and V* = (1 + 5) / 2 = 3; A2 = 5 makes i = 2 next. At k
// = 2, B = 6 6 9 ties and j = 1, the lower index.
const std::string WORKED_TABLE =
    TABLE_HEAD + "\n  |  1  | 1 |    4    1    6  | 2 |    1    5    4 |  3.00  |" +
    "\n  |  2  | 2 |    6    6    9  | 1 |    5    7    9 |  3.75  |" +
    "\n  |  3  | 3 |   11   10    9  | 3 |   11   10    9 |  3.33  |" +
    "\n  |  4  | 1 |   15   11   15  | 2 |   12   15   13 |  3.25  |" +
    "\n  |  5  | 2 |   17   16   18  | 2 |   13   20   17 |  3.60  |" +
    "\n  |  6  | 2 |   19   21   21  | 1 |   17   22   22 |  3.42  |" + TABLE_FOOT;

// One exchange: the program writes output, then the user types answer (a line ending in "\n",
// or a single key), and the program shows what it writes of the answer itself (a key).
struct Step {
    // The exact bytes the program prints before it reads the answer.
    std::string output;
    // Bytes written to the terminal; with echo off they never reach the output unless the program
    // writes them itself.
    std::string answer;
    // What the program writes back for a key; empty for line answers, for the last key and for
    // keys it does not show.
    std::string shown = "";
};
using Script = std::vector<Step>;

// Takes a by value so the appended copy can be returned; the steps of b follow those of a in
// order.
Script operator+(Script a, const Script& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Ann and Bob up to the last payoff of the rows 1 -2 3, -1 2 0 and 2 1 -3.
Script WorkedSetup() {
    return {{NAME1_PROMPT, "Ann\n"},
            {NAME2_PROMPT, "Bob\n"},
            {RowsPrompt("Ann"), "3\n"},
            {ColumnsPrompt("Bob"), "3\n"},
            {MatrixIntro("Ann", "Bob") + PayoffPrompt(1, 1), "1\n"},
            {PayoffPrompt(1, 2), "-2\n"},
            {PayoffPrompt(1, 3), "3\n"},
            {PayoffPrompt(2, 1), "-1\n"},
            {PayoffPrompt(2, 2), "2\n"},
            {PayoffPrompt(2, 3), "0\n"},
            {PayoffPrompt(3, 1), "2\n"},
            {PayoffPrompt(3, 2), "1\n"},
            {PayoffPrompt(3, 3), "-3\n"}};
}

// After the first strategy is chosen: N = 6, T = 6 and a last key.
Script WorkedEnd() {
    // The last key is not written back, so its shown stays empty; other tests end with a space
    // instead of q.
    return {{ITERATIONS_PROMPT, "6\n"},
            {WorkedResults("Ann", "Bob") + RowsToShowPrompt(6), "6\n"},
            {WORKED_TABLE, "q"}};
}

Script WorkedExample() {
    // The key is answered with n, which the program writes back itself, so it appears as shown.
    return WorkedSetup() + Script{{KeyQuestion("Ann"), "n", "n"}} + WorkedEnd();
}

// Builds the expected output from outputs and shown keys only; typed answers are left out, which
// holds only while the terminal does not echo.
std::string ExpectedOutput(const Script& script) {
    std::string text;
    for (const Step& step : script) {
        text += step.output + step.shown;
    }
    return text;
}

// Waits for each step's output and types its answer.
testing::AssertionResult Play(PtySession& session, const Script& script) {
    // Each answer is sent only after its step's output has been awaited; the first missing output
    // ends the run, with the output and errors so far in the message.
    for (const Step& step : script) {
        if (!session.WaitFor(step.output)) {
            return testing::AssertionFailure()
                   << "the program did not print\n[" << step.output << "]\nOutput so far:\n["
                   << session.Output() << "]\nErrors: [" << session.Errors() << "]";
        }
        session.Send(step.answer);
    }
    return testing::AssertionSuccess();
}

// Raw here means canonical input and echo are both off; other flags are not looked at. The default
// session has echo off but canonical input on, so its settings do not count as raw.
bool IsRaw(const termios& settings) {
    return (settings.c_lflag & (ICANON | ECHO)) == 0;
}

// A program ended by a signal gives -1, which matches none of the expected statuses 0, 1 or 2.
int ExitCode(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class MatrixGameOnTerminal : public testing::Test {
protected:
    // Settings are read only once the first prompt is printed, while the program waits for a line;
    // requiring them not raw makes the later comparison with before_ show that raw mode was
    // undone.
    void Start(const PtySession::Options& options = {}) {
        session_.emplace(PROGRAM, options);
        ASSERT_TRUE(session_->WaitFor(NAME1_PROMPT)) << session_->Output();
        before_ = session_->Settings();
        ASSERT_FALSE(IsRaw(before_));
    }

    // Plays script to its end and checks that the program ended with status and the terminal
    // as it was before.
    void PlayToTheEnd(const Script& script, int status = 0) {
        ASSERT_TRUE(Play(*session_, script));
        // An empty result is taken as the program not having ended.
        const std::optional<int> waitStatus = session_->WaitForExit();
        ASSERT_TRUE(waitStatus.has_value()) << "the program did not end:\n" << session_->Output();
        EXPECT_EQ(ExitCode(*waitStatus), status);
        // The program must leave the terminal as Start found it, even after switching to raw mode
        // for a key.
        EXPECT_TRUE(SameSettings(session_->Settings(), before_));
    }

    PtySession& Session() { return *session_; }

    // Empty until Start, so each test can pick its session options; emplace starts the program.
    std::optional<PtySession> session_;
    termios before_{};
};

// The first step's output was already awaited by Start.
Script AfterFirstPrompt(Script script) {
    // Needs a non-empty script. Tests still build ExpectedOutput from the unchanged script, so the
    // cleared output is counted exactly once.
    script.front().output.clear();
    return script;
}

TEST_F(MatrixGameOnTerminal, WorkedExample) {
    Start();
    // Played in pieces below so the settings can be checked while the key is awaited; the whole
    // script serves only for the expected output.
    const Script script = WorkedExample();
    // At the question the terminal is raw while the program waits for the key.
    ASSERT_TRUE(Play(Session(), AfterFirstPrompt(WorkedSetup())));
    ASSERT_TRUE(Session().WaitFor(KeyQuestion("Ann")));
    EXPECT_TRUE(IsRaw(Session().Settings()));
    Session().Send("n");
    PlayToTheEnd(WorkedEnd());

    EXPECT_EQ(Session().Output(), ExpectedOutput(script));
    EXPECT_EQ(Session().Errors(), "");
}

TEST_F(MatrixGameOnTerminal, AllAnswersOnOneLineAreTakenInOrder) {
    // The 6 6 after the payoffs are typed before the key, yet answer N and the rows to show, which
    // are asked after it.
    Start();
    // The answers typed ahead stay for the prompts after the key; the key is read from the
    // terminal itself.
    PlayToTheEnd({{"", "Ann Bob 3 3 1 -2 3 -1 2 0 2 1 -3 6 6\n"},
                  {KeyQuestion("Ann"), "n"},
                  {WORKED_TABLE, "q"}});
    // Each prompt is printed once for each typed-ahead answer it takes, so the output equals the
    // worked example's although Play awaited only the key question and the table.
    EXPECT_EQ(Session().Output(), ExpectedOutput(WorkedExample()));
}

struct KeyCase {
    std::string name;
    // Bytes sent as one key: a letter, an escape sequence, a lone escape or the two bytes of a
    // non-ASCII letter.
    std::string firstKey;
    // Only the plain letter is written back; the other keys show nothing.
    std::string shown;
};

// Prints only the case name, so gtest messages show it instead of the raw bytes of the key.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class KeysAtTheQuestion : public MatrixGameOnTerminal,
                          public testing::WithParamInterface<KeyCase> {};

// Any key but Y and N asks the question again; a key of several bytes counts as one key.
TEST_P(KeysAtTheQuestion, AskAgainUntilYesOrNo) {
    const KeyCase& c = GetParam();
    Start();
    // After the first key only KEY_PROMPT is printed again, and an upper-case N is taken like n.
    const Script script =
        WorkedSetup() + Script{{KeyQuestion("Ann"), c.firstKey, c.shown}, {KEY_PROMPT, "N", "N"}} +
        WorkedEnd();
    PlayToTheEnd(AfterFirstPrompt(script));
    EXPECT_EQ(Session().Output(), ExpectedOutput(script));
}

// The name function makes each case's name the suffix of its test's name.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeysAtTheQuestion,
    testing::Values(KeyCase{"Letter", "x", "x"}, KeyCase{"ArrowUp", "\x1b[A", ""},
                    KeyCase{"F5", "\x1b[15~", ""}, KeyCase{"F1", "\x1bOP", ""},
                    KeyCase{"Escape", "\x1b", ""}, KeyCase{"LetterOutsideAscii", "\xc3\xa9", ""}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

// The parameter is the accepting key, upper or lower case; the program writes it back as typed.
class YesAtTheQuestion : public MatrixGameOnTerminal,
                         public testing::WithParamInterface<std::string> {};

// Rows 4 1 6, 2 5 3, 5 4 0 opened with row 2:
//   k  row  B            column  A             vStar
//   1  2    2  5  3      1       4  2  5       (2 + 5) / 2 = 3.5
//   2  3    7  9  3      3       10 5  5       (1.5 + 5) / 2 = 3.25
//   3  1    11 10 9      3       16 8  5       (3 + 16/3) / 2 = 4.1666670
//   4  1    15 11 15     2       17 13 9       (2.75 + 4.25) / 2 = 3.5
//   5  1    19 12 21     2       18 18 13      (2.4 + 3.6) / 2 = 3
//   6  1    23 13 27     2       19 23 17      (13/6 + 23/6) / 2 = 3
// The mean 20.4166667 / 6 = 3.4027779 less 3 is 0.402778.
TEST_P(YesAtTheQuestion, OpensWithTheStrategyTyped) {
    Start();
    // Ann's rows 2, 3, 1, 1, 1, 1 give 4/6 1/6 1/6 and Bob's columns 1, 3, 3, 2, 2, 2 give 1/6 3/6
    // 2/6. Answering 1 to the rows to show prints only the first row of the table, and the last
    // key here is a space.
    const Script script =
        WorkedSetup() +
        Script{
            {KeyQuestion("Ann"), GetParam(), GetParam()},
            {STRATEGY_PROMPT, "2\n"},
            {ITERATIONS_PROMPT, "6\n"},
            {"\n\n\n ===== R E S U L T S ===="
             "\n\n\n The mean price of the game is: 0.402778 -> 0 "
             "\n\n The optimal mixed strategy for Ann is :\n S'[Ann] = (  4/6   1/6   1/6   ) ;"
             "\n\n The optimal mixed strategy for Bob is : \n S'[Bob] = (  1/6   3/6   2/6   ) ;" +
                 RowsToShowPrompt(6),
             "1\n"},
            {TABLE_HEAD + "\n  |  1  | 2 |    2    5    3  | 1 |    4    2    5 |  3.50  |" +
                 TABLE_FOOT,
             " "}};
    PlayToTheEnd(AfterFirstPrompt(script));
    EXPECT_EQ(Session().Output(), ExpectedOutput(script));
}

INSTANTIATE_TEST_SUITE_P(Keys, YesAtTheQuestion, testing::Values("Y", "y"));

// Answers outside the room of the tables, words that are not whole numbers and overlong names
// are dropped: the same prompt is printed again and the next answer read.
TEST_F(MatrixGameOnTerminal, UnfitAnswersAreAskedAgain) {
    Start();
    // The first 11 bytes of the typed name are kept and the rest of its line is dropped, since the
    // next answer becomes the second name.
    const std::string name1 = "Annabelle_t";
    // 12 bytes; the 11th is the first of the two bytes of the last letter, which is dropped.
    const std::string name2 = "\xc3\x89"
                              "milie-Zo";
    // Rejected here: 0 and 11 strategies, -1 columns, a word and 3x, payoffs 1000001 and -1000001,
    // 1.5, strategy numbers 4 and 0 for three rows, and 100 or 0 iterations. A rejected
    // rows-to-show answer prints RowsToShowPrompt again without the results.
    const Script script = {{NAME1_PROMPT, "Annabelle_the_Great\n"},
                           {NAME2_PROMPT, "\xc3\x89milie-Zo\xc3\xab\n"},
                           {RowsPrompt(name1), "0\n"},
                           {RowsPrompt(name1), "11\n"},
                           {RowsPrompt(name1), "three\n"},
                           {RowsPrompt(name1), "3\n"},
                           {ColumnsPrompt(name2), "-1\n"},
                           {ColumnsPrompt(name2), "3x\n"},
                           {ColumnsPrompt(name2), "3\n"},
                           {MatrixIntro(name1, name2) + PayoffPrompt(1, 1), "1\n"},
                           {PayoffPrompt(1, 2), "-2\n"},
                           {PayoffPrompt(1, 3), "1000001\n"},
                           {PayoffPrompt(1, 3), "3\n"},
                           {PayoffPrompt(2, 1), "-1000001\n"},
                           {PayoffPrompt(2, 1), "-1\n"},
                           {PayoffPrompt(2, 2), "2\n"},
                           {PayoffPrompt(2, 3), "zero\n"},
                           {PayoffPrompt(2, 3), "0\n"},
                           {PayoffPrompt(3, 1), "2\n"},
                           {PayoffPrompt(3, 2), "1.5\n"},
                           {PayoffPrompt(3, 2), "1\n"},
                           {PayoffPrompt(3, 3), "-3\n"},
                           {KeyQuestion(name1), "Y", "Y"},
                           {STRATEGY_PROMPT, "4\n"},
                           {STRATEGY_PROMPT, "0\n"},
                           {STRATEGY_PROMPT, "1\n"},
                           {ITERATIONS_PROMPT, "100\n"},
                           {ITERATIONS_PROMPT, "0\n"},
                           {ITERATIONS_PROMPT, "6\n"},
                           {WorkedResults(name1, name2) + RowsToShowPrompt(6), "six\n"},
                           {RowsToShowPrompt(6), "6\n"},
                           {WORKED_TABLE, "q"}};
    // Opening with strategy 1 after Y plays the same game as answering N, so the worked results
    // and table are expected.
    PlayToTheEnd(AfterFirstPrompt(script));
    EXPECT_EQ(Session().Output(), ExpectedOutput(script));
}

struct EndCase {
    std::string name;
    Script before; // the steps played before the input ends
    // The output awaited last, after which Ctrl+D is sent.
    std::string lastOutput;
    // Expected exit status: 1 while an answer is still needed, 0 at the last key.
    int status;
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class EndOfInputOnTerminal : public MatrixGameOnTerminal,
                             public testing::WithParamInterface<EndCase> {};

// Ctrl+D ends the input: at a line's start while an answer is read, and as the key.
TEST_P(EndOfInputOnTerminal, EndsTheProgram) {
    const EndCase& c = GetParam();
    Start();
    // Ctrl+D at a line's start ends a canonical read, and in raw mode it reaches the program as
    // the byte 0x04, which must count as the end of input too.
    PlayToTheEnd(AfterFirstPrompt(c.before + Script{{c.lastOutput, "\x04"}}), c.status);
    // At the last key the end counts as the key, so the program ends normally with nothing added;
    // elsewhere it adds a newline after the prompt and writes INPUT_ENDED.
    if (c.status == 0) {
        EXPECT_EQ(Session().Output(), ExpectedOutput(c.before) + c.lastOutput);
        EXPECT_EQ(Session().Errors(), "");
    } else {
        EXPECT_EQ(Session().Output(), ExpectedOutput(c.before) + c.lastOutput + "\n");
        EXPECT_EQ(Session().Errors(), INPUT_ENDED);
    }
}

// Copies the first count steps; count must not exceed the script's size. WORKED has 13 setup
// steps, the key and 3 end steps, so StepsBefore(WORKED, 14) stops just before ITERATIONS_PROMPT
// and 15 just before the results.
Script StepsBefore(const Script& script, std::size_t count) {
    return Script(script.begin(), script.begin() + static_cast<std::ptrdiff_t>(count));
}

// Built at namespace scope after the prompt strings above, as initialisation within one file
// follows the order of definition; the instantiation below reads them.
const Script WORKED = WorkedExample();
const Script WORKED_WITH_YES =
    WorkedSetup() + Script{{KeyQuestion("Ann"), "y", "y"}, {STRATEGY_PROMPT, "1\n"}} + WorkedEnd();

// Each case cuts its script just before lastOutput: 5 steps reach PayoffPrompt(1, 2), 14 steps of
// WORKED_WITH_YES reach the strategy prompt, and 16 of WORKED reach the table.
INSTANTIATE_TEST_SUITE_P(
    Answers, EndOfInputOnTerminal,
    testing::Values(EndCase{"AtTheFirstName", {}, NAME1_PROMPT, 1},
                    EndCase{"AmongThePayoffs", StepsBefore(WORKED, 5), PayoffPrompt(1, 2), 1},
                    EndCase{"AtTheKey", WorkedSetup(), KeyQuestion("Ann"), 1},
                    EndCase{"AtTheStrategyNumber", StepsBefore(WORKED_WITH_YES, 14),
                            STRATEGY_PROMPT, 1},
                    EndCase{"AtTheIterations", StepsBefore(WORKED, 14), ITERATIONS_PROMPT, 1},
                    EndCase{"AtTheRowsToShow", StepsBefore(WORKED, 15),
                            WorkedResults("Ann", "Bob") + RowsToShowPrompt(6), 1},
                    EndCase{"AtTheLastKey", StepsBefore(WORKED, 16), WORKED_TABLE, 0}),
    [](const testing::TestParamInfo<EndCase>& info) { return info.param.name; });

struct SignalCase {
    std::string name;
    std::string keys; // typed at the terminal, or empty to send signal with kill
    // The signal expected to end the program, whether typed or sent.
    int signal;
};

void PrintTo(const SignalCase& c, std::ostream* os) {
    *os << c.name;
}

class SignalWhileWaitingForTheKey : public MatrixGameOnTerminal,
                                    public testing::WithParamInterface<SignalCase> {};

TEST_P(SignalWhileWaitingForTheKey, RestoresTheTerminal) {
    const SignalCase& c = GetParam();
    Start();
    ASSERT_TRUE(Play(Session(), AfterFirstPrompt(WorkedSetup())));
    ASSERT_TRUE(Session().WaitFor(KeyQuestion("Ann")));
    ASSERT_TRUE(IsRaw(Session().Settings()));

    if (c.keys.empty()) {
        kill(Session().Pid(), c.signal);
    } else {
        Session().Send(c.keys);
    }
    const std::optional<int> status = Session().WaitForExit();
    ASSERT_TRUE(status.has_value());
    // A normal exit fails the test: the program must restore the terminal and still end by the
    // same signal, so its parent sees it.
    ASSERT_TRUE(WIFSIGNALED(*status)) << "status " << *status;
    EXPECT_EQ(WTERMSIG(*status), c.signal);
    EXPECT_TRUE(SameSettings(Session().Settings(), before_));
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalWhileWaitingForTheKey,
                         testing::Values(SignalCase{"CtrlC", "\x03", SIGINT},
                                         SignalCase{"CtrlBackslash", "\x1c", SIGQUIT},
                                         SignalCase{"Term", "", SIGTERM},
                                         SignalCase{"Hangup", "", SIGHUP}),
                         [](const testing::TestParamInfo<SignalCase>& info) {
                             return info.param.name;
                         });

// A shell puts its own settings back when its job stops; when the job is continued, the
// program waits for the key on a raw terminal again.
TEST_F(MatrixGameOnTerminal, WaitsForTheKeyAgainAfterAStop) {
    Start();
    ASSERT_TRUE(Play(Session(), AfterFirstPrompt(WorkedSetup())));
    ASSERT_TRUE(Session().WaitFor(KeyQuestion("Ann")));
    ASSERT_TRUE(IsRaw(Session().Settings()));

    // SIGSTOP cannot be caught; the test then puts before_ back as a shell would and continues the
    // program, which must make the terminal raw again before reading the key.
    kill(Session().Pid(), SIGSTOP);
    ASSERT_TRUE(Session().WaitForStop());
    Session().SetSettings(before_);
    kill(Session().Pid(), SIGCONT);
    EXPECT_TRUE(Session().WaitForSettings(IsRaw));

    Session().Send("n");
    PlayToTheEnd(WorkedEnd());
    EXPECT_EQ(Session().Output(), ExpectedOutput(WorkedExample()));
}

// Ctrl+Z cannot stop a program without a job-control shell above it; the program puts the
// terminal back, finds itself not stopped, and goes on waiting for the key.
TEST_F(MatrixGameOnTerminal, CtrlZWithoutAShellKeepsWaitingForTheKey) {
    Start();
    ASSERT_TRUE(Play(Session(), AfterFirstPrompt(WorkedSetup())));
    ASSERT_TRUE(Session().WaitFor(KeyQuestion("Ann")));
    // Byte 0x1a is Ctrl+Z, which the terminal turns into a stop signal while signal keys are on;
    // the 200 ms wait must pass without a stop, and the terminal must be raw again afterwards.
    Session().Send("\x1a");
    EXPECT_FALSE(Session().WaitForStop(std::chrono::milliseconds(200)));
    EXPECT_TRUE(IsRaw(Session().Settings()));

    Session().Send("n");
    PlayToTheEnd(WorkedEnd());
    EXPECT_EQ(Session().Output(), ExpectedOutput(WorkedExample()));
}

// On an ordinary terminal the answers are echoed as typed, and "\n" reaches the screen as
// "\r\n"; the keys are shown once, by the program, never by the terminal's echo.
TEST_F(MatrixGameOnTerminal, KeysAreNotEchoedOnACookedTerminal) {
    Start({.cooked = true});
    const Script script = WorkedSetup() +
                          Script{{KeyQuestion("Ann"), "x", "x"}, {KEY_PROMPT, "n", "n"}} +
                          WorkedEnd();
    // Mirrors the terminal's newline translation: each newline becomes a carriage return and a
    // newline, every other byte stays.
    const auto onScreen = [](const std::string& text) {
        std::string screen;
        for (const char c : text) {
            screen += c == '\n' ? std::string("\r\n") : std::string(1, c);
        }
        return screen;
    };
    Script screenScript;
    std::string expected;
    for (const Step& step : script) {
        // Prompts are awaited in their on-screen form; the answers are sent unchanged.
        screenScript.push_back({onScreen(step.output), step.answer});
        // Only line answers are echoed by the terminal, and translated; a key appears only as the
        // program's shown bytes, which are not translated.
        const bool line = !step.answer.empty() && step.answer.back() == '\n';
        expected += onScreen(step.output) + (line ? onScreen(step.answer) : "") + step.shown;
    }
    PlayToTheEnd(AfterFirstPrompt(screenScript));
    EXPECT_EQ(Session().Output(), expected);
}

struct FileCase {
    std::string name;
    std::string input;
    std::string output;
    int status;
};

void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.name;
}

// Not a MatrixGameOnTerminal: standard input is a file, so no terminal settings are checked.
class StandardInputFromFile : public testing::TestWithParam<FileCase> {};

// Scripted runs: the key is the next non-blank character of standard input.
TEST_P(StandardInputFromFile, PlaysTheScript) {
    const FileCase& c = GetParam();
    // Named after the case so that cases do not share a file.
    const std::string path = testing::TempDir() + "matrixgame_answers_" + c.name + ".txt";
    // The temporary stream is flushed and closed at the end of this statement, before the program
    // starts.
    std::ofstream(path) << c.input;

    PtySession session(PROGRAM, {.stdinFile = path});
    const std::optional<int> status = session.WaitForExit();
    ASSERT_TRUE(status.has_value()) << session.Output();
    EXPECT_EQ(ExitCode(*status), c.status);
    EXPECT_EQ(session.Output(), c.output);
    // A run that ends normally writes nothing on standard error; every failing case expects just
    // INPUT_ENDED.
    EXPECT_EQ(session.Errors(), c.status == 0 ? "" : INPUT_ENDED);
}

const std::string WORKED_OUTPUT = ExpectedOutput(WORKED);

// Answers may be split by spaces or lines, and answers from a file are not echoed, so the output
// equals the terminal's. In KeysXThenN, x is rejected and the n after two spaces is taken. Input
// that ends where the last key is due ends with status 0; ending at the first key or at the rows
// to show adds a newline and status 1.
INSTANTIATE_TEST_SUITE_P(
    Scripts, StandardInputFromFile,
    testing::Values(
        FileCase{"WorkedExample", "Ann Bob 3 3 1 -2 3 -1 2 0 2 1 -3 n 6 6 q\n", WORKED_OUTPUT, 0},
        FileCase{"EndsAtTheLastKey", "Ann Bob 3 3 1 -2 3 -1 2 0 2 1 -3 n 6 6", WORKED_OUTPUT, 0},
        FileCase{"KeysXThenN", "Ann\nBob\n3\n3\n1 -2 3\n-1 2 0\n2 1 -3\nx\n  n\n6\n6\n\n",
                 ExpectedOutput(WorkedSetup() +
                                Script{{KeyQuestion("Ann"), "x", "x"}, {KEY_PROMPT, "n", "n"}} +
                                WorkedEnd()),
                 0},
        FileCase{"EndsAtTheKey", "Ann Bob 3 3 1 -2 3 -1 2 0 2 1 -3\n",
                 ExpectedOutput(WorkedSetup()) + KeyQuestion("Ann") + "\n", 1},
        FileCase{"EndsAtTheRowsToShow", "Ann Bob 3 3 1 -2 3 -1 2 0 2 1 -3 n 6\n",
                 ExpectedOutput(StepsBefore(WORKED, 15)) + WorkedResults("Ann", "Bob") +
                     RowsToShowPrompt(6) + "\n",
                 1}),
    [](const testing::TestParamInfo<FileCase>& info) { return info.param.name; });

} // namespace

namespace {

struct CommandLineCase {
    std::string name;
    std::vector<std::string> arguments;
    // Expected exit status: 0 for help and version, 2 for a wrong command line.
    int status;
    std::string output;      // what standard output begins with
    std::string errors = {}; // what standard error begins with
};

void PrintTo(const CommandLineCase& c, std::ostream* os) {
    *os << c.name;
}

class CommandLine : public testing::TestWithParam<CommandLineCase> {};

// Help, the version and a wrong command line end the program before the dialogue begins.
TEST_P(CommandLine, AnsweredBeforeTheDialogue) {
    const CommandLineCase& c = GetParam();
    PtySession session(PROGRAM, {.arguments = c.arguments});
    const std::optional<int> status = session.WaitForExit();
    ASSERT_TRUE(status.has_value()) << session.Output();
    EXPECT_EQ(ExitCode(*status), c.status);
    // Only prefixes are compared, since the usage text goes on past them.
    EXPECT_EQ(session.Output().substr(0, c.output.size()), c.output) << session.Output();
    EXPECT_EQ(session.Errors().substr(0, c.errors.size()), c.errors) << session.Errors();
    // Help prints the usage on standard output, an error prints it on standard error; every usage
    // text but the version's must name each option and the redirection example.
    const std::string& usage = c.status == 0 ? session.Output() : session.Errors();
    if (c.name != "Version") {
        for (const char* option : {"--analysis", "--csv FILE", "--plot FILE", "--version", "--help",
                                   "matrixgame < answers.txt"}) {
            EXPECT_NE(usage.find(option), std::string::npos) << option << " in\n" << usage;
        }
    }
    // The stream not chosen above must stay empty.
    if (c.status == 0) {
        EXPECT_EQ(session.Errors(), "");
    } else {
        EXPECT_EQ(session.Output(), "");
    }
}

// In ShortHelp, -h after -a still answers with help; the version line joins the literal and the
// PROJECT_VERSION macro into one string.
INSTANTIATE_TEST_SUITE_P(
    Options, CommandLine,
    testing::Values(
        CommandLineCase{"Help", {"--help"}, 0, "Usage: matrixgame [OPTION]...\n"},
        CommandLineCase{"ShortHelp", {"-a", "-h"}, 0, "Usage: matrixgame [OPTION]...\n"},
        CommandLineCase{"Version", {"--version"}, 0, "matrixgame " PROJECT_VERSION "\n"},
        CommandLineCase{"UnknownOption",
                        {"--bogus"},
                        2,
                        "",
                        "matrixgame: unknown option '--bogus'\nUsage: matrixgame [OPTION]...\n"},
        CommandLineCase{"MissingFileName",
                        {"-a", "--plot"},
                        2,
                        "",
                        "matrixgame: option '--plot' needs a file name\nUsage: matrixgame"},
        CommandLineCase{"Argument",
                        {"answers.txt"},
                        2,
                        "",
                        "matrixgame: unexpected argument 'answers.txt'\nUsage: matrixgame"}),
    [](const testing::TestParamInfo<CommandLineCase>& info) { return info.param.name; });

// Locale, terminal size and variables of no meaning to the program change none of its bytes.
TEST_F(MatrixGameOnTerminal, UnrelatedEnvironmentChangesNothing) {
    // Even MATRIXGAME_OPTIONS set to --analysis must not add the analysis, as the output must
    // equal the plain worked example.
    Start({.environment = {"LC_ALL=de_DE.UTF-8", "LANG=fr_FR.UTF-8", "TERM=dumb", "COLUMNS=20",
                           "LINES=5", "POSIXLY_CORRECT=1", "MATRIXGAME_OPTIONS=--analysis"}});
    PlayToTheEnd(AfterFirstPrompt(WorkedExample()));
    EXPECT_EQ(Session().Output(), ExpectedOutput(WorkedExample()));
    EXPECT_EQ(Session().Errors(), "");
}

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string FileContent(const std::string& path) {
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class RunFiles : public MatrixGameOnTerminal {
protected:
    // Each test gets a folder named after it, emptied first so files left by an earlier run cannot
    // count, and removed afterwards.
    void SetUp() override {
        folder_ = testing::TempDir() + "matrixgame_run_" +
                  testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string folder_;
};

// The worked example with every option, played at the keyboard: the dialogue and its keys are
// as always, the analysis follows the table before the last key, and both files are written.
TEST_F(RunFiles, AnalysisCsvAndPlot) {
    const std::string csv = folder_ + "/run.csv";
    const std::string svg = folder_ + "/run.svg";
    Start({.arguments = {"-a", "--csv", csv, "--plot", svg}});
    // Steps with an empty answer only wait for their output; the last key is sent after the
    // analysis.
    const Script script = WorkedSetup() + Script{{KeyQuestion("Ann"), "n", "n"}} +
                          Script{{ITERATIONS_PROMPT, "6\n"},
                                 {WorkedResults("Ann", "Bob") + RowsToShowPrompt(6), "6\n"},
                                 {WORKED_TABLE + "\n\n ===== A N A L Y S I S ====", ""},
                                 {"\n\n The same play continued:", ""},
                                 {"\n         6000", "q"}};
    PlayToTheEnd(AfterFirstPrompt(script));
    EXPECT_EQ(Session().Errors(), "");

    const std::string output = Session().Output();
    const std::string worked = ExpectedOutput(WorkedExample());
    // All of the plain worked run but its last byte must come first, byte for byte.
    ASSERT_EQ(output.substr(0, worked.size() - 1), worked.substr(0, worked.size() - 1));
    // On the unshifted game Ann's ( 7/20 17/40 9/40 ) wins 3/8 against each column, for column 1
    // 14/40 - 17/40 + 18/40 = 15/40. The best lower bound is B at k = 5, 16 / 5 - 3 = 0.2, and the
    // best upper A at k = 3, 11 / 3 - 3 = 0.666667; the second numbers are these less 3/8.
    for (const char* line :
         {"\n The exact value of the game is 3/8 = 0.375000",
          "\n An optimal strategy for Ann: ( 7/20  17/40  9/40 )",
          "\n An optimal strategy for Bob: ( 3/8  3/8  1/4 )",
          "\n   best lower bound (k = 5)                 0.200000      -0.175000",
          "\n   best upper bound (k = 3)                 0.666667       0.291667"}) {
        EXPECT_NE(output.find(line), std::string::npos) << line;
    }

    const std::string table = FileContent(csv);
    // Fifteen columns, with A before B although the table on screen shows B first.
    EXPECT_EQ(table.substr(0, table.find('\n')),
              "k,row,column,A1,A2,A3,B1,B2,B3,lower estimate,upper estimate,midpoint,best lower,"
              "best upper,mean price");
    // The header and six rows, each ending in a newline.
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 7);
    // Row 6 unshifted: A = 17 22 22 and B = 19 21 21 less 18 give -1 4 4 and 1 3 3; the estimates
    // are 1/6 and 4/6, their midpoint 0.416667, and the mean price 0.391667 as on screen.
    EXPECT_NE(table.find("\n6,2,1,-1,4,4,1,3,3,0.166667,0.666667,0.416667,0.200000,0.666667,"
                         "0.391667\n"),
              std::string::npos)
        << table;
    const std::string picture = FileContent(svg);
    EXPECT_EQ(picture.substr(0, 38), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    EXPECT_NE(picture.find("<title>Ann (3 strategies) against Bob (3 strategies), N = 6</title>"),
              std::string::npos);
    // The picture is checked as XML only where xmllint is installed.
    if (std::system("xmllint --version >/dev/null 2>&1") == 0) {
        EXPECT_EQ(std::system(("xmllint --noout '" + svg + "'").c_str()), 0);
    }
}

// A file that cannot be written costs no answers: the report is shown whole, the other file is
// written, and the program ends with status 1 and one line on standard error per file.
TEST_F(RunFiles, UnwritableFileAfterTheReport) {
    const std::string csv = folder_ + "/run.csv";
    const std::string svg = folder_ + "/pictures/run.svg";
    // A directory in place of run.csv cannot be opened for writing, and the pictures folder does
    // not exist.
    std::filesystem::create_directory(csv);
    const std::string answers = folder_ + "/answers.txt";
    std::ofstream(answers) << "Ann Bob 3 3 1 -2 3 -1 2 0 2 1 -3 n 6 6 q\n";

    PtySession session(PROGRAM, {.stdinFile = answers, .arguments = {"--csv", csv, "--plot", svg}});
    const std::optional<int> status = session.WaitForExit();
    ASSERT_TRUE(status.has_value()) << session.Output();
    // Status 1 comes from the files alone: the output equals the plain worked run and both errors
    // are reported, the csv file's first.
    EXPECT_EQ(ExitCode(*status), 1);
    EXPECT_EQ(session.Output(), WORKED_OUTPUT);
    EXPECT_EQ(session.Errors(), "matrixgame: cannot write " + csv + ": Is a directory\n" +
                                    "matrixgame: cannot write " + svg +
                                    ": No such file or directory\n");
    // The program neither writes into the directory nor creates the missing folder.
    EXPECT_TRUE(std::filesystem::is_empty(csv));
    EXPECT_FALSE(std::filesystem::exists(folder_ + "/pictures"));
}

} // namespace
