#include "assignment.h"
#include "platform/resources.h"
#include "testsupport.h"
#include "viewsupport.h"

#include <QPainter>
#include <QScrollBar>
#include <QToolBar>
#include <QtTest>

#include <vector>

namespace {

// The colour of the lines that join the pairs.
const QRgb kPairColour = qRgb(10, 10, 10);

// The text with its top-left corner at the origin on a box of the background.
QImage TextImage(const QString& text, const QFont& font, QColor colour, QColor background) {
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text), metrics.height(), QImage::Format_RGB32);
    image.fill(background);
    QPainter dc(&image);
    dc.setFont(font);
    dc.setPen(colour);
    dc.drawText(0, metrics.ascent(), text);
    return image;
}

// Whether the image shows the text opaque on the background with its top-left corner at (x, y).
bool ShowsText(const QImage& image, int x, int y, const QString& text, const QFont& font,
               QColor colour, QColor background) {
    const QImage expected = TextImage(text, font, colour, background);
    return image.copy(x, y, expected.width(), expected.height()) == expected;
}

bool ShowsPicture(const QImage& image, int x, int y, UINT bitmap) {
    return image.copy(x, y, 32, 32) ==
           LoadBitmap(bitmap).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage Grab(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Whether a pixel of the pair colour lies within a pixel of (x, y) along the row.
bool PairPixelNear(const QImage& image, int x, int y) {
    for (int dx = -1; dx <= 1; ++dx) {
        if (image.pixel(x + dx, y) == kPairColour) {
            return true;
        }
    }
    return false;
}

// The worked example's prices, row after row.
QList<int> WorkedExamplePriceList() {
    QList<int> prices;
    for (const auto& row : WORKED_EXAMPLE_PRICES) {
        prices.append(QList<int>(std::begin(row), std::end(row)));
    }
    return prices;
}

// Saves the size, stores the prices (row-major, n x n) and finds the optimal decision.
void SolveProblem(int n, const QList<int>& prices) {
    SaveNumber(QString::number(n));
    Command(ID_RANDOMIZE_PRICES);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            PriceMatrix[i][j] = prices[i * n + j];
        }
    }
    Command(ID_FIND_OPTIMAL);
}

// Records the parts of the widget that are repainted.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
    QRegion m_painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            m_painted += static_cast<QPaintEvent*>(event)->region();
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// The drawing of a solved problem: pictures, labels, pair lines, prices, total, the scrollable
// extent, the caption and scrolling; and the road of one problem through the real widgets.
class DrawingTest : public ProgramTest {
    Q_OBJECT

private slots:

    void solution_data();
    void solution();
    void nothingDrawnWithoutSolution();
    void captionOnEveryRepaint();
    void verticalScrollingRepaintsEverything();
    void roadOfOneProblem();

private:
};

void DrawingTest::solution_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<QList<int>>("prices");
    QTest::addColumn<QList<int>>("producerOf"); // the producer j chosen for each customer i
    QTest::addColumn<int>("total");

    QTest::newRow("n = 1") << 1 << QList<int>{7} << QList<int>{0} << 7;
    QTest::newRow("n = 2, crossing") << 2 << QList<int>{5, 1, 1, 5} << QList<int>{1, 0} << 1 + 1;
    QTest::newRow("n = 3, worked example")
        << 3 << WorkedExamplePriceList() << QList<int>{1, 2, 0} << 5 + 6 + 3;

    // Customer i is cheapest with producer i + 1, the last with the first.
    QList<int> prices;
    QList<int> producerOf;
    for (int i = 0; i < 20; ++i) {
        for (int j = 0; j < 20; ++j) {
            prices.append(j == (i + 1) % 20 ? 1 + i : 90);
        }
        producerOf.append((i + 1) % 20);
    }
    QTest::newRow("n = 20") << 20 << prices << producerOf << 20 * 21 / 2;
}

void DrawingTest::solution() {
    QFETCH(int, n);
    QFETCH(QList<int>, prices);
    QFETCH(QList<int>, producerOf);
    QFETCH(int, total);
    SolveProblem(n, prices);
    QVERIFY(View()->m_solved);

    const QImage image = DrawView(64 * n + 40);
    QCOMPARE(View()->GetTotalSize(), QSize(64 * n, 270));

    const QFont font = View()->font();
    const QColor window = View()->palette().color(QPalette::Base);
    for (int k = 0; k < n; ++k) {
        QVERIFY2(ShowsPicture(image, 20 + 64 * k, 30, IDB_PRODUCER),
                 qPrintable(QString::number(k)));
        QVERIFY2(ShowsPicture(image, 20 + 64 * k, 200, IDB_CUSTOMER),
                 qPrintable(QString::number(k)));
        QVERIFY(ShowsText(image, 52 + 64 * k, 30, QStringLiteral("P%1").arg(k + 1), font, Qt::black,
                          window));
        QVERIFY(ShowsText(image, 52 + 64 * k, 200, QStringLiteral("C%1").arg(k + 1), font,
                          Qt::black, window));
    }
    QVERIFY(
        ShowsText(image, 0, 0, QStringLiteral("Total: %1").arg(total), font, Qt::black, window));

    // Between the rows of pictures there are the pair lines and nothing else.
    QImage lines(image.width(), image.height(), QImage::Format_RGB32);
    lines.fill(kUnpainted);
    {
        QPainter dc(&lines);
        dc.setPen(QPen(QColor(kPairColour), 0));
        for (int i = 0; i < n; ++i) {
            const int j = producerOf[i];
            dc.drawLine(36 + 64 * j, 65, 36 + 64 * i, 197);
        }
    }
    const QRect band(0, 62, image.width(), 200 - 62);
    QCOMPARE(image.copy(band), lines.copy(band));

    for (int i = 0; i < n; ++i) {
        const int j = producerOf[i];
        QCOMPARE(image.pixel(36 + 64 * j, 65), kPairColour);
        QCOMPARE(image.pixel(36 + 64 * j, 64), kUnpainted);
        QVERIFY(PairPixelNear(image, 36 + 64 * i, 196));
        QVERIFY(ShowsText(image, 23 + 64 * i, 232, QString::number(prices[i * n + j]), font,
                          Qt::black, window));
    }
}

void DrawingTest::nothingDrawnWithoutSolution() {
    SaveNumber(QStringLiteral("3"));
    QCOMPARE(View()->GetTotalSize(), QSize(100, 100));
    QImage unpainted(300, 280, QImage::Format_RGB32);
    unpainted.fill(kUnpainted);
    QCOMPARE(DrawView(300), unpainted);
    QCOMPARE(View()->GetTotalSize(), QSize(100, 100));

    // Cleared after a solve: the drawing goes, the extent of the last drawing stays.
    SolveProblem(3, WorkedExamplePriceList());
    QVERIFY(DrawView(300) != unpainted);
    MessageBoxAnswers answers;
    answers.Queue(IDYES);
    Command(ID_CLEAR_MATRIX);
    QCOMPARE(DrawView(300), unpainted);
    QCOMPARE(View()->GetTotalSize(), QSize(192, 270));
}

void DrawingTest::captionOnEveryRepaint() {
    const QString caption = QStringLiteral("  'Appointments problem'");
    MainFrame()->setWindowTitle(QStringLiteral("elsewhere"));
    View()->viewport()->repaint();
    QCOMPARE(MainFrame()->windowTitle(), caption);

    SolveProblem(1, {4});
    MainFrame()->setWindowTitle(QStringLiteral("elsewhere"));
    View()->viewport()->repaint();
    QCOMPARE(MainFrame()->windowTitle(), caption);
}

// Vertical scrolling repaints the whole view; horizontal scrolling only what comes into view.
void DrawingTest::verticalScrollingRepaintsEverything() {
    QList<int> prices(400, 1);
    SolveProblem(20, prices);
    MainFrame()->resize(300, 250);
    QTRY_VERIFY(View()->verticalScrollBar()->maximum() > 10);
    QWidget* viewport = View()->viewport();
    QCOMPARE(View()->horizontalScrollBar()->maximum(), 1280 - viewport->width());
    QCOMPARE(View()->verticalScrollBar()->maximum(), 270 - viewport->height());
    QTest::qWait(50);

    PaintRecorder recorder(viewport);
    View()->horizontalScrollBar()->setValue(64);
    QTRY_VERIFY(!recorder.m_painted.isEmpty());
    QCOMPARE(recorder.m_painted, QRegion(viewport->width() - 64, 0, 64, viewport->height()));

    recorder.m_painted = QRegion();
    View()->verticalScrollBar()->setValue(10);
    QTRY_VERIFY(!recorder.m_painted.isEmpty());
    QCOMPARE(recorder.m_painted, QRegion(viewport->rect()));

    // Scrolled to the right end, the last producer stands at 1236 in the drawing.
    View()->horizontalScrollBar()->setValue(View()->horizontalScrollBar()->maximum());
    const int left = 1236 - View()->horizontalScrollBar()->value();
    QTRY_VERIFY(ShowsPicture(Grab(viewport), left, 30 - 10, IDB_PRODUCER));
}

// The road of one problem: the size typed and saved, the prices typed into the prices window
// with Enter between them, read, solved and drawn.
void DrawingTest::roadOfOneProblem() {
    QLineEdit* edit = NumberEdit();
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("3"));
    QTest::mouseClick(SaveButton(), Qt::LeftButton);
    QCOMPARE(View()->m_size, 3);

    auto* toolbar = MainFrame()->findChild<QToolBar*>();
    const auto press = [toolbar](UINT command) {
        QWidget* button = toolbar->widgetForAction(MainFrame()->CommandAction(command));
        QVERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    };
    press(ID_SHOW_HIDE_MATRIX);
    CPricesMatrixDlg* dialog = View()->m_pPricesDlg.get();
    // A window whose owner is active counts as active itself, so wait for the activation.
    dialog->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), dialog);
    QCOMPARE(QApplication::focusWidget(), PriceField(0, 0));

    // Down the first column (customer 1) first.
    for (const char* price : {"2", "5", "6", "5", "8", "6", "3", "8", "8"}) {
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(price));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QCOMPARE(PriceField(2, 1)->text(), QStringLiteral("8"));

    MessageBoxAnswers answers;
    press(ID_READ_MATRIX);
    QVERIFY(g_pricesEntered);
    QCOMPARE(PriceMatrix[2][0], 3);
    press(ID_FIND_OPTIMAL);
    QVERIFY(answers.Requests().empty());
    QVERIFY(View()->m_solved);

    QWidget* viewport = View()->viewport();
    const QColor text = viewport->palette().color(viewport->foregroundRole());
    const QColor window = viewport->palette().color(QPalette::Base);
    QTRY_VERIFY(ShowsText(Grab(viewport), 0, 0, QStringLiteral("Total: 14"), viewport->font(), text,
                          window));
    const QImage image = Grab(viewport);
    QCOMPARE(MainFrame()->windowTitle(), QStringLiteral("  'Appointments problem'"));
    // C1-P2, C2-P3 and C3-P1 cross the middle row at 68, 132 and 100; no line stands upright.
    for (const int x : {68, 132, 100}) {
        QVERIFY2(PairPixelNear(image, x, 131), qPrintable(QString::number(x)));
    }
    for (const int x : {36, 100, 164}) {
        QVERIFY2(image.pixel(x, 80) == window.rgb(), qPrintable(QString::number(x)));
    }
    QVERIFY(ShowsText(image, 23, 232, QStringLiteral("5"), viewport->font(), text, window));
    QVERIFY(ShowsText(image, 87, 232, QStringLiteral("6"), viewport->font(), text, window));
    QVERIFY(ShowsText(image, 151, 232, QStringLiteral("3"), viewport->font(), text, window));
    QVERIFY(ShowsPicture(image, 148, 200, IDB_CUSTOMER));
}

QTEST_MAIN(DrawingTest)
#include "tst_drawing.moc"
