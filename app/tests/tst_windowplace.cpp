#include "windowplace.h"

#include <QtTest>

// Where the steps window goes: beside the main window where the screen has room, covering neither
// it nor the prices window, smaller where it must, and where even the smallest size covers one of
// them, where it covers least. The main window is always at the top left, 370 x 400, as the
// program puts it; the steps window wants 560 x 470 and needs at least 380 x 320.
class WindowPlaceTest : public QObject {
    Q_OBJECT

private slots:
    void place_data();
    void place();
};

void WindowPlaceTest::place_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("prices"); // null: no prices window open
    QTest::addColumn<QRect>("expected");

    const QRect large(0, 0, 1920, 1080);
    const QRect small(0, 0, 1024, 768);
    // Right of the main window, tops level.
    QTest::newRow("large, main window only") << large << QRect() << QRect(370, 0, 560, 470);
    QTest::newRow("small, main window only") << small << QRect() << QRect(370, 0, 560, 470);
    // Below the prices window is nearer to the main window's right than right of the prices
    // window, and on the small screen there is no room to its right.
    QTest::newRow("large, prices window beside main")
        << large << QRect(370, 0, 300, 260) << QRect(370, 260, 560, 470);
    QTest::newRow("small, prices window beside main")
        << small << QRect(370, 0, 300, 260) << QRect(370, 260, 560, 470);
    // Only a lower window fits below the prices window: 7 of 8 steps towards the smallest
    // height, at the full width.
    QTest::newRow("small, large prices window")
        << small << QRect(370, 0, 500, 420) << QRect(370, 420, 560, 339);
    // No room anywhere even at the smallest size: the bottom left corner covers 10 x 140 pixels
    // of the prices window, less than any other place.
    QTest::newRow("large, huge prices window")
        << large << QRect(370, 0, 1300, 900) << QRect(0, 760, 380, 320);
}

void WindowPlaceTest::place() {
    QFETCH(QRect, screen);
    QFETCH(QRect, prices);
    QFETCH(QRect, expected);

    const QRect mainWindow(0, 0, 370, 400);
    QList<QRect> avoid{mainWindow};
    if (!prices.isNull()) {
        avoid << prices;
    }
    const QRect placed = FindWindowPlace(screen, QSize(560, 470), QSize(380, 320), avoid);
    QCOMPARE(placed, expected);
    QVERIFY(screen.contains(placed));
}

QTEST_MAIN(WindowPlaceTest)
#include "tst_windowplace.moc"
