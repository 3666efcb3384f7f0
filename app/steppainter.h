#pragma once

#include "reduction.h"
#include "steprecorder.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRawFont>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>

class QPainter;

// The picture of one step of a solve, the same on the screen and on paper: the steps window's
// tableau (CStepTableau) and the printed report both draw a step with it.
//
// Laid out as the prices window lays out the problem: customers as columns C1.., producers as
// rows P1..; cell [i][j] (customer i, producer j) is in column i, row j. A column head holds the
// customer's potential u, a row head the producer's potential v. Each cell holds its price in a
// box in its top-right corner and, in its middle, the allocation of a basic cell in a frame (bold)
// or the evaluation u + v - c of a free one (plain), so that a basic 0 and a free 0 differ by more
// than their fill. Pairs, other basic cells, free cells and free cells with a positive evaluation
// each have a fill of their own; the entering cell has a solid outline and the leaving cell a
// dashed one; the cycle is a closed path through the middles of its cells, each with its sign in
// a badge in its top-left corner.
//
// Everything is measured and painted in drawing units: a drawing unit is a pixel of the screen
// at the natural size (zoom 1), and the fonts are sized in drawing units, so the caller scales
// the painter to place the picture at any size on any device (a widget, an image, a PDF, a
// printer). Grid rules are at least one device pixel wide at every scale.
class CStepPainter {
public:
    // The colours of the picture; the legend uses them too.
    static const QColor kPairFill;
    static const QColor kBasicFill;
    static const QColor kFreeFill;
    static const QColor kPositiveFill;
    static const QColor kPositiveText;
    static const QColor kHeadFill;
    static const QColor kGridLine;
    static const QColor kEnteringOutline;
    static const QColor kLeavingOutline;
    static const QColor kCycle;
    static const QColor kMarked;

    // The fonts are made from base's family and hinting: the screen's font for a widget, a font
    // without hinting for paper.
    explicit CStepPainter(const QFont& base);

    // The step to paint; measures the cells and heads to its widest texts, but never below room
    // for two-digit prices and evaluations, so that the steps of a usual solve have one size.
    void SetStep(const SolutionStep& step);
    const SolutionStep& GetStep() const { return m_step; }
    // The problem whose reduction the steps solve (reduction.h): the heads of dummy customers and
    // producers read "C4 (none)" and "P4 (none)", and a forbidden pair shows "M" in its price
    // box. In a greatest-total problem the box holds the pair's loss, and the pair's own profit
    // stands in braces, "{7}", in a strip along the bottom of the cell, left of the middle where
    // the cycle passes. The plain problem's reduction, the default, changes nothing.
    void SetReduction(const Reduction& reduction);
    // A blank picture is the grid with its heads' names and no numbers: no prices, values,
    // potentials or marks, for a worksheet a student fills in on paper. Off by default.
    void SetBlank(bool blank) { m_blank = blank; }

    // For practice: what of the step is drawn and what is marked as asked. Where a mask is set,
    // potentials, evaluations of free cells, the entering and leaving outlines and the cycle
    // beyond its first cycleCells cells are drawn only where shown; the marked head or cell gets
    // a frame of its own. Everything else (prices, allocations) is drawn as always.
    struct Mask {
        bool u[MAX_SIZE] = {};
        bool v[MAX_SIZE] = {};
        bool evaluation[MAX_SIZE][MAX_SIZE] = {};
        bool entering = false;
        bool leaving = false;
        int cycleCells = 0;
        int markedU = -1;   // the customer whose u is asked, or -1
        int markedV = -1;   // the producer whose v is asked, or -1
        int markedRow = -1; // the cell asked or under the cursor: customer, or -1
        int markedCol = -1; // and producer
    };
    // Sets the mask, or with nullptr draws the whole step again.
    void SetMask(const Mask* mask);

    // The whole picture, heads included.
    QSize Size() const;
    // Cell [customer][producer], grid lines excluded.
    QRect CellRect(int customer, int producer) const;
    // The middle of the cell's number, where the cycle path turns.
    QPoint CellMiddle(int customer, int producer) const;
    // Where the potential u of customer index (in its column head) or v of producer index (in
    // its row head) is written, with a little room round it: the box that practice frames when
    // it asks for that potential.
    QRect PotentialBox(bool u, int index) const;
    // The band across the middle of a cell where its number is written, for an answer typed in
    // the cell.
    QRect AnswerBox(int customer, int producer) const;
    // The width of the row heads and the height of the column heads; the grid rules that part
    // them from the cells lie at x = HeadWidth() and y = HeadHeight().
    int HeadWidth() const { return m_headWidth; }
    int HeadHeight() const { return m_headHeight; }
    // A column's width and a row's height, each with its rule.
    int ColumnPitch() const { return m_cellWidth + 1; }
    int RowPitch() const { return m_cellHeight + 1; }

    // Cells by index; empty ranges (first > last) where none.
    struct CellRange {
        int firstCustomer;
        int lastCustomer;
        int firstProducer;
        int lastProducer;
    };
    // The cells that lie in the part of the picture.
    CellRange CellsIn(const QRect& part) const;

    // The whole picture with its top-left corner at the painter's origin.
    void Paint(QPainter& painter) const;
    // The parts of the picture, for a caller that scrolls the cells under fixed heads: the cells
    // of the range with their rules, the heads of their columns and of their rows, and the
    // corner with the rules that part the heads from the cells, drawn across shown (the part of
    // the picture in view, from its top-left corner).
    void PaintCells(QPainter& painter, const CellRange& cells) const;
    void PaintColumnHeads(QPainter& painter, const CellRange& cells) const;
    void PaintRowHeads(QPainter& painter, const CellRange& cells) const;
    void PaintCorner(QPainter& painter, const QSize& shown) const;

    // A number as the picture writes it, with a real minus sign.
    static QString NumberText(int value);
    // What the picture's marks mean, as rich text in its own colours: one line where the width
    // allows.
    static QString LegendHtml();
    // LegendHtml, and for a greatest-total problem what the profit in braces is.
    static QString LegendHtml(const Reduction& reduction);

private:
    // The kinds of text, each with a font and a colour of its own, and each made from a number:
    // a price, a cell's value, a potential, or the index of a column or row.
    enum Text {
        ColumnName,
        RowName,
        UPotential,
        VPotential,
        Price,
        FreeValue,     // the evaluation of a free cell, not positive
        BasicValue,    // the allocation 0 of a basic cell, bold in a frame
        PairValue,     // the allocation 1 of a pair, bold in a frame
        PositiveValue, // a positive evaluation, bold
        DummyColumnName,
        DummyRowName,
        BigM,      // the price of a forbidden pair, whatever its number
        Profit,    // a greatest-total problem's own price of a pair, "{7}"
        PlusSign,  // the sign in a filled badge of the cycle
        MinusSign, // the sign in an open badge of the cycle
        TEXT_KINDS
    };
    // The glyphs of a text and where each stands from the text's start on its baseline; whole
    // when the font has every glyph of the text.
    struct Glyphs {
        QList<quint32> indexes;
        QList<QPointF> offsets;
        int width = 0; // the text's advance, rounded up
        bool whole = false;
    };
    struct TextKind {
        QFont font;
        QFontMetrics metrics{font};
        QRawFont raw; // the font's glyphs, for the run of the kind's texts
        QColor color;
        QString (*textOf)(int) = nullptr;
        QHash<int, Glyphs> laidOut; // by number, laid out once per font
        // The run: the glyphs of the texts written since the last FlushTexts, with their places.
        QList<quint32> runIndexes;
        QList<QPointF> runPositions;
    };

    void MakeFonts(double scale);
    // The kind's number laid out in glyphs, once per font.
    const Glyphs& LaidOut(Text kind, int number) const;
    int TextWidth(Text kind, int number) const;
    // Writes the text of the kind's number with its top-left corner at topLeft: into the kind's
    // run, which FlushTexts draws.
    void DrawText(QPainter& painter, Text kind, int number, const QPointF& topLeft) const;
    void FlushTexts(QPainter& painter, Text kind) const;
    Text ValueText(int customer, int producer) const;
    int CellValue(int customer, int producer) const;
    Text ColumnNameOf(int customer) const;
    Text RowNameOf(int producer) const;
    Text PriceOf(int customer, int producer) const;
    QColor CellFill(int customer, int producer) const;
    QRect PriceBox(int customer, int producer) const;
    // The box of the number in the middle of the cell, with room for its frame or chip.
    QRect ValueBox(int customer, int producer) const;
    void PaintCycle(QPainter& painter) const;
    void PaintPrices(QPainter& painter, const CellRange& cells) const;
    void PaintProfits(QPainter& painter, const CellRange& cells) const;
    void PaintValues(QPainter& painter, const CellRange& cells) const;
    void PaintBadges(QPainter& painter) const;
    void PaintMarkedFrame(QPainter& painter, const QRect& box) const;
    void PaintOutline(QPainter& painter, int customer, int producer, const QColor& color,
                      Qt::PenStyle style) const;

    bool ShowsCycleCell(size_t k) const;

    QFont m_base;
    bool m_blank = false;
    SolutionStep m_step{};
    bool m_masked = false;
    Mask m_mask;
    bool m_onCycle[MAX_SIZE][MAX_SIZE] = {}; // the cells of the step's cycle
    bool m_onPath[MAX_SIZE][MAX_SIZE] = {};  // the cells the drawn cycle passes through
    // Of the reduction: dummy customers (columns), dummy producers (rows), forbidden pairs.
    bool m_dummyCustomer[MAX_SIZE] = {};
    bool m_dummyProducer[MAX_SIZE] = {};
    bool m_forbidden[MAX_SIZE][MAX_SIZE] = {};
    // A greatest-total problem's own prices of the pairs that are neither a dummy's nor
    // forbidden, and whether a cell shows one.
    int m_profit[MAX_SIZE][MAX_SIZE] = {};
    bool m_showsProfit[MAX_SIZE][MAX_SIZE] = {};
    bool m_hasProfits = false;

    double m_scale = 0; // the scale the fonts were made for
    mutable std::array<TextKind, TEXT_KINDS> m_texts;

    int m_cellWidth = 0;
    int m_cellHeight = 0;
    int m_headWidth = 0;
    int m_headHeight = 0;
    int m_priceBoxWidth = 0;
    int m_priceBoxHeight = 0;
    int m_badge = 0; // diameter of a sign badge
    // The strip along the bottom of each cell that holds its profit; 0 where no cell has one.
    int m_profitStrip = 0;
};
