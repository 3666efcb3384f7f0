#include "scriptcommand.h"

#include "assignment.h"
#include "blockingset.h"
#include "kindsteps.h"
#include "kindtext.h"
#include "platform/openfile.h"
#include "platform/resources.h"
#include "platform/savefile.h"
#include "problemfile.h"
#include "problemreport.h"
#include "randomprices.h"
#include "reduction.h"
#include "steprecorder.h"
#include "steptext.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <limits>
#include <optional>
#include <vector>

namespace {

using Action = ScriptCommand::Action;

// The options of the command line. A command option chooses the action; every other option
// belongs to one command and is refused with any other.
enum class Option {
    Help,
    Version,
    Solve,
    Steps,
    ExportPdf,
    Worksheet,
    Answer,
    Full,
    StepsRange,
    Random,
    Seed,
    MaxPrice,
    Output
};

struct OptionName {
    QLatin1StringView name;
    Option option;
    bool takesValue;
    Action command; // the action the option chooses, or the one it belongs to
};

constexpr OptionName kOptions[] = {
    {QLatin1StringView("-h"), Option::Help, false, Action::Help},
    {QLatin1StringView("--help"), Option::Help, false, Action::Help},
    {QLatin1StringView("--version"), Option::Version, false, Action::Version},
    {QLatin1StringView("--solve"), Option::Solve, false, Action::Solve},
    {QLatin1StringView("--steps"), Option::Steps, false, Action::Solve},
    {QLatin1StringView("--export-pdf"), Option::ExportPdf, true, Action::ExportPdf},
    {QLatin1StringView("--worksheet"), Option::Worksheet, false, Action::ExportPdf},
    {QLatin1StringView("--answer"), Option::Answer, false, Action::ExportPdf},
    {QLatin1StringView("--full"), Option::Full, false, Action::ExportPdf},
    {QLatin1StringView("--steps-range"), Option::StepsRange, true, Action::ExportPdf},
    {QLatin1StringView("--random"), Option::Random, true, Action::Random},
    {QLatin1StringView("--seed"), Option::Seed, true, Action::Random},
    {QLatin1StringView("--max-price"), Option::MaxPrice, true, Action::Random},
    {QLatin1StringView("-o"), Option::Output, true, Action::Random},
    {QLatin1StringView("--output"), Option::Output, true, Action::Random},
};

bool IsCommand(Option option) {
    return option == Option::Help || option == Option::Version || option == Option::Solve ||
           option == Option::ExportPdf || option == Option::Random;
}

const OptionName* FindOption(QStringView name) {
    const auto found = std::find_if(std::begin(kOptions), std::end(kOptions),
                                    [name](const OptionName& o) { return o.name == name; });
    return found != std::end(kOptions) ? found : nullptr;
}

// The option by which the command is written, for messages.
QLatin1StringView CommandName(Action command) {
    for (const OptionName& o : kOptions) {
        if (o.command == command && IsCommand(o.option) && o.name.startsWith(u"--")) {
            return o.name;
        }
    }
    return {};
}

ScriptCommand Failed(const QString& error) {
    ScriptCommand failed;
    failed.action = Action::Fail;
    failed.error = error;
    return failed;
}

// A whole number of decimal digits alone (no sign, no blanks) from low to high.
std::optional<qulonglong> WholeNumber(const QString& text, qulonglong low, qulonglong high) {
    // More digits than 20 cannot be in range and would overflow the conversion.
    if (text.isEmpty() || text.size() > 20 ||
        !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        return std::nullopt;
    }
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok);
    if (!ok || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// The values an option's number may take, and what the number is, for the message that refuses
// another.
struct NumberRange {
    qulonglong low;
    qulonglong high;
    const char* what;
};

std::optional<NumberRange> RangeOf(Option option) {
    switch (option) {
    case Option::Random:
        return NumberRange{1, MAX_SIZE, "the size of '--random'"};
    case Option::Seed:
        return NumberRange{0, std::numeric_limits<unsigned>::max(), "the seed"};
    case Option::MaxPrice:
        return NumberRange{1, MAX_PRICE, "the largest price"};
    default:
        return std::nullopt;
    }
}

// Writes all of the bytes to the stream and flushes it; false when they could not be written
// (a full disk, a closed descriptor).
bool WriteAll(std::FILE* stream, const QByteArray& bytes) {
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) ==
               size_t(bytes.size()) &&
           std::fflush(stream) == 0;
}

// The one line on standard error for a file that cannot be read or written.
int ReportFileError(const QString& path, const QString& reason) {
    QString line = QStringLiteral("velk: %1: %2").arg(path, reason);
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    WriteAll(stderr, (line + QLatin1Char('\n')).toLocal8Bit());
    return 1;
}

int WriteStandardOutput(const QByteArray& text) {
    return WriteAll(stdout, text)
               ? 0
               : ReportFileError(QStringLiteral("standard output"), qt_error_string(errno));
}

// The problem of the file when it has a size and prices, which solving and the report need;
// otherwise reported.
std::optional<Problem> LoadProblem(const QString& path) {
    QFile file;
    QString error;
    if (!AfxOpenRegularFile(file, path, error)) {
        ReportFileError(path, error);
        return std::nullopt;
    }
    const ParsedProblemFile parsed = ReadProblemFile(file);
    if (!parsed.problem) {
        ReportFileError(path, parsed.error);
        return std::nullopt;
    }
    if (parsed.problem->size == 0) {
        ReportFileError(path, QStringLiteral("The file holds no problem: it sets no size and "
                                             "no prices."));
        return std::nullopt;
    }
    if (!parsed.problem->pricesEntered) {
        ReportFileError(path, QStringLiteral("The problem has no prices: the file holds its size "
                                             "only."));
        return std::nullopt;
    }
    return parsed.problem;
}

// Puts the problem where the solver and the report read it.
void EnterProblem(const Problem& problem) {
    for (int i = 0; i < problem.size; ++i) {
        std::copy_n(problem.prices[i], problem.size, PriceMatrix[i]);
    }
    g_pricesEntered = true;
}

// What the solve looks for: "least total price" for a plain problem; for another kind the sense,
// the numbers when they differ and the forbidden pairs, such as "greatest total, 4 producers and
// 5 customers, 1 forbidden pair".
QString KindText(const ProblemKind& kind) {
    QString text = kind.sense == ProblemSense::GreatestTotal ? QStringLiteral("greatest total")
                                                             : QStringLiteral("least total price");
    if (kind.producers != kind.customers) {
        text += QStringLiteral(", %1 producers and %2 customers")
                    .arg(kind.producers)
                    .arg(kind.customers);
    }
    int forbidden = 0;
    for (int i = 0; i < kind.customers; ++i) {
        forbidden += static_cast<int>(
            std::count(kind.forbidden[i], kind.forbidden[i] + kind.producers, true));
    }
    if (forbidden > 0) {
        text +=
            QStringLiteral(", %1 forbidden pair%2").arg(forbidden).arg(forbidden == 1 ? "" : "s");
    }
    return text;
}

// "Kind: ...", a line "Ck - Pj: price" for each customer's pair, "Total: t". Precondition: the
// n x n region of AssignmentTableau holds the solve of PriceMatrix.
QString SolutionText(int n) {
    QString text = QStringLiteral("Kind: %1\n").arg(KindText(PlainKind(n)));
    int total = 0;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            if (AssignmentTableau.cells[i][j].allocation == 1) {
                text +=
                    QStringLiteral("C%1 - P%2: %3\n").arg(i + 1).arg(j + 1).arg(PriceMatrix[i][j]);
                total += PriceMatrix[i][j];
            }
        }
    }
    return text + QStringLiteral("Total: %1\n").arg(total);
}

// The same for a problem of another kind, in its own terms: a line "Ck - Pj: price" (the profit
// for the greatest total) for each served customer, "Ck unserved" for each other one, and the
// total of the given prices.
QString KindSolutionText(const ProblemKind& kind, const PairingResult& result) {
    QString text = QStringLiteral("Kind: %1\n").arg(KindText(kind));
    for (int i = 0; i < kind.customers; ++i) {
        const int j = result.producerOf[i];
        text +=
            j < 0 ? QStringLiteral("C%1 unserved\n").arg(i + 1)
                  : QStringLiteral("C%1 - P%2: %3\n").arg(i + 1).arg(j + 1).arg(PriceMatrix[i][j]);
    }
    return text + QStringLiteral("Total: %1\n").arg(result.total);
}

// A problem of another kind, solved through its reduction. When no pairing avoids the forbidden
// pairs, the kind and the reason are printed and nothing is solved. With --steps, the sentence
// of the reduction comes before the steps, whose prices are the reduced ones.
int SolveOfKind(const Problem& problem, bool steps) {
    const ProblemKind kind = KindOf(problem);
    const QString kindLine = QStringLiteral("Kind: %1\n").arg(KindText(kind));
    if (const std::optional<BlockingSet> blocking = FindBlockingSet(kind)) {
        return WriteStandardOutput(
            kindLine.toUtf8() + QByteArray::fromStdString(DescribeBlockingSet(*blocking)) + '\n');
    }
    const Reduction reduction = ReduceProblem(kind, PriceMatrix);
    if (!steps) {
        return WriteStandardOutput(KindSolutionText(kind, SolveReduced(reduction)).toUtf8());
    }
    PairingResult result;
    const std::vector<SolutionStep> recorded = SolveReducedRecordingSteps(reduction, result);
    return WriteStandardOutput(KindSolutionText(kind, result).toUtf8() + '\n' +
                               QByteArray::fromStdString(AllStepsTextOfKind(reduction, recorded)));
}

int Solve(const ScriptCommand& command) {
    const std::optional<Problem> problem = LoadProblem(command.problemPath);
    if (!problem) {
        return 1;
    }
    EnterProblem(*problem);
    if (!IsPlain(KindOf(*problem))) {
        return SolveOfKind(*problem, command.steps);
    }
    if (!command.steps) {
        SolveAssignment(problem->size);
        return WriteStandardOutput(SolutionText(problem->size).toUtf8());
    }
    const std::vector<SolutionStep> steps = SolveAndRecordSteps(problem->size);
    return WriteStandardOutput(SolutionText(problem->size).toUtf8() + '\n' +
                               QByteArray::fromStdString(AllStepsText(steps)));
}

// The handout of the problem in PriceMatrix as a PDF, named after the document, with the steps
// of its solve; empty when it could not be drawn. Leaves the tableau solved. The one place where
// the command line makes the report.
QByteArray HandoutPdf(const QString& documentName, int n, const ReportHandout& handout,
                      const ProblemKind& kind) {
    if (IsPlain(kind)) {
        CProblemReport report(documentName, QDate::currentDate(), n, SolveAndRecordSteps(n));
        report.SetHandout(handout);
        return report.ToPdf();
    }
    // A problem of another kind: the steps of its reduction, or none when no pairing avoids the
    // forbidden pairs.
    const Reduction reduction = ReduceProblem(kind, PriceMatrix);
    PairingResult result;
    CProblemReport report(documentName, QDate::currentDate(), n,
                          FindBlockingSet(kind) ? std::vector<SolutionStep>()
                                                : SolveReducedRecordingSteps(reduction, result));
    report.SetReduction(reduction);
    report.SetHandout(handout);
    return report.ToPdf();
}

// "A-B", "A-" (to the last step) or "A" (that step alone), steps counted from 1.
std::optional<std::pair<int, int>> StepsRange(const QString& text) {
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    const QString from = dash < 0 ? text : text.first(dash);
    const QString to = dash < 0 ? text : text.mid(dash + 1);
    const std::optional<qulonglong> first = WholeNumber(from, 1, std::numeric_limits<int>::max());
    if (!first) {
        return std::nullopt;
    }
    if (to.isEmpty()) {
        return std::pair(int(*first), 0);
    }
    const std::optional<qulonglong> last = WholeNumber(to, *first, std::numeric_limits<int>::max());
    if (!last) {
        return std::nullopt;
    }
    return std::pair(int(*first), int(*last));
}

// Qt's own notes on the session (no runtime folder, a missing font) are not the script's
// business: standard error carries only the line of a failure, so that a script can pass it
// on. Qt's critical and fatal messages are still written.
void DropQtNotes(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        WriteAll(stderr, (QStringLiteral("velk: ") + message + QLatin1Char('\n')).toLocal8Bit());
    }
}

int ExportPdf(const ScriptCommand& command, char* programName) {
    const std::optional<Problem> problem = LoadProblem(command.problemPath);
    if (!problem) {
        return 1;
    }
    // The report draws with Qt's fonts and the program's pictures, which need the application
    // object, but it shows no window: on the offscreen platform it needs no display, whether the
    // session has one or not.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(DropQtNotes);
    int argc = 1;
    char* argv[] = {programName, nullptr};
    QApplication application(argc, argv);

    EnterProblem(*problem);
    const QByteArray pdf = HandoutPdf(QFileInfo(command.problemPath).fileName(), problem->size,
                                      command.handout, KindOf(*problem));
    QString error;
    if (pdf.isEmpty()) {
        error = QStringLiteral("The report could not be drawn.");
    } else if (AfxSaveFile(command.outputPath, pdf, error)) {
        return 0;
    }
    return ReportFileError(command.outputPath, error);
}

int WriteRandomProblem(const ScriptCommand& command) {
    Problem problem;
    problem.size = command.size;
    problem.pricesEntered = true;
    std::srand(command.seed);
    DrawRandomPrices(problem.prices, command.size, command.maxPrice);
    QString error;
    return AfxSaveFile(command.outputPath, FormatProblemFile(problem), error)
               ? 0
               : ReportFileError(command.outputPath, error);
}

} // namespace

ScriptCommand ParseScriptCommand(const QStringList& arguments) {
    ScriptCommand command;
    QStringList files;     // the arguments that are not options
    QString foreignOption; // the first one-dash argument velk does not know: Qt's, or a mistake
    std::vector<const OptionName*> belonging; // the options given that belong to a command
    bool seedGiven = false;
    bool optionsEnded = false;
    const OptionName* handoutOption = nullptr; // the last of --worksheet, --answer, --full given
    for (qsizetype a = 0; a < arguments.size(); ++a) {
        const QString& argument = arguments[a];
        if (optionsEnded || !argument.startsWith(QLatin1Char('-')) || argument == u"-") {
            files << argument;
            continue;
        }
        if (argument == u"--") {
            optionsEnded = true;
            continue;
        }
        QStringView name = argument;
        QString value;
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        const bool inlineValue = argument.startsWith(u"--") && equals > 0;
        if (inlineValue) {
            name = QStringView(argument).first(equals);
            value = argument.mid(equals + 1);
        }
        const OptionName* option = FindOption(name);
        if (option == nullptr) {
            if (argument.startsWith(u"--")) {
                return Failed(QStringLiteral("unknown option '%1'").arg(name));
            }
            if (foreignOption.isEmpty()) {
                foreignOption = argument;
            }
            continue;
        }
        if (option->option == Option::Worksheet) {
            // The number of blank steps, when one follows.
            if (!inlineValue && a + 1 < arguments.size() &&
                WholeNumber(arguments[a + 1], 0, std::numeric_limits<int>::max())) {
                value = arguments[++a];
            }
        } else if (option->takesValue && !inlineValue) {
            if (a + 1 >= arguments.size()) {
                return Failed(QStringLiteral("option '%1' needs a value").arg(name));
            }
            value = arguments[++a];
        } else if (!option->takesValue && inlineValue) {
            return Failed(QStringLiteral("option '%1' takes no value").arg(name));
        }

        if (option->option == Option::Help || option->option == Option::Version) {
            command.action = option->command;
            return command;
        }
        if (IsCommand(option->option)) {
            if (command.action != Action::Window && command.action != option->command) {
                return Failed(QStringLiteral("options '%1' and '%2' do not go together")
                                  .arg(CommandName(command.action), name));
            }
            command.action = option->command;
        } else {
            belonging.push_back(option);
        }

        qulonglong number = 0;
        if (const std::optional<NumberRange> range = RangeOf(option->option)) {
            const std::optional<qulonglong> parsed = WholeNumber(value, range->low, range->high);
            if (!parsed) {
                return Failed(QStringLiteral("%1 must be a whole number from %2 to %3, not '%4'")
                                  .arg(QLatin1StringView(range->what))
                                  .arg(range->low)
                                  .arg(range->high)
                                  .arg(value));
            }
            number = *parsed;
        }

        switch (option->option) {
        case Option::Help:
        case Option::Version:
        case Option::Solve:
            break;
        case Option::Steps:
            command.steps = true;
            break;
        case Option::Worksheet:
        case Option::Answer:
        case Option::Full:
        case Option::StepsRange: {
            const ReportHandout::Kind kind =
                option->option == Option::Worksheet ? ReportHandout::Kind::Worksheet
                : option->option == Option::Answer  ? ReportHandout::Kind::Answer
                                                    : ReportHandout::Kind::Full;
            if (handoutOption != nullptr && command.handout.kind != kind) {
                return Failed(QStringLiteral("options '%1' and '%2' do not go together")
                                  .arg(handoutOption->name, name));
            }
            handoutOption = option;
            command.handout.kind = kind;
            if (option->option == Option::Worksheet && !value.isEmpty()) {
                const std::optional<qulonglong> blank =
                    WholeNumber(value, 0, ReportHandout::MAX_BLANK_STEPS);
                if (!blank) {
                    return Failed(QStringLiteral("the number of steps of '--worksheet' must be a "
                                                 "whole number from 0 to %1, not '%2'")
                                      .arg(ReportHandout::MAX_BLANK_STEPS)
                                      .arg(value));
                }
                command.handout.blankSteps = int(*blank);
            }
            if (option->option == Option::StepsRange) {
                const std::optional<std::pair<int, int>> range = StepsRange(value);
                if (!range) {
                    return Failed(QStringLiteral("the steps of '--steps-range' must be A-B, A- or "
                                                 "A, whole numbers from 1 with A <= B, not '%1'")
                                      .arg(value));
                }
                command.handout.firstStep = range->first;
                command.handout.lastStep = range->second;
            }
            break;
        }
        case Option::ExportPdf:
        case Option::Output:
            if (value.isEmpty()) {
                return Failed(QStringLiteral("option '%1' needs a file name").arg(name));
            }
            command.outputPath = value;
            break;
        case Option::Random:
            command.size = int(number);
            break;
        case Option::Seed:
            command.seed = unsigned(number);
            seedGiven = true;
            break;
        case Option::MaxPrice:
            command.maxPrice = int(number);
            break;
        }
    }

    for (const OptionName* option : belonging) {
        if (option->command != command.action) {
            return Failed(QStringLiteral("option '%1' goes only with '%2'")
                              .arg(option->name, CommandName(option->command)));
        }
    }
    if (command.action == Action::Window) {
        // Qt takes its own options and the window opens the first file named, as always.
        return command;
    }
    if (!foreignOption.isEmpty()) {
        return Failed(QStringLiteral("unknown option '%1'").arg(foreignOption));
    }
    const QLatin1StringView name = CommandName(command.action);
    if (command.action == Action::Random) {
        if (!files.isEmpty()) {
            return Failed(QStringLiteral("unexpected argument '%1'").arg(files.first()));
        }
        if (!seedGiven) {
            return Failed(QStringLiteral("'%1' needs '--seed S'").arg(name));
        }
        if (command.outputPath.isEmpty()) {
            return Failed(QStringLiteral("'%1' needs '-o FILE'").arg(name));
        }
        if (command.maxPrice == 0) {
            command.maxPrice = RANDOM_MAX_PRICE;
        }
        return command;
    }
    if (files.isEmpty()) {
        return Failed(QStringLiteral("'%1' needs a problem file").arg(name));
    }
    if (files.size() > 1) {
        return Failed(QStringLiteral("unexpected argument '%1'").arg(files[1]));
    }
    command.problemPath = files.first();
    return command;
}

QString ScriptUsageText() {
    return QStringLiteral(
               "Usage: velk [FILE.vlk]\n"
               "       velk --solve [--steps] FILE.vlk\n"
               "       velk --export-pdf OUT.pdf [--worksheet [STEPS] | --answer |\n"
               "                                 --full [--steps-range A-B]] FILE.vlk\n"
               "       velk --random N --seed S [--max-price P] -o FILE.vlk\n"
               "Solves the assignment problem by the method of potentials. Without options velk "
               "opens\n"
               "its window, with the problem file FILE.vlk when one is named. The options below "
               "answer\n"
               "without a window and need no display.\n"
               "\n"
               "  --solve FILE.vlk        print the kind of problem, the chosen pairs (customer -\n"
               "                          producer: price) and the total\n"
               "    --steps               then every step of the method, as \"Copy all steps\" "
               "copies\n"
               "                          them\n"
               "  --export-pdf OUT.pdf FILE.vlk\n"
               "                          write the report of the solved problem into OUT.pdf, as\n"
               "                          File > Export as PDF does\n"
               "    --worksheet [STEPS]   the problem only: the prices and blank tableaux for the\n"
               "                          staircase start and STEPS steps after it (0 to %4; 3 by\n"
               "                          default), for students to solve on paper\n"
               "    --answer              the prices, the solution, the pairs and the total,\n"
               "                          without the steps\n"
               "    --full                the prices, the solution and every step (the default)\n"
               "    --steps-range A-B     with --full, the steps from A to B only (from 1; A- to\n"
               "                          the last step, A for step A alone)\n"
               "  --random N              write a problem of size N (1 to %1) with random prices\n"
               "    --seed S              the seed of the prices (0 to 4294967295): the same seed\n"
               "                          gives the same prices\n"
               "    --max-price P         prices from 1 to P (1 to %2; %3 by default)\n"
               "    -o, --output FILE.vlk the problem file to write\n"
               "  -h, --help              print this help and exit\n"
               "      --version           print the version and exit\n"
               "\n"
               "Exit status: 0 when done, 1 when a file cannot be read or written (nothing is "
               "left\n"
               "behind), 2 for a bad command line.\n")
        .arg(MAX_SIZE)
        .arg(MAX_PRICE)
        .arg(RANDOM_MAX_PRICE)
        .arg(ReportHandout::MAX_BLANK_STEPS);
}

int RunScriptCommand(const ScriptCommand& command, char* programName) {
    // A write beyond the file-size limit (ulimit -f) fails with EFBIG and is reported, instead of
    // the signal ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    switch (command.action) {
    case Action::Help:
        return WriteStandardOutput(ScriptUsageText().toUtf8());
    case Action::Version:
        return WriteStandardOutput(QByteArray("velk ") + FindVersionInfo().version + '\n');
    case Action::Solve:
        return Solve(command);
    case Action::ExportPdf:
        return ExportPdf(command, programName);
    case Action::Random:
        return WriteRandomProblem(command);
    case Action::Fail:
        WriteAll(
            stderr,
            QStringLiteral("velk: %1\n%2").arg(command.error, ScriptUsageText()).toLocal8Bit());
        return 2;
    case Action::Window:
        break;
    }
    return 2;
}
