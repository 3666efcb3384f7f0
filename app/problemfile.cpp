#include "problemfile.h"

#include <QIODevice>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace {

constexpr QByteArrayView kFormatName = "velk-problem";
constexpr QByteArrayView kFormatVersion = "1";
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

bool operator==(const Problem& a, const Problem& b) {
    if (a.size != b.size || a.pricesEntered != b.pricesEntered) {
        return false;
    }
    if (a.pricesEntered) {
        for (int i = 0; i < a.size; ++i) {
            for (int j = 0; j < a.size; ++j) {
                if (a.prices[i][j] != b.prices[i][j]) {
                    return false;
                }
            }
        }
    }
    return true;
}

ParsedProblemFile ParseProblemFile(QByteArrayView text) {
    if (text.size() > MAX_PROBLEM_FILE_SIZE) {
        return {std::nullopt, QStringLiteral("The file is too large for a velk problem file "
                                             "(over %1 MiB).")
                                  .arg(MAX_PROBLEM_FILE_SIZE / (1024 * 1024))};
    }
    Problem problem;
    if (text.isEmpty()) {
        return {problem, QString()};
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
    if (header.count > 2 || header.word[1] != kFormatVersion) {
        return Error(1, QStringLiteral("a velk problem file of another format version; this "
                                       "program reads version 1"));
    }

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

    const int n = problem.size;
    for (int i = 0; i < n; ++i) {
        const std::optional<QByteArrayView> row = NextFilledLine(lines);
        if (!row) {
            if (i == 0) {
                return {problem, QString()};
            }
            return Error(
                lines.Number() + 1,
                QStringLiteral("the file ends before the prices of customer %1").arg(i + 1));
        }
        const auto prices = SplitWords<MAX_SIZE>(*row);
        for (int j = 0; j < n && j < prices.count; ++j) {
            if (const auto error = CheckNumber(
                    prices.word[size_t(j)], QStringLiteral("the price for producer %1").arg(j + 1),
                    1, MAX_PRICE, &problem.prices[i][j])) {
                return Error(lines.Number(), *error);
            }
        }
        if (prices.count != n) {
            return Error(lines.Number(), QStringLiteral("customer %1 needs %2 prices, one for each "
                                                        "producer, and the line holds %3")
                                             .arg(i + 1)
                                             .arg(n)
                                             .arg(prices.count));
        }
    }
    if (NextFilledLine(lines)) {
        return Error(lines.Number(),
                     QStringLiteral("there is more after the prices of the last customer"));
    }
    problem.pricesEntered = true;
    return {problem, QString()};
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

QByteArray FormatProblemFile(const Problem& problem) {
    if (problem.size == 0) {
        return QByteArray();
    }
    QByteArray text = kFormatName.toByteArray() + ' ' + kFormatVersion.toByteArray() + '\n' +
                      QByteArray::number(problem.size) + '\n';
    if (!problem.pricesEntered) {
        return text;
    }
    qsizetype width = 1;
    for (int i = 0; i < problem.size; ++i) {
        for (int j = 0; j < problem.size; ++j) {
            width = std::max(width, QByteArray::number(problem.prices[i][j]).size());
        }
    }
    for (int i = 0; i < problem.size; ++i) {
        for (int j = 0; j < problem.size; ++j) {
            if (j > 0) {
                text += ' ';
            }
            text += QByteArray::number(problem.prices[i][j]).rightJustified(width);
        }
        text += '\n';
    }
    return text;
}
