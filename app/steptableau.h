#pragma once

#include "steprecorder.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

// The tableau of one step of a solve, laid out as the prices window lays out the problem:
// customers as columns C1.., producers as rows P1..; cell [i][j] (customer i, producer j) is in
// column i, row j. A column head holds the customer's potential u, a row head the producer's
// potential v. Each cell holds its price in a box in its top-right corner and, in its middle, the
// allocation of a basic cell or the evaluation u + v - c of a free one.
//
// Marks: pairs (allocation 1), the other basic cells, free cells and free cells with a positive
// evaluation each have a fill of their own; the entering cell has a solid outline and the leaving
// cell a dashed one; the cycle is a closed path through the middles of its cells, each with its
// sign (+ or -) in a badge in its top-left corner.
//
// A tableau larger than the widget scrolls under its heads, which stay in place. The drawing is
// larger for small problems. The widget holds a copy of the step it shows, its scroll position,
// its fonts and its measures, and what it has drawn for reuse; it paints in paintEvent, only the
// cells and heads of the part to be painted. The fonts and their metrics are made only when the
// drawing's scale changes; each text is measured once per font, and each text and mark is drawn
// once per zoom into a pixmap that every paint copies. The drawing scales with the widget or by
// zoom (Ctrl with the mouse wheel, or the window's keys).
class CStepTableau : public QAbstractScrollArea {
public:
    explicit CStepTableau(QWidget* parent = nullptr);

    // Shows the step and scrolls, as little as it can, so that its cycle shows, or where the cycle
    // is too large its leaving and entering cells, or the entering cell; they are kept in view
    // when the widget is resized.
    void SetStep(const SolutionStep& step);
    const SolutionStep& GetStep() const { return m_step; }

    // Zoom. By default the drawing fits the widget: numbers, lines and heads grow together with
    // the room the widget has, and the drawing never gets smaller than its natural size, beyond
    // which it scrolls. ZoomIn and ZoomOut scale what is shown by one step and stop fitting;
    // ZoomToFit fits again. The zoom stays for every step shown until the widget goes.
    void ZoomIn();
    void ZoomOut();
    void ZoomToFit();
    bool IsFitted() const { return m_fit; }
    // The shown drawing's size over its natural size.
    double Zoom() const { return m_zoomShown; }

    // Where cell [customer][producer] is shown in the viewport, unscrolled, grid lines excluded.
    QRect CellRect(int customer, int producer) const;
    // The middle of the cell, where its number is written and the cycle path turns.
    QPoint CellMiddle(int customer, int producer) const;
    // The part of the viewport's unscrolled coordinates in which cells show, once the scroll bars
    // fit the drawing.
    QRect VisibleCells() const;
    // The shown drawing, zoom included.
    QSize DrawingSize() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // A number as the tableau writes it, with a real minus sign.
    static QString NumberText(int value);

    // The colours of the marks; the window's legend uses them too.
    static const QColor kPairFill;
    static const QColor kBasicFill;
    static const QColor kFreeFill;
    static const QColor kPositiveFill;
    static const QColor kPositiveText;
    static const QColor kHeadFill;
    static const QColor kEnteringOutline;
    static const QColor kLeavingOutline;
    static const QColor kCycle;

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Which cells lie in the part of the drawing given in drawing coordinates; empty ranges
    // (first > last) where none does.
    struct CellRange {
        int firstCustomer;
        int lastCustomer;
        int firstProducer;
        int lastProducer;
    };
    CellRange CellsIn(const QRect& drawingPart) const;

    // The kinds of text, each with a font and a colour of its own, and each made from a number:
    // a price, a cell's value, a potential, or the index of a column or row. A text is drawn once
    // into a pixmap and copied from it at every paint: a 20 x 20 tableau shows some two thousand
    // glyphs, and blending a glyph costs several times more per pixel than copying a pixmap.
    enum Text {
        ColumnName,
        RowName,
        UPotential,
        VPotential,
        Price,
        FreeValue,     // the evaluation of a free cell, not positive
        BasicValue,    // the allocation 0 of a basic cell
        PairValue,     // the allocation 1 of a pair, bold
        PositiveValue, // a positive evaluation, bold
        TEXT_KINDS
    };
    struct TextKind {
        QFont font;
        QFontMetrics metrics{font};
        QColor color;
        QString (*textOf)(int) = nullptr;
        QHash<int, int> widths;      // by number, in drawing units
        QHash<int, QPixmap> pixmaps; // by number, at the shown zoom and m_pixelRatio
    };
    // The width of the text, measured once per font.
    int TextWidth(Text kind, int number) const;
    // The text drawn at the shown zoom, once per zoom, with a margin of PIXMAP_MARGIN drawing
    // units around its line.
    QPixmap TextPixmap(Text kind, int number) const;
    // The kind of text of the number in the middle of the cell.
    Text ValueText(int customer, int producer) const;

    // The marks of the cycle: the sign badges and the white chips under its numbers, which are
    // smoothed curves that cost far more to fill than to copy. Each is drawn once per size and
    // zoom into a pixmap, with a margin of PIXMAP_MARGIN drawing units around its box.
    enum class Mark { Plus, Minus, Chip };
    QPixmap MarkPixmap(Mark mark, const QSize& box) const;
    // A transparent pixmap for a line or box of the given size in drawing units, at the shown zoom
    // and pixel ratio, with its margin; draw paints into it smoothed, with the line or box's
    // top-left corner at 0, 0.
    QPixmap DrawPixmap(const QSize& box, const std::function<void(QPainter&)>& draw) const;

    // A pixmap of a text or mark, placed with the top-left corner of its line or box in drawing
    // units.
    struct Placed {
        QPixmap pixmap;
        QPointF at;
    };
    void PaintPixmaps(QPainter& painter, const std::vector<Placed>& placed) const;
    // Forgets the pixmaps, made for a zoom or pixel ratio that has changed, or too many to keep.
    void ForgetPixmaps() const;
    // Forgets the widths and the pixmaps, made for fonts that have changed.
    void ForgetTexts();

    void MakeFonts(double scale);
    // Everything below paints and measures in drawing units, the natural size; the painter's
    // transform scales them by the zoom and centres the drawing sideways by m_offset.
    QRect BaseCellRect(int customer, int producer) const;
    QPoint BaseCellMiddle(int customer, int producer) const;
    QSize BaseDrawingSize() const;
    QRect Shown(const QRect& base) const;
    double FitZoom(const QSize& room) const;
    void Rescale();
    void Measure();
    void UpdateScrollBars();
    void ShowShift();
    QPoint ScrollPosition() const;
    QColor CellFill(int customer, int producer) const;
    QRect PriceBox(int customer, int producer) const;

    void PaintBody(QPainter& painter, const CellRange& cells) const;
    void PaintColumnHeads(QPainter& painter, const CellRange& cells) const;
    void PaintRowHeads(QPainter& painter, const CellRange& cells) const;
    void PaintCorner(QPainter& painter, const QSize& view) const;
    void PaintCycle(QPainter& painter) const;
    void PaintPrices(QPainter& painter, const CellRange& cells) const;
    void PaintValues(QPainter& painter, const CellRange& cells) const;
    void PaintOutline(QPainter& painter, int customer, int producer, const QColor& color,
                      Qt::PenStyle style) const;

    SolutionStep m_step{};
    bool m_onCycle[MAX_SIZE][MAX_SIZE] = {}; // the cells of the step's cycle
    bool m_onPath[MAX_SIZE][MAX_SIZE] = {};  // the cells the drawn cycle passes through

    double m_scale = 0; // the scale the fonts below were made for
    mutable std::array<TextKind, TEXT_KINDS> m_texts;
    QFont m_signFont; // the signs in the badges of the cycle
    // The marks drawn so far, by kind and size in drawing units.
    mutable std::map<std::tuple<Mark, int, int>, QPixmap> m_marks;
    mutable double m_pixelRatio = 1.0; // device pixels per pixel of the pixmaps
    mutable qint64 m_pixmapPixels = 0; // the device pixels of all pixmaps kept

    int m_cellWidth = 0;
    int m_cellHeight = 0;
    int m_headWidth = 0;
    int m_headHeight = 0;
    int m_priceBoxWidth = 0;
    int m_priceBoxHeight = 0;
    int m_badge = 0;          // diameter of a sign badge
    QSize m_viewSize;         // the viewport's size once the scroll bars fit the drawing
    bool m_fit = true;        // the drawing fits the widget
    double m_zoom = 1.0;      // the zoom chosen with ZoomIn and ZoomOut, while not fitting
    double m_zoomShown = 1.0; // the zoom the drawing is shown at
    QPoint m_offset;
};
