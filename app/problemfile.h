#pragma once

#include "assignment.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QIODevice;

#include <optional>

// The problem as a velk document file holds it, and the file's text format:
//
//     velk-problem 1
//     3
//     12  7 30
//      5 18  9
//     22  4 11
//
// The first line names the format and its version. The next holds n, the size (1..MAX_SIZE).
// When prices are entered, n lines of n prices follow: line i for customer i, its column j for
// producer j, as in PriceMatrix[i][j]; a price is a whole number from 1 to MAX_PRICE. Numbers are
// separated by blanks (spaces or tabs), lines end with LF or CR LF (never CR alone), blank lines
// after the first line are ignored and a UTF-8 byte order mark before it is skipped. A file
// without the prices holds the size only. An empty file holds a problem with no size: earlier
// versions of velk wrote every document so.
//
// Reading and writing are plain functions of the text, without windows; ReadProblemFile reads the
// text from a device first.

// The largest price a file may hold: the prices window takes at most five digits.
inline constexpr int MAX_PRICE = 99999;
// No problem file is larger; a larger file is refused before it is read whole.
inline constexpr qsizetype MAX_PROBLEM_FILE_SIZE = 1024 * 1024;

struct Problem {
    // n, 1..MAX_SIZE, or 0 when no size is set.
    int size = 0;
    // The n x n region of prices holds valid prices. Never true while size is 0.
    bool pricesEntered = false;
    // prices[i][j]: the price of pairing customer i with producer j; only the n x n region counts,
    // and only while pricesEntered.
    int prices[MAX_SIZE][MAX_SIZE] = {};
};

// Problems are equal when a file stores them alike: the same size and, when prices are entered,
// the same prices in the region.
bool operator==(const Problem& a, const Problem& b);

// What a file's text holds: the problem, or why the text is not a problem file.
struct ParsedProblemFile {
    std::optional<Problem> problem;
    // Empty when problem holds a value; otherwise one sentence for the user, starting with the
    // line it is about ("Line 3: ..."), or about the whole file.
    QString error;
};

// Reads the whole text. Any text gives either a valid problem (size 0..MAX_SIZE, prices
// 1..MAX_PRICE in the region when entered) or an error; it takes time linear in the text's
// length.
ParsedProblemFile ParseProblemFile(QByteArrayView text);

// Reads the device to its end, but never more than MAX_PROBLEM_FILE_SIZE + 1 bytes, so that a
// larger file is refused without being read whole, and parses what it read as ParseProblemFile
// does. A read that fails gives the device's reason as the error.
ParsedProblemFile ReadProblemFile(QIODevice& device);

// The text of the file for the problem: empty for a problem with no size; prices right-aligned
// in columns. Precondition: the problem is valid as ParseProblemFile describes.
QByteArray FormatProblemFile(const Problem& problem);
