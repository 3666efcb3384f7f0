#include "problemfile.h"

#include <QIODevice>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace {

constexpr QByteArrayView kFormatName = "velk-problem";
constexpr QByteArrayView kFormatVersion = "1";
// The version of problems that are not plain.
constexpr QByteArrayView kKindsVersion = "2";
constexpr QByteArrayView kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The lines of a text, numbered from 1, each without its line break.
class LineReader {
public:
    explicit LineReader(QByteArrayView text) : m_rest(text) {}

    bool AtEnd() const { return m_rest.isEmpty(); }
    // The number of the last line read; 0 before the first.
    int Number() const { return m_number; }
    // An empty line at the end of the text.
    QByteArrayView Next() {
        const qsizetype end = m_rest.indexOf('\n');
        QByteArrayView line = end < 0 ? m_rest : m_rest.first(end);
        m_rest = end < 0 ? QByteArrayView() : m_rest.sliced(end + 1);
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        ++m_number;
        return line;
    }

private:
    QByteArrayView m_rest;
    int m_number = 0;
};

// The blank-separated words of a line: the first up to capacity of them, and how many there are.
template <size_t capacity> struct Words {
    std::array<QByteArrayView, capacity> word;
    qsizetype count = 0;
};

template <size_t capacity> Words<capacity> SplitWords(QByteArrayView line) {
    Words<capacity> words;
    qsizetype k = 0;
    while (k < line.size()) {
        while (k < line.size() && IsBlank(line[k])) {
            ++k;
        }
        const qsizetype start = k;
        while (k < line.size() && !IsBlank(line[k])) {
            ++k;
        }
        if (k > start) {
            if (words.count < qsizetype(capacity)) {
                words.word[size_t(words.count)] = line.sliced(start, k - start);
            }
            ++words.count;
        }
    }
    return words;
}

enum class NumberKind { Whole, NotWhole, Beyond32Bits };

struct Number {
    NumberKind kind;
    int value; // valid for Whole
};

// A whole number is an optional sign and decimal digits, and must fit in 32 bits.
Number ReadNumber(QByteArrayView word) {
    qsizetype k = 0;
    const bool negative = word.startsWith('-');
    if (negative || word.startsWith('+')) {
        k = 1;
    }
    if (k == word.size()) {
        return {NumberKind::NotWhole, 0};
    }
    // Stops growing once past every 32-bit value, so that long words cannot overflow it.
    constexpr std::int64_t kBeyond = std::int64_t(std::numeric_limits<int>::max()) + 2;
    std::int64_t magnitude = 0;
    for (; k < word.size(); ++k) {
        const char c = word[k];
        if (c < '0' || c > '9') {
            return {NumberKind::NotWhole, 0};
        }
        if (magnitude < kBeyond) {
            magnitude = magnitude * 10 + (c - '0');
        }
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return {NumberKind::Beyond32Bits, 0};
    }
    return {NumberKind::Whole, int(value)};
}

// The word in quotes, to follow a message, when it is short plain text; otherwise nothing, so
// that a binary file's bytes never reach the message.
QString Quoted(QByteArrayView word) {
    constexpr qsizetype kLongest = 20;
    if (word.size() > kLongest) {
        return QString();
    }
    for (const char c : word) {
        if (c < '!' || c > '~') {
            return QString();
        }
    }
    return QStringLiteral(": \"%1\"").arg(QString::fromLatin1(word));
}

ParsedProblemFile Error(int line, const QString& what) {
    return {std::nullopt, QStringLiteral("Line %1: %2.").arg(QString::number(line), what)};
}

// The error for a number that is not in lo..hi, named by what; nullopt when it is.
std::optional<QString> CheckNumber(QByteArrayView word, const QString& what, int lo, int hi,
                                   int* value) {
    const Number number = ReadNumber(word);
    switch (number.kind) {
    case NumberKind::NotWhole:
        return QStringLiteral("%1 is not a whole number%2").arg(what, Quoted(word));
    case NumberKind::Beyond32Bits:
        return QStringLiteral("%1 does not fit in 32 bits").arg(what);
    case NumberKind::Whole:
        break;
    }
    if (number.value < lo || number.value > hi) {
        return QStringLiteral("%1 is %2, outside %3..%4")
            .arg(what)
            .arg(number.value)
            .arg(lo)
            .arg(hi);
    }
    *value = number.value;
    return std::nullopt;
}

// The next line that is not blank, with the reader on it; nullopt at the end of the text.
std::optional<QByteArrayView> NextFilledLine(LineReader& lines) {
    while (!lines.AtEnd()) {
        const QByteArrayView line = lines.Next();
        for (const char c : line) {
            if (!IsBlank(c)) {
                return line;
            }
        }
    }
    return std::nullopt;
}

} // namespace

ProblemKind KindOf(const Problem& problem) {
    ProblemKind kind = problem.kind;
    if (kind.producers == 0 || kind.customers == 0) {
        kind = PlainKind(problem.size);
    }
    if (!problem.pricesEntered) {
        for (auto& row : kind.forbidden) {
            std::fill(std::begin(row), std::end(row), false);
        }
    }
    return kind;
}

bool operator==(const Problem& a, const Problem& b) {
    if (a.size != b.size || a.pricesEntered != b.pricesEntered || !(KindOf(a) == KindOf(b))) {
        return false;
    }
    if (a.pricesEntered) {
        const ProblemKind kind = KindOf(a);
        for (int i = 0; i < kind.customers; ++i) {
            for (int j = 0; j < kind.producers; ++j) {
                if (!kind.forbidden[i][j] && a.prices[i][j] != b.prices[i][j]) {
                    return false;
                }
            }
        }
    }
    return true;
}

namespace {

// The lines of prices after the numbers: n lines of m entries, read into problem. With
// forbiddenAllowed an entry may be "x" or "-" for a forbidden pair. Without any line the problem
// has no prices. nullopt when the lines are read; otherwise the error.
std::optional<ParsedProblemFile> ReadPriceLines(LineReader& lines, Problem& problem, int m, int n,
                                                bool forbiddenAllowed) {
    for (int i = 0; i < n; ++i) {
        const std::optional<QByteArrayView> row = NextFilledLine(lines);
        if (!row) {
            if (i == 0) {
                return std::nullopt;
            }
            return Error(
                lines.Number() + 1,
                QStringLiteral("the file ends before the prices of customer %1").arg(i + 1));
        }
        const auto prices = SplitWords<MAX_SIZE>(*row);
        for (int j = 0; j < m && j < prices.count; ++j) {
            const QByteArrayView word = prices.word[size_t(j)];
            if (forbiddenAllowed && (word == "x" || word == "-")) {
                problem.kind.forbidden[i][j] = true;
                continue;
            }
            if (const auto error =
                    CheckNumber(word, QStringLiteral("the price for producer %1").arg(j + 1), 1,
                                MAX_PRICE, &problem.prices[i][j])) {
                return Error(lines.Number(), *error);
            }
        }
        if (prices.count != m) {
            return Error(lines.Number(), QStringLiteral("customer %1 needs %2 prices, one for each "
                                                        "producer, and the line holds %3")
                                             .arg(i + 1)
                                             .arg(m)
                                             .arg(prices.count));
        }
    }
    if (NextFilledLine(lines)) {
        return Error(lines.Number(),
                     QStringLiteral("there is more after the prices of the last customer"));
    }
    problem.pricesEntered = true;
    return std::nullopt;
}

// Version 1 after its first line: the size, then the prices.
ParsedProblemFile ReadVersion1(LineReader& lines) {
    Problem problem;
    const std::optional<QByteArrayView> sizeLine = NextFilledLine(lines);
    if (!sizeLine) {
        return Error(lines.Number() + 1, QStringLiteral("the size is missing"));
    }
    const auto sizeWords = SplitWords<1>(*sizeLine);
    if (const auto error = CheckNumber(sizeWords.word[0], QStringLiteral("the size"), 1, MAX_SIZE,
                                       &problem.size)) {
        return Error(lines.Number(), *error);
    }
    if (sizeWords.count > 1) {
        return Error(lines.Number(), QStringLiteral("there is more on the line than the size"));
    }
    if (auto error = ReadPriceLines(lines, problem, problem.size, problem.size, false)) {
        return *error;
    }
    return {problem, QString()};
}

// A line of version 2 that names a number: "producers 4". nullopt when *value is read.
std::optional<ParsedProblemFile> ReadNamedNumber(LineReader& lines, QByteArrayView name,
                                                 int* value) {
    const QString what = QStringLiteral("the number of %1").arg(QString::fromLatin1(name));
    const std::optional<QByteArrayView> line = NextFilledLine(lines);
    if (!line) {
        return Error(lines.Number() + 1, QStringLiteral("%1 is missing").arg(what));
    }
    const auto words = SplitWords<2>(*line);
    if (words.word[0] != name || words.count < 2) {
        return Error(
            lines.Number(),
            QStringLiteral("the line must be \"%1\" and %2").arg(QString::fromLatin1(name), what));
    }
    if (const auto error = CheckNumber(words.word[1], what, 1, MAX_SIZE, value)) {
        return Error(lines.Number(), *error);
    }
    if (words.count > 2) {
        return Error(lines.Number(), QStringLiteral("there is more on the line than %1").arg(what));
    }
    return std::nullopt;
}

// Version 2 after its first line: the numbers, the sense, then the prices and forbidden pairs.
ParsedProblemFile ReadVersion2(LineReader& lines) {
    Problem problem;
    ProblemKind& kind = problem.kind;
    if (auto error = ReadNamedNumber(lines, "producers", &kind.producers)) {
        return *error;
    }
    if (auto error = ReadNamedNumber(lines, "customers", &kind.customers)) {
        return *error;
    }
    problem.size = std::max(kind.producers, kind.customers);

    const QString senseWanted = QStringLiteral("\"least total\" or \"greatest total\"");
    const std::optional<QByteArrayView> senseLine = NextFilledLine(lines);
    if (!senseLine) {
        return Error(lines.Number() + 1,
                     QStringLiteral("the sense, %1, is missing").arg(senseWanted));
    }
    const auto sense = SplitWords<3>(*senseLine);
    if (sense.count != 2 || sense.word[1] != "total" ||
        (sense.word[0] != "least" && sense.word[0] != "greatest")) {
        return Error(lines.Number(), QStringLiteral("the line must be %1").arg(senseWanted));
    }
    kind.sense =
        sense.word[0] == "greatest" ? ProblemSense::GreatestTotal : ProblemSense::LeastTotal;

    if (auto error = ReadPriceLines(lines, problem, kind.producers, kind.customers, true)) {
        return *error;
    }
    return {problem, QString()};
}

} // namespace

ParsedProblemFile ParseProblemFile(QByteArrayView text, int newestVersion) {
    if (text.size() > MAX_PROBLEM_FILE_SIZE) {
        return {std::nullopt, QStringLiteral("The file is too large for a velk problem file "
                                             "(over %1 MiB).")
                                  .arg(MAX_PROBLEM_FILE_SIZE / (1024 * 1024))};
    }
    if (text.isEmpty()) {
        return {Problem(), QString()};
    }
    if (text.startsWith(kByteOrderMark)) {
        text = text.sliced(kByteOrderMark.size());
    }

    LineReader lines(text);
    const QByteArrayView firstLine = lines.Next();
    // Lines that end with CR alone make the whole file one line, with the CRs inside it.
    if (firstLine.startsWith(kFormatName) && firstLine.contains('\r')) {
        return {std::nullopt, QStringLiteral("The lines of the file end with CR only; a velk "
                                             "problem file's lines end with LF or CR LF.")};
    }
    const auto header = SplitWords<3>(firstLine);
    if (header.count < 2 || header.word[0] != kFormatName) {
        return Error(1, QStringLiteral("not a velk problem file (its first line must be "
                                       "\"velk-problem 1\")"));
    }
    if (header.count == 2 && header.word[1] == kFormatVersion) {
        return ReadVersion1(lines);
    }
    if (header.count == 2 && header.word[1] == kKindsVersion && newestVersion >= 2) {
        return ReadVersion2(lines);
    }
    return Error(1, newestVersion >= 2
                        ? QStringLiteral("a velk problem file of another format version; this "
                                         "program reads versions 1 and 2")
                        : QStringLiteral("a velk problem file of another format version; this "
                                         "program reads version 1"));
}

ParsedProblemFile ReadProblemFile(QIODevice& device) {
    // One byte more than a problem file may have, so that a larger one is recognised.
    QByteArray text(MAX_PROBLEM_FILE_SIZE + 1, Qt::Uninitialized);
    qsizetype length = 0;
    while (length < text.size()) {
        const qint64 read = device.read(text.data() + length, text.size() - length);
        if (read < 0) {
            return {std::nullopt, device.errorString()};
        }
        if (read == 0) {
            break;
        }
        length += read;
    }
    text.truncate(length);
    return ParseProblemFile(text);
}

namespace {

// The lines of prices, right-aligned in columns: n lines of m entries, "x" for a forbidden pair.
QByteArray FormatPriceLines(const Problem& problem, const ProblemKind& kind) {
    auto entry = [&](int i, int j) {
        return kind.forbidden[i][j] ? QByteArray("x") : QByteArray::number(problem.prices[i][j]);
    };
    qsizetype width = 1;
    for (int i = 0; i < kind.customers; ++i) {
        for (int j = 0; j < kind.producers; ++j) {
            width = std::max(width, entry(i, j).size());
        }
    }
    QByteArray text;
    for (int i = 0; i < kind.customers; ++i) {
        for (int j = 0; j < kind.producers; ++j) {
            if (j > 0) {
                text += ' ';
            }
            text += entry(i, j).rightJustified(width);
        }
        text += '\n';
    }
    return text;
}

} // namespace

QByteArray FormatProblemFile(const Problem& problem) {
    if (problem.size == 0) {
        return QByteArray();
    }
    const ProblemKind kind = KindOf(problem);
    QByteArray text;
    if (IsPlain(kind)) {
        text = kFormatName.toByteArray() + ' ' + kFormatVersion.toByteArray() + '\n' +
               QByteArray::number(problem.size) + '\n';
    } else {
        text = kFormatName.toByteArray() + ' ' + kKindsVersion.toByteArray() + '\n' + "producers " +
               QByteArray::number(kind.producers) + '\n' + "customers " +
               QByteArray::number(kind.customers) + '\n' +
               (kind.sense == ProblemSense::GreatestTotal ? "greatest" : "least") + " total\n";
    }
    if (problem.pricesEntered) {
        text += FormatPriceLines(problem, kind);
    }
    return text;
}
