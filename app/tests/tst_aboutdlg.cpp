#include "aboutdlg.h"
#include "platform/dialogcontrols.h"
#include "res/resource.h"
#include "testsupport.h"
#include "velkapp.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

class AboutDlgTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void content();
    void closing_data();
    void closing();
    void rightClickLeavesItOpen();
};

void AboutDlgTest::initTestCase() {
    QApplication::setQuitOnLastWindowClosed(false);
    QCOMPARE(AfxGetApp(), static_cast<CWinApp*>(&theApp));
}

void AboutDlgTest::content() {
    const DialogUnits units = DialogUnitsOf(*FindDialogTemplate(IDD_ABOUTBOX));
    bool inspected = false;
    WhenModal([&](QWidget* modal) {
        QCOMPARE(modal->windowTitle(), QStringLiteral("About Velk"));
        QCOMPARE(modal->size(), units.Size(235, 55));
        QCOMPARE(modal->font().pointSize(), 8);
        QVERIFY(modal->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!modal->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(modal->findChildren<QPushButton*>().isEmpty());

        QList<QLabel*> icons;
        QList<QLabel*> texts;
        for (QLabel* label : modal->findChildren<QLabel*>()) {
            (label->pixmap().isNull() ? texts : icons).append(label);
        }
        QCOMPARE(icons.size(), 2);
        QCOMPARE(icons[0]->pos(), units.Point(7, 7));
        QCOMPARE(icons[1]->pos(), units.Point(207, 7));
        for (const QLabel* icon : icons) {
            QCOMPARE(icon->size(), QSize(32, 32));
            QCOMPARE(icon->pixmap().size(), QSize(32, 32));
            // The icon's background is transparent.
            QCOMPARE(qAlpha(icon->pixmap().toImage().pixel(0, 0)), 0);
        }

        QCOMPARE(texts.size(), 1);
        const QLabel* text = texts[0];
        QCOMPARE(text->text(),
                 QStringLiteral("This program demonstartes decision of \"Appointments problem\""));
        QCOMPARE(text->pos(), units.Point(18, 38));
        QCOMPARE(text->height(), units.Y(10));
        QCOMPARE(text->frameShadow(), QFrame::Sunken);
        QCOMPARE(text->frameShape(), QFrame::Panel);
        QVERIFY(text->alignment().testFlag(Qt::AlignLeft));
        // The whole text shows on its one line, inside the box.
        QVERIFY(!text->wordWrap());
        QVERIFY(text->width() >= text->sizeHint().width());
        QVERIFY(text->geometry().right() < modal->width());
        inspected = true;
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    CAboutDlg dialog;
    dialog.DoModal();
    QVERIFY(inspected);
}

void AboutDlgTest::closing_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::newRow("click on the left icon") << "left icon" << IDOK;
    QTest::newRow("click on the right icon") << "right icon" << IDOK;
    QTest::newRow("click on the text") << "text" << IDOK;
    QTest::newRow("click on the empty area") << "empty" << IDOK;
    QTest::newRow("Enter") << "enter" << IDOK;
    QTest::newRow("Escape") << "escape" << IDCANCEL;
    QTest::newRow("close box") << "close" << IDCANCEL;
}

void AboutDlgTest::closing() {
    QFETCH(QString, how);
    QFETCH(int, result);

    WhenModal([how](QWidget* modal) {
        QList<QLabel*> icons;
        QLabel* text = nullptr;
        for (QLabel* label : modal->findChildren<QLabel*>()) {
            if (label->pixmap().isNull()) {
                text = label;
            } else {
                icons.append(label);
            }
        }
        if (how == QLatin1String("left icon")) {
            QTest::mouseClick(icons[0], Qt::LeftButton, {}, QPoint(16, 16));
        } else if (how == QLatin1String("right icon")) {
            QTest::mouseClick(icons[1], Qt::LeftButton, {}, QPoint(5, 20));
        } else if (how == QLatin1String("text")) {
            QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(40, 5));
        } else if (how == QLatin1String("empty")) {
            QTest::mouseClick(modal, Qt::LeftButton, {}, QPoint(modal->width() / 2, 10));
        } else if (how == QLatin1String("enter")) {
            QTest::keyClick(modal, Qt::Key_Return);
        } else if (how == QLatin1String("escape")) {
            QTest::keyClick(modal, Qt::Key_Escape);
        } else {
            modal->close();
        }
    });
    CAboutDlg dialog;
    QCOMPARE(dialog.DoModal(), result);
    QVERIFY(dialog.GetSafeHwnd() == nullptr);
}

void AboutDlgTest::rightClickLeavesItOpen() {
    bool stillOpen = false;
    WhenModal([&stillOpen](QWidget* modal) {
        QTest::mouseClick(modal, Qt::RightButton, {}, QPoint(modal->width() / 2, 10));
        stillOpen = modal->isVisible();
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    CAboutDlg dialog;
    QCOMPARE(dialog.DoModal(), IDCANCEL);
    QVERIFY(stillOpen);
}

QTEST_MAIN(AboutDlgTest)
#include "tst_aboutdlg.moc"
