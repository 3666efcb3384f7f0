#pragma once

#include "assignment.h"
#include "reduction.h"

#include <QColor>
#include <QSize>

class QPainter;

// The drawing of a solved assignment: a row of producer pictures along the top, a row of customer
// pictures below, one line for each chosen pair from its producer down to its customer, the price
// of each pair under its customer and the total in the top-left corner. The view draws it on the
// screen and the report on paper.
//
// It is laid out in pixels from (0, 0); the constants below are its geometry.
class CSolutionDrawing {
public:
    // Horizontal distance from one picture to the next, in both rows.
    static constexpr int PITCH = 64;
    // Side of a picture.
    static constexpr int PICTURE = 32;
    // Left edge of the first picture of each row.
    static constexpr int LEFT = 20;
    // Top edges of the producer row and of the customer row.
    static constexpr int PRODUCER_TOP = 30;
    static constexpr int CUSTOMER_TOP = 200;
    // A pair line keeps this many pixels from the pictures it joins.
    static constexpr int LINE_GAP = 3;
    // A price stands this far in from its customer picture's left edge, under the picture.
    static constexpr int PRICE_INSET = 3;
    // Height of the drawing.
    static constexpr int HEIGHT = 270;
    // Room for the label beside the last picture of a row, beyond the picture's right edge.
    static constexpr int LABEL_ROOM = 40;

    // The scrollable extent of the drawing of n pairs: PITCH n wide, HEIGHT high.
    static QSize Extent(int n) { return {PITCH * n, HEIGHT}; }
    // The width the drawing of n pairs covers, the label of its last pictures included.
    static int InkWidth(int n) { return LEFT + PICTURE + PITCH * (n - 1) + LABEL_ROOM; }

    // The pairs of a solution: customer i is served by producer producerOf[i] at price[i], or
    // unserved when producerOf[i] is -1. There are `producers` producers and `customers`
    // customers, each n when left 0 (the plain problem of size n); the total is a profit when
    // greatest.
    struct Pairs {
        int n = 0;
        int producerOf[MAX_SIZE] = {};
        int price[MAX_SIZE] = {};
        int producers = 0;
        int customers = 0;
        bool greatest = false;
    };
    // The pairs of the first n rows and columns of AssignmentTableau (allocation 1), with their
    // prices in PriceMatrix.
    static Pairs SolvedPairs(int n);
    // The pairs of a problem of any kind in its own terms: the given prices (profits) of the
    // pairs of result, unserved customers without a producer.
    static Pairs KindPairs(const Reduction& reduction, const PairingResult& result);

    // Draws the pairs. Texts take the painter's font and pen, each on a box of labelBackground;
    // the pair lines have the width pairPenWidth (0: the thinnest line the device draws).
    static void Paint(QPainter& painter, const Pairs& pairs, const QColor& labelBackground,
                      qreal pairPenWidth);
};
