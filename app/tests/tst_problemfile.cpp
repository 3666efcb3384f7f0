#include "problemfile.h"

#include <QElapsedTimer>
#include <QtTest>

#include <algorithm>
#include <iterator>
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

// m producers and n customers; customer i pays producer j 10 (i + 1) + j + 1 when prices are
// entered.
Problem KindProblem(int m, int n, ProblemSense sense, bool pricesEntered) {
    Problem problem;
    problem.size = std::max(m, n);
    problem.kind.producers = m;
    problem.kind.customers = n;
    problem.kind.sense = sense;
    problem.pricesEntered = pricesEntered;
    for (int i = 0; i < n && pricesEntered; ++i) {
        for (int j = 0; j < m; ++j) {
            problem.prices[i][j] = 10 * (i + 1) + j + 1;
        }
    }
    return problem;
}

// The example of the format's description: 4 producers, 5 customers, profits, C1/P4 forbidden.
Problem ProfitExample() {
    Problem problem = KindProblem(4, 5, ProblemSense::GreatestTotal, true);
    const int profits[5][4] = {
        {7, 3, 5, 0}, {4, 9, 6, 2}, {8, 6, 7, 5}, {3, 5, 9, 6}, {6, 7, 4, 9}};
    for (int i = 0; i < 5; ++i) {
        std::copy_n(profits[i], 4, problem.prices[i]);
    }
    problem.kind.forbidden[0][3] = true;
    return problem;
}

const QString kVersion1Refusal = QStringLiteral(
    "Line 1: a velk problem file of another format version; this program reads version 1.");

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
    const ProblemKind kind = KindOf(problem);
    if (problem.size != std::max(kind.producers, kind.customers)) {
        return QStringLiteral("size %1 of %2 producers and %3 customers")
            .arg(problem.size)
            .arg(kind.producers)
            .arg(kind.customers);
    }
    if (problem.pricesEntered) {
        for (int i = 0; i < kind.customers; ++i) {
            for (int j = 0; j < kind.producers; ++j) {
                if (kind.forbidden[i][j]) {
                    continue;
                }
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
    void refusesBrokenVersion2_data();
    void refusesBrokenVersion2();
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

    // Version 2, only for problems that are not plain.
    QTest::newRow("version 2: the example") << ProfitExample()
                                            << QByteArray("velk-problem 2\n"
                                                          "producers 4\n"
                                                          "customers 5\n"
                                                          "greatest total\n"
                                                          "7 3 5 x\n"
                                                          "4 9 6 2\n"
                                                          "8 6 7 5\n"
                                                          "3 5 9 6\n"
                                                          "6 7 4 9\n");
    QTest::newRow("version 2: more producers, numbers only")
        << KindProblem(3, 2, ProblemSense::LeastTotal, false)
        << QByteArray("velk-problem 2\nproducers 3\ncustomers 2\nleast total\n");
    Problem forbidden = NumberedProblem(2);
    forbidden.kind = PlainKind(2);
    forbidden.kind.forbidden[1][0] = true;
    QTest::newRow("version 2: a forbidden pair, x right-aligned")
        << forbidden
        << QByteArray("velk-problem 2\nproducers 2\ncustomers 2\nleast total\n"
                      "11 12\n x 22\n");
    QTest::newRow("version 2: greatest total of a square problem")
        << KindProblem(2, 2, ProblemSense::GreatestTotal, true)
        << QByteArray("velk-problem 2\nproducers 2\ncustomers 2\ngreatest total\n11 12\n21 22\n");
    // A plain problem stays in version 1 however its kind is stated, and forbidden pairs are
    // stored only with the prices.
    Problem statedPlain = NumberedProblem(2);
    statedPlain.kind = PlainKind(2);
    QTest::newRow("plain kind stated: version 1")
        << statedPlain << QByteArray("velk-problem 1\n2\n11 12\n21 22\n");
    Problem forbiddenWithoutPrices = SizeOnly(2);
    forbiddenWithoutPrices.kind = PlainKind(2);
    forbiddenWithoutPrices.kind.forbidden[0][0] = true;
    QTest::newRow("forbidden pair without prices: version 1")
        << forbiddenWithoutPrices << QByteArray("velk-problem 1\n2\n");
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

    QTest::newRow("version 2: profits, forbidden pair, 4 x 5") << ProfitExample();
    QTest::newRow("version 2: 1 producer, 20 customers")
        << KindProblem(1, 20, ProblemSense::LeastTotal, true);
    QTest::newRow("version 2: 20 producers, 1 customer, greatest")
        << KindProblem(20, 1, ProblemSense::GreatestTotal, true);
    QTest::newRow("version 2: numbers only") << KindProblem(7, 13, ProblemSense::LeastTotal, false);
    Problem everyKind = largest;
    everyKind.kind = PlainKind(MAX_SIZE);
    everyKind.kind.customers = 13;
    everyKind.kind.sense = ProblemSense::GreatestTotal;
    for (int i = 0; i < 13; ++i) {
        everyKind.kind.forbidden[i][(i * 7) % MAX_SIZE] = true;
    }
    QTest::newRow("version 2: 20 x 13, every width, forbidden pairs") << everyKind;
    Problem allForbidden = KindProblem(2, 2, ProblemSense::LeastTotal, true);
    for (auto& row : allForbidden.kind.forbidden) {
        std::fill(std::begin(row), std::end(row), true);
    }
    QTest::newRow("version 2: every pair forbidden") << allForbidden;
}

void ProblemFileTest::readsBackWhatItWrites() {
    QFETCH(Problem, problem);
    const ParsedProblemFile parsed = ParseProblemFile(FormatProblemFile(problem));
    QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));
    QVERIFY(parsed.problem.has_value());
    QVERIFY(*parsed.problem == problem);
    QCOMPARE(FormatProblemFile(*parsed.problem), FormatProblemFile(problem));
    // The reader of version 1 reads the plain problems alike and refuses the others at once.
    const ParsedProblemFile version1 = ParseProblemFile(FormatProblemFile(problem), 1);
    if (IsPlain(KindOf(problem))) {
        QVERIFY(version1.problem && *version1.problem == problem);
    } else {
        QVERIFY(!version1.problem);
        QCOMPARE(version1.error, kVersion1Refusal);
    }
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
    QTest::newRow("version 2: dashes, blanks, CR LF and blank lines")
        << QByteArray("velk-problem 2\r\n\n producers\t2 \r\ncustomers 1\r\n\r\ngreatest   "
                      "total\r\n- 05\r\n\r\n")
        << QByteArray("velk-problem 2\nproducers 2\ncustomers 1\ngreatest total\nx 5\n");
    QTest::newRow("version 2 of a plain problem is written as version 1")
        << QByteArray("velk-problem 2\nproducers 2\ncustomers 2\nleast total\n11 12\n21 22\n")
        << numbered;
}

void ProblemFileTest::readsWhatOtherToolsWrite() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, asWritten);
    const ParsedProblemFile parsed = ParseProblemFile(text);
    QVERIFY2(parsed.problem.has_value(), qPrintable(parsed.error));
    QCOMPARE(FormatProblemFile(*parsed.problem), asWritten);
}

void ProblemFileTest::refusesBrokenVersion2_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("error");

    const QByteArray head = "velk-problem 2\nproducers 3\ncustomers 2\nleast total\n";
    QTest::newRow("version 3") << QByteArray("velk-problem 3\n3\n")
                               << "Line 1: a velk problem file of another format version; this "
                                  "program reads versions 1 and 2.";
    QTest::newRow("version 2 with a size line")
        << QByteArray("velk-problem 2\n3\n")
        << "Line 2: the line must be \"producers\" and the number of producers.";
    QTest::newRow("producers missing")
        << QByteArray("velk-problem 2\n") << "Line 2: the number of producers is missing.";
    QTest::newRow("customers before producers")
        << QByteArray("velk-problem 2\ncustomers 3\nproducers 2\n")
        << "Line 2: the line must be \"producers\" and the number of producers.";
    QTest::newRow("21 customers") << QByteArray("velk-problem 2\nproducers 3\ncustomers 21\n")
                                  << "Line 3: the number of customers is 21, outside 1..20.";
    QTest::newRow("customers not a number")
        << QByteArray("velk-problem 2\nproducers 3\ncustomers five\n")
        << "Line 3: the number of customers is not a whole number: \"five\".";
    QTest::newRow("more after the number")
        << QByteArray("velk-problem 2\nproducers 3 4\n")
        << "Line 2: there is more on the line than the number of producers.";
    QTest::newRow("sense missing") << QByteArray("velk-problem 2\nproducers 3\ncustomers 2\n")
                                   << "Line 4: the sense, \"least total\" or \"greatest total\", "
                                      "is missing.";
    QTest::newRow("sense misspelt")
        << QByteArray("velk-problem 2\nproducers 3\ncustomers 2\nmaximise\n")
        << "Line 4: the line must be \"least total\" or \"greatest total\".";
    QTest::newRow("a price missing")
        << head + "1 2 3\n4 5\n"
        << "Line 6: customer 2 needs 3 prices, one for each producer, and the line holds 2.";
    QTest::newRow("a line of prices missing")
        << head + "1 2 3\n"
        << "Line 6: the file ends before the prices of customer 2.";
    QTest::newRow("a line too many") << head + "1 2 3\n4 5 6\n7 8 9\n"
                                     << "Line 7: there is more after the prices of the last "
                                        "customer.";
    QTest::newRow("price 0") << head + "1 2 3\n4 0 6\n"
                             << "Line 6: the price for producer 2 is 0, outside 1..99999.";
    QTest::newRow("another mark than x")
        << head + "1 2 3\n4 * 6\n"
        << "Line 6: the price for producer 2 is not a whole number: \"*\".";
    // Forbidden pairs belong to version 2 only.
    QTest::newRow("x in version 1") << QByteArray("velk-problem 1\n2\n11 x\n21 22\n")
                                    << "Line 3: the price for producer 2 is not a whole number: "
                                       "\"x\".";
}

void ProblemFileTest::refusesBrokenVersion2() {
    QFETCH(QByteArray, text);
    QFETCH(QString, error);
    const ParsedProblemFile parsed = ParseProblemFile(text);
    QVERIFY(!parsed.problem);
    QCOMPARE(parsed.error, error);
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
        // The reader of version 1 reads every text as before: a version 1 file alike, with the
        // same errors, and any other version refused.
        const ParsedProblemFile version1 = ParseProblemFile(text, 1);
        const bool refusedVersion = version1.error == kVersion1Refusal;
        if (version1.problem ? !parsed.problem || !(*parsed.problem == *version1.problem)
                             : !refusedVersion && parsed.error != version1.error) {
            return QStringLiteral("read unlike version 1: %1")
                .arg(QString::fromLatin1(text.toHex()));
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

    for (int round = 0; round < 9000; ++round) {
        Problem problem = SizeOnly(1 + below(MAX_SIZE));
        problem.pricesEntered = below(5) != 0;
        for (int i = 0; i < problem.size; ++i) {
            for (int j = 0; j < problem.size; ++j) {
                problem.prices[i][j] = below(3) == 0 ? 1 + below(MAX_PRICE) : 1 + below(99);
            }
        }
        // After 6000 plain problems, problems of other kinds, written in version 2.
        if (round >= 6000) {
            problem.kind = PlainKind(problem.size);
            (below(2) == 0 ? problem.kind.producers : problem.kind.customers) =
                1 + below(problem.size);
            problem.kind.sense = ProblemSense(below(2));
            for (int i = 0; i < problem.size; ++i) {
                for (int j = 0; j < problem.size; ++j) {
                    problem.kind.forbidden[i][j] = below(6) == 0;
                }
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
