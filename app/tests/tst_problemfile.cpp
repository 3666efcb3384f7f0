#include "problemfile.h"

#include <QElapsedTimer>
#include <QtTest>

#include <random>

namespace {

// prices[i][j] = 10 (i + 1) + j + 1: customer and producer can be read off every price.
Problem NumberedProblem(int n) {
    Problem problem;
    problem.size = n;
    problem.pricesEntered = true;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            problem.prices[i][j] = 10 * (i + 1) + j + 1;
        }
    }
    return problem;
}

Problem SizeOnly(int n) {
    Problem problem;
    problem.size = n;
    return problem;
}

// Why the result is not what ParseProblemFile promises; empty when it is: exactly one of a problem
// and an error, a problem within its ranges, an error of one line of plain text.
QString BrokenPromise(const ParsedProblemFile& parsed) {
    if (parsed.problem.has_value() == !parsed.error.isEmpty()) {
        return QStringLiteral("problem and error: %1, \"%2\"")
            .arg(parsed.problem.has_value())
            .arg(parsed.error);
    }
    if (!parsed.problem) {
        for (const QChar c : parsed.error) {
            if (c.unicode() < 0x20 || c.unicode() > 0x7e) {
                return QStringLiteral("error with character %1: %2")
                    .arg(c.unicode())
                    .arg(parsed.error);
            }
        }
        return QString();
    }
    const Problem& problem = *parsed.problem;
    if (problem.size < 0 || problem.size > MAX_SIZE ||
        (problem.pricesEntered && problem.size == 0)) {
        return QStringLiteral("size %1, prices %2").arg(problem.size).arg(problem.pricesEntered);
    }
    if (problem.pricesEntered) {
        for (int i = 0; i < problem.size; ++i) {
            for (int j = 0; j < problem.size; ++j) {
                if (problem.prices[i][j] < 1 || problem.prices[i][j] > MAX_PRICE) {
                    return QStringLiteral("price [%1][%2] = %3")
                        .arg(i)
                        .arg(j)
                        .arg(problem.prices[i][j]);
                }
            }
        }
    }
    return QString();
}

} // namespace

// The velk problem file format: what is written, what is read back, and that no text can break
// the reader.
class ProblemFileTest : public QObject {
    Q_OBJECT

private slots:
    void writesTheDocumentedText_data();
    void writesTheDocumentedText();
    void readsBackWhatItWrites_data();
    void readsBackWhatItWrites();
    void readsWhatOtherToolsWrite_data();
    void readsWhatOtherToolsWrite();
    void largestInputs();
    void randomAndMutatedTexts();
};

void ProblemFileTest::writesTheDocumentedText_data() {
    QTest::addColumn<Problem>("problem");
    QTest::addColumn<QByteArray>("text");

    Problem example = SizeOnly(3);
    example.pricesEntered = true;
    const int prices[3][3] = {{12, 7, 30}, {5, 18, 9}, {22, 4, 11}};
    for (int i = 0; i < 3; ++i) {
        std::copy_n(prices[i], 3, example.prices[i]);
    }
    QTest::newRow("the example") << example
                                 << QByteArray("velk-problem 1\n"
                                               "3\n"
                                               "12  7 30\n"
                                               " 5 18  9\n"
                                               "22  4 11\n");
    QTest::newRow("line i is customer i, column j producer j")
        << NumberedProblem(2) << QByteArray("velk-problem 1\n2\n11 12\n21 22\n");
    QTest::newRow("size only") << SizeOnly(20) << QByteArray("velk-problem 1\n20\n");
    QTest::newRow("no size: empty") << Problem() << QByteArray();
}

void ProblemFileTest::writesTheDocumentedText() {
    QFETCH(Problem, problem);
    QFETCH(QByteArray, text);
    QCOMPARE(FormatProblemFile(problem), text);
}

void ProblemFileTest::readsBackWhatItWrites_data() {
    QTest::addColumn<Problem>("problem");

    QTest::newRow("no size") << Problem();
    QTest::newRow("size only, 1") << SizeOnly(1);
    QTest::newRow("size only, 20") << SizeOnly(20);
    Problem one = SizeOnly(1);
    one.pricesEntered = true;
    one.prices[0][0] = MAX_PRICE;
    QTest::newRow("1 x 1 at the largest price") << one;
    QTest::newRow("3 x 3 numbered") << NumberedProblem(3);
    Problem largest = SizeOnly(MAX_SIZE);
    largest.pricesEntered = true;
    std::mt19937 random(7);
    for (auto& row : largest.prices) {
        for (int& price : row) {
            // Prices of every width, 1 to 5 digits.
            price = std::uniform_int_distribution<int>(1, 5)(random) == 1
                        ? MAX_PRICE
                        : std::uniform_int_distribution<int>(1, 999)(random);
        }
    }
    largest.prices[19][0] = 1;
    QTest::newRow("20 x 20, every width") << largest;
}

void ProblemFileTest::readsBackWhatItWrites() {
    QFETCH(Problem, problem);
    const ParsedProblemFile parsed = ParseProblemFile(FormatProblemFile(problem));
    QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));
    QVERIFY(parsed.problem.has_value());
    QVERIFY(*parsed.problem == problem);
}

void ProblemFileTest::readsWhatOtherToolsWrite_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("asWritten");

    const QByteArray numbered = "velk-problem 1\n2\n11 12\n21 22\n";
    QTest::newRow("CR LF line ends")
        << QByteArray("velk-problem 1\r\n2\r\n11 12\r\n21 22\r\n") << numbered;
    QTest::newRow("byte order mark")
        << QByteArray("\xEF\xBB\xBFvelk-problem 1\n2\n11 12\n21 22\n") << numbered;
    QTest::newRow("tabs and runs of blanks")
        << QByteArray("velk-problem\t1 \n  2\t\n\t11\t \t12\n 21  22   \n") << numbered;
    QTest::newRow("blank lines between and after")
        << QByteArray("velk-problem 1\n\n2\n \n11 12\n\n21 22\n\n\t\n") << numbered;
    QTest::newRow("no line break at the end")
        << QByteArray("velk-problem 1\n2\n11 12\n21 22") << numbered;
    QTest::newRow("signs and leading zeros")
        << QByteArray("velk-problem 1\n+2\n011 +12\n21 0022\n") << numbered;
    QTest::newRow("size only, no line break")
        << QByteArray("velk-problem 1\n2") << QByteArray("velk-problem 1\n2\n");
}

void ProblemFileTest::readsWhatOtherToolsWrite() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, asWritten);
    const ParsedProblemFile parsed = ParseProblemFile(text);
    QVERIFY2(parsed.problem.has_value(), qPrintable(parsed.error));
    QCOMPARE(FormatProblemFile(*parsed.problem), asWritten);
}

// The largest texts are read in one pass: a file of the largest size, and one byte more.
void ProblemFileTest::largestInputs() {
    QByteArray blanks = "velk-problem 1\n1\n7";
    blanks += QByteArray(MAX_PROBLEM_FILE_SIZE - blanks.size(), ' ');
    QElapsedTimer timer;
    timer.start();
    ParsedProblemFile parsed = ParseProblemFile(blanks);
    QVERIFY2(parsed.problem.has_value(), qPrintable(parsed.error));
    QCOMPARE(parsed.problem->prices[0][0], 7);

    QByteArray digits = "velk-problem 1\n";
    digits += QByteArray(MAX_PROBLEM_FILE_SIZE - digits.size(), '9');
    parsed = ParseProblemFile(digits);
    QCOMPARE(parsed.error, QStringLiteral("Line 2: the size does not fit in 32 bits."));

    QByteArray lines = "velk-problem 1\n20\n";
    lines += QByteArray(MAX_PROBLEM_FILE_SIZE - lines.size(), '\n');
    parsed = ParseProblemFile(lines);
    QVERIFY2(parsed.problem.has_value(), qPrintable(parsed.error));
    QCOMPARE(parsed.problem->size, 20);
    QVERIFY(!parsed.problem->pricesEntered);

    blanks += ' ';
    parsed = ParseProblemFile(blanks);
    QVERIFY(!parsed.problem);
    QCOMPARE(parsed.error,
             QStringLiteral("The file is too large for a velk problem file (over 1 MiB)."));
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
}

// Random byte strings, strings of the format's own characters, and valid files with a few
// random changes: every one gives either a valid problem, which is written and read back the
// same, or a one-line message. The generator has a fixed seed, so a failure can be repeated.
void ProblemFileTest::randomAndMutatedTexts() {
    std::mt19937 random(20240615);
    auto below = [&random](int bound) {
        return std::uniform_int_distribution<int>(0, bound - 1)(random);
    };
    const QByteArray alphabet = "0123456789 \t\r\n-+.x";
    const QByteArray pieces[] = {"velk-problem 1\n", "\n", " ",  "0",  "99999", "100000",
                                 "4294967297",       "-1", "20", "21", "\r\n",  "\xEF\xBB\xBF"};

    QElapsedTimer timer;
    timer.start();
    int problems = 0;
    int errors = 0;
    auto check = [&](const QByteArray& text) {
        const ParsedProblemFile parsed = ParseProblemFile(text);
        const QString broken = BrokenPromise(parsed);
        if (!broken.isEmpty()) {
            return QStringLiteral("%1 for the text %2")
                .arg(broken, QString::fromLatin1(text.toHex()));
        }
        if (parsed.problem) {
            ++problems;
            const ParsedProblemFile again = ParseProblemFile(FormatProblemFile(*parsed.problem));
            if (!again.problem || !(*again.problem == *parsed.problem)) {
                return QStringLiteral("not read back alike: %1")
                    .arg(QString::fromLatin1(text.toHex()));
            }
        } else {
            ++errors;
        }
        return QString();
    };

    for (int round = 0; round < 4000; ++round) {
        QByteArray bytes(below(200), Qt::Uninitialized);
        for (char& byte : bytes) {
            byte = char(below(256));
        }
        const QString failure = check(bytes);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));

        QByteArray text = round % 2 == 0 ? QByteArray("velk-problem 1\n") : QByteArray();
        for (int k = below(60); k > 0; --k) {
            text += below(4) == 0 ? pieces[below(int(std::size(pieces)))]
                                  : QByteArray(1, alphabet[below(alphabet.size())]);
        }
        const QString failure2 = check(text);
        QVERIFY2(failure2.isEmpty(), qPrintable(failure2));
    }

    for (int round = 0; round < 6000; ++round) {
        Problem problem = SizeOnly(1 + below(MAX_SIZE));
        problem.pricesEntered = below(5) != 0;
        for (int i = 0; i < problem.size; ++i) {
            for (int j = 0; j < problem.size; ++j) {
                problem.prices[i][j] = below(3) == 0 ? 1 + below(MAX_PRICE) : 1 + below(99);
            }
        }
        QByteArray text = FormatProblemFile(problem);
        for (int k = 1 + below(3); k > 0; --k) {
            QList<QByteArray> lines = text.split('\n');
            const int at = below(int(text.size()) + 1);
            switch (below(8)) {
            case 0: // a byte replaced
                if (at < text.size()) {
                    text[at] = char(below(256));
                }
                break;
            case 1: // a character of the format inserted
                text.insert(at, alphabet[below(alphabet.size())]);
                break;
            case 2: // a byte removed
                text.remove(at, 1);
                break;
            case 3: // a piece inserted
                text.insert(at, pieces[below(int(std::size(pieces)))]);
                break;
            case 4: // a line repeated
                lines.insert(below(int(lines.size())), lines[below(int(lines.size()))]);
                text = lines.join('\n');
                break;
            case 5: // a line removed
                lines.removeAt(below(int(lines.size())));
                text = lines.join('\n');
                break;
            case 6: // cut short
                text.truncate(at);
                break;
            case 7: // a digit changed, which mostly keeps the file valid
                if (at < text.size() && text[at] >= '0' && text[at] <= '9') {
                    text[at] = char('0' + below(10));
                }
                break;
            }
        }
        const QString failure = check(text);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    // The changes reach both kinds of result often, so both sides of the promise were tried.
    QVERIFY2(problems > 1000 && errors > 1000,
             qPrintable(QStringLiteral("%1 problems, %2 errors").arg(problems).arg(errors)));
    QVERIFY2(timer.elapsed() < 60000, qPrintable(QString::number(timer.elapsed())));
}

QTEST_APPLESS_MAIN(ProblemFileTest)
#include "tst_problemfile.moc"
