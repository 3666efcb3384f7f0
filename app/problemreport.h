#pragma once

#include "steprecorder.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <functional>
#include <vector>

class QPagedPaintDevice;
class QPainter;

// The report of a problem, for printing and for a PDF handout. It opens with a title, the
// document's name and the date, and the prices laid out as the prices window lays them out
// (customers as columns, producers as rows). A solved problem goes on with the solution drawing of
// the view, the chosen pairs with their prices and the total, and from a new page on every step of
// the method as the steps window shows it: the tableau with its marks and potentials, the total,
// the line that says what happens and the cycle. An unsolved one says that no solution has been
// found yet. Every page ends with "Page k of K".
//
// The report is laid out in blocks (the title, the prices, the drawing, the pairs, each step)
// that are never split between pages; a page holds as many as fit, and a block larger than a page
// is drawn smaller to fit.
//
// The report reads the problem where the program keeps it: the first n rows and columns of
// PriceMatrix and, when solved, of AssignmentTableau, whose steps it records when it is made. The
// tables must not change between making the report and painting it.
class CProblemReport {
public:
    // Precondition: 1 <= n <= MAX_SIZE and the prices are entered; when solved, AssignmentTableau
    // holds the solve of these prices (the view's m_solved).
    CProblemReport(const QString& documentName, const QDate& date, int n, bool solved);

    // Paints the report onto the pages of the device, from its first page on. Returns the number
    // of pages, 0 when the device cannot be painted on.
    int Paint(QPagedPaintDevice& device) const;

    // The report as a PDF document on A4 pages with margins of 15 mm.
    QByteArray ToPdf() const;

private:
    // A part of the report that stays on one page. paint draws it with its top-left corner at
    // the painter's origin, in device units.
    struct Block {
        qreal width;
        qreal height;
        bool newPage; // starts a new page
        std::function<void(QPainter&)> paint;
    };
    struct Metrics;

    std::vector<Block> Layout(const Metrics& m) const;
    Block TitleBlock(const Metrics& m) const;
    Block PricesBlock(const Metrics& m) const;
    Block DrawingBlock(const Metrics& m) const;
    Block PairsBlock(const Metrics& m) const;
    Block UnsolvedBlock(const Metrics& m) const;
    Block StepsHeadBlock(const Metrics& m) const;
    Block StepBlock(const Metrics& m, int index) const;

    QString m_documentName;
    QDate m_date;
    int m_n;
    bool m_solved;
    int m_prices[MAX_SIZE][MAX_SIZE] = {}; // [customer][producer]
    int m_producerOf[MAX_SIZE] = {};       // the producer paired with each customer, when solved
    std::vector<SolutionStep> m_steps;     // empty while unsolved
};
