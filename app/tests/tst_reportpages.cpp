#include "reportpages.h"

#include <QtTest>

Q_DECLARE_METATYPE(std::vector<ReportBlockSize>)
Q_DECLARE_METATYPE(std::vector<ReportPlacement>)

// Where the report's blocks go on pages of 100 x 200 units, with a gap of 10 between blocks that
// stand side by side.
class ReportPagesTest : public QObject {
    Q_OBJECT

private slots:
    void placeBlocks_data();
    void placeBlocks();
};

void ReportPagesTest::placeBlocks_data() {
    QTest::addColumn<std::vector<ReportBlockSize>>("blocks");
    QTest::addColumn<std::vector<ReportPlacement>>("expected");
    using B = ReportBlockSize;
    using P = ReportPlacement;
    QTest::newRow("no blocks") << std::vector<B>{} << std::vector<P>{};
    QTest::newRow("full-width blocks stack down the page")
        << std::vector<B>{{100, 50, false}, {100, 70, false}, {100, 80, false}}
        << std::vector<P>{{0, {0, 0}, 1}, {0, {0, 50}, 1}, {0, {0, 120}, 1}};
    QTest::newRow("a block that does not fit below starts a new page")
        << std::vector<B>{{100, 150, false}, {100, 60, false}, {100, 140, false}}
        << std::vector<P>{{0, {0, 0}, 1}, {1, {0, 0}, 1}, {1, {0, 60}, 1}};
    QTest::newRow("half-width blocks two by two, the row as tall as its tallest")
        << std::vector<B>{{45, 30, false}, {45, 40, false}, {45, 20, false}, {45, 20, false}}
        << std::vector<P>{{0, {0, 0}, 1}, {0, {55, 0}, 1}, {0, {0, 40}, 1}, {0, {55, 40}, 1}};
    QTest::newRow("a new page asked for, even with room")
        << std::vector<B>{{100, 20, false}, {100, 20, true}, {45, 20, false}, {45, 20, false}}
        << std::vector<P>{{0, {0, 0}, 1}, {1, {0, 0}, 1}, {1, {0, 20}, 1}, {1, {55, 20}, 1}};
    QTest::newRow("a new page asked for at the very start stays on the first")
        << std::vector<B>{{100, 20, true}} << std::vector<P>{{0, {0, 0}, 1}};
    QTest::newRow("too tall or too wide: drawn smaller, alone")
        << std::vector<B>{{100, 400, false}, {200, 100, false}}
        << std::vector<P>{{0, {0, 0}, 0.5}, {1, {0, 0}, 0.5}};
    // The report sizes a large problem's steps to half a page less its heading's share.
    QTest::newRow("steps of half the page under their heading: two to a page")
        << std::vector<B>{{100, 20, true},  {100, 89, false}, {100, 89, false},
                          {100, 89, false}, {100, 89, false}, {100, 89, false}}
        << std::vector<P>{{0, {0, 0}, 1}, {0, {0, 20}, 1}, {0, {0, 109}, 1},
                          {1, {0, 0}, 1}, {1, {0, 89}, 1}, {2, {0, 0}, 1}};
    QTest::newRow("a step a little taller than that: one to a page")
        << std::vector<B>{{100, 101, false}, {100, 101, false}}
        << std::vector<P>{{0, {0, 0}, 1}, {1, {0, 0}, 1}};
    QTest::newRow("beside a tall block while the width has room, else below it")
        << std::vector<B>{{45, 190, false}, {45, 20, false}, {100, 20, false}}
        << std::vector<P>{{0, {0, 0}, 1}, {0, {55, 0}, 1}, {1, {0, 0}, 1}};
}

void ReportPagesTest::placeBlocks() {
    QFETCH(std::vector<ReportBlockSize>, blocks);
    QFETCH(std::vector<ReportPlacement>, expected);
    const std::vector<ReportPlacement> placed = PlaceBlocks(blocks, QSizeF(100, 200), 10);
    QCOMPARE(placed.size(), expected.size());
    for (size_t k = 0; k < placed.size(); ++k) {
        QVERIFY2(placed[k] == expected[k],
                 qPrintable(QStringLiteral("block %1: page %2 at %3, %4 scale %5")
                                .arg(k)
                                .arg(placed[k].page)
                                .arg(placed[k].at.x())
                                .arg(placed[k].at.y())
                                .arg(placed[k].scale)));
    }
}

QTEST_MAIN(ReportPagesTest)
#include "tst_reportpages.moc"
