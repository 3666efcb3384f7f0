#pragma once

#include "reduction.h"
#include "reporthandout.h"
#include "solutiondrawing.h"
#include "steprecorder.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <functional>
#include <optional>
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
// The report reads the prices where the program keeps them, the first n rows and columns of
// PriceMatrix, when it is made; the solution and its steps are given to it. It solves nothing.
class CProblemReport {
public:
    // Precondition: 1 <= n <= MAX_SIZE and the prices are entered. steps are the steps of the
    // solve of these prices (RecordStepsKeepingTableau gives them without touching the solved
    // tableau), the last one optimal; empty for an unsolved problem.
    CProblemReport(const QString& documentName, const QDate& date, int n,
                   std::vector<SolutionStep> steps);

    // The problem is not plain and steps solve its reduction: step 0 says what the reduction did
    // (DescribeReduction), the tableaux name the dummies and show "M", and the last step and the
    // chosen pairs give the result in the problem's own terms (DescribeResult).
    void SetReduction(const Reduction& reduction);
    // What the report holds: the full solution unless a worksheet or an answer is chosen.
    void SetHandout(const ReportHandout& handout) { m_handout = handout; }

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

    // A greatest-total problem: its figures are profits.
    bool HasProfits() const;
    // The pairs of the last step, the optimum. Precondition: solved.
    CSolutionDrawing::Pairs Solution() const;
    std::vector<Block> Layout(const Metrics& m) const;
    Block TitleBlock(const Metrics& m) const;
    Block PricesBlock(const Metrics& m) const;
    Block DrawingBlock(const Metrics& m) const;
    Block PairsBlock(const Metrics& m) const;
    Block UnsolvedBlock(const Metrics& m) const;
    Block StepsHeadBlock(const Metrics& m) const;
    Block StepBlock(const Metrics& m, int index) const;
    Block WorksheetHeadBlock(const Metrics& m) const;
    // A blank tableau to fill in, for step index (0 for the staircase start).
    Block BlankStepBlock(const Metrics& m, int index) const;

    QString m_documentName;
    QDate m_date;
    int m_n;
    int m_prices[MAX_SIZE][MAX_SIZE] = {}; // [customer][producer]
    std::vector<SolutionStep> m_steps;     // empty while unsolved
    std::optional<Reduction> m_reduction;  // set for a problem that is not plain
    ReportHandout m_handout;
};
