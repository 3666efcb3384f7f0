#include "solutiondrawing.h"

#include "platform/resources.h"
#include "res/resource.h"

#include <QPainter>
#include <QPixmap>

namespace {

// Writes the text with its top-left corner at (x, y). Qt places text by its baseline.
void TextOut(QPainter& painter, int x, int y, const QString& text) {
    painter.drawText(x, y + painter.fontMetrics().ascent(), text);
}

// The horizontal middle of picture k of either row.
int PictureMiddle(int k) {
    return CSolutionDrawing::LEFT + CSolutionDrawing::PICTURE / 2 + CSolutionDrawing::PITCH * k;
}

} // namespace

CSolutionDrawing::Pairs CSolutionDrawing::SolvedPairs(int n) {
    Pairs pairs;
    pairs.n = n;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            if (AssignmentTableau.cells[i][j].allocation == 1) {
                pairs.producerOf[i] = j;
                pairs.price[i] = PriceMatrix[i][j];
            }
        }
    }
    return pairs;
}

CSolutionDrawing::Pairs CSolutionDrawing::KindPairs(const Reduction& reduction,
                                                    const PairingResult& result) {
    Pairs pairs;
    pairs.n = reduction.size;
    pairs.producers = reduction.kind.producers;
    pairs.customers = reduction.kind.customers;
    pairs.greatest = reduction.kind.sense == ProblemSense::GreatestTotal;
    for (int i = 0; i < pairs.customers; ++i) {
        const int j = result.producerOf[i];
        pairs.producerOf[i] = j;
        pairs.price[i] = j < 0 ? 0 : reduction.given[i][j];
    }
    return pairs;
}

void CSolutionDrawing::Paint(QPainter& painter, const Pairs& pairs, const QColor& labelBackground,
                             qreal pairPenWidth) {
    const int producers = pairs.producers > 0 ? pairs.producers : pairs.n;
    const int customers = pairs.customers > 0 ? pairs.customers : pairs.n;
    painter.save();
    // Lines take the pair pen; texts keep the colour the painter came with.
    const QPen textPen = painter.pen();
    const QPen pairPen(QBrush(QColor(10, 10, 10)), pairPenWidth, Qt::SolidLine);
    // Each label stands on a box of the window colour.
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(labelBackground);

    // Each picture has its label beside its right edge, level with its top.
    const QPixmap producer = LoadBitmap(IDB_PRODUCER);
    const QPixmap customer = LoadBitmap(IDB_CUSTOMER);
    for (int k = 0; k < producers; ++k) {
        const int left = LEFT + PITCH * k;
        painter.drawPixmap(left, PRODUCER_TOP, producer, 0, 0, PICTURE, PICTURE);
        TextOut(painter, left + PICTURE, PRODUCER_TOP, QString::asprintf("P%d", k + 1));
    }
    for (int k = 0; k < customers; ++k) {
        const int left = LEFT + PITCH * k;
        painter.drawPixmap(left, CUSTOMER_TOP, customer, 0, 0, PICTURE, PICTURE);
        TextOut(painter, left + PICTURE, CUSTOMER_TOP, QString::asprintf("C%d", k + 1));
    }

    // Customer i is served by producer j: a line from producer j down to customer i, and the
    // price under the customer. An unserved customer has neither.
    int total = 0;
    for (int i = 0; i < customers; ++i) {
        const int j = pairs.producerOf[i];
        if (j < 0) {
            continue;
        }
        painter.setPen(pairPen);
        painter.drawLine(PictureMiddle(j), PRODUCER_TOP + PICTURE + LINE_GAP, PictureMiddle(i),
                         CUSTOMER_TOP - LINE_GAP);
        painter.setPen(textPen);
        total += pairs.price[i];
        TextOut(painter, LEFT + PITCH * i + PRICE_INSET, CUSTOMER_TOP + PICTURE,
                QString::number(pairs.price[i]));
    }
    TextOut(painter, 0, 0,
            QString::asprintf(pairs.greatest ? "Greatest total: %d" : "Total: %d", total));
    painter.restore();
}
