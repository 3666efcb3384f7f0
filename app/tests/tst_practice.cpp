#include "practicepanel.h"
#include "practicesession.h"
#include "solutionstepsdlg.h"
#include "steptableau.h"
#include "testsupport.h"
#include "velkapp.h"
#include "workedexample.h"

#include <QPointer>
#include <QtTest>

#include <cstring>
#include <set>

namespace {

CStepTableau* TableauOf(const QWidget& window) {
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (auto* tableau = dynamic_cast<CStepTableau*>(widget)) {
            return tableau;
        }
    }
    return nullptr;
}

// Where the window system delivers keys: the focus widget, else the window. Mnemonics are sent
// to the window, through the window system, as the shortcut map takes them.
QWidget* KeyTarget(QWidget* window) {
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? focus : window;
}

} // namespace

// The whole practice of the worked example through the steps window, driven by keys and clicks
// as a student gives the answers. The test keeps its own PracticeSession beside the window's and
// gives it the same answers, so each verdict the window shows is checked against the checker.
class PracticeTest : public ProgramTest {
    Q_OBJECT

public:
    PracticeTest() : ProgramTest(Start::Itself) {}

private slots:
    void init();
    void cleanup();

    void wholePractice_data();
    void wholePractice();
    void answersTypedInPlace_data();
    void answersTypedInPlace();
    void escapeKeepsPractice();
    void closeBoxEndsPractice();

private:
    // The number asked is typed where it goes: a potential in its head and an evaluation in its
    // cell, in a field on the tableau that shows whole in the viewport; θ and the new total in
    // the answer field below the tableau.
    void VerifyFieldPlace(const PracticeQuestion& q, QWidget* field);
    // Gives the answer to the window's current question: right, or wrong when wrong is set.
    void Answer(const PracticeQuestion& q, bool wrong);
    void MoveCursorTo(int row, int col);

    QPointer<CSolutionStepsDlg> m_dlg;
    std::vector<SolutionStep> m_steps;
    int m_cursorRow = 0;
    int m_cursorCol = 0;
    std::optional<PracticeSession> m_shadow; // the same answers, given directly
    PracticeVerdict m_shadowVerdict;         // its verdict on the last answer
};

void PracticeTest::init() {
    QVERIFY(StartTest());
    QVERIFY(theApp.InitInstance());
    SetWorkedExamplePrices();
    m_steps = RecordStepsKeepingTableau(WORKED_EXAMPLE_SIZE);
    m_dlg = new CSolutionStepsDlg(m_steps, AfxGetMainWnd());
    m_dlg->show();
    m_dlg->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_dlg));
}

void PracticeTest::cleanup() {
    delete m_dlg;
    EndTest();
}

// The cell cursor starts on C1/P1; Left and Right move along the customers (the tableau's
// columns), Up and Down along the producers.
void PracticeTest::MoveCursorTo(int row, int col) {
    QWidget* tableau = TableauOf(*m_dlg);
    QCOMPARE(QApplication::focusWidget(), tableau);
    for (; m_cursorRow < row; ++m_cursorRow) {
        QTest::keyClick(tableau, Qt::Key_Right);
    }
    for (; m_cursorRow > row; --m_cursorRow) {
        QTest::keyClick(tableau, Qt::Key_Left);
    }
    for (; m_cursorCol < col; ++m_cursorCol) {
        QTest::keyClick(tableau, Qt::Key_Down);
    }
    for (; m_cursorCol > col; --m_cursorCol) {
        QTest::keyClick(tableau, Qt::Key_Up);
    }
}

void PracticeTest::VerifyFieldPlace(const PracticeQuestion& q, QWidget* field) {
    CStepTableau* tableau = TableauOf(*m_dlg);
    QRect expected;
    if (q.kind == PracticeKind::Potential) {
        expected = tableau->PotentialInView(q.rowPotential, q.index);
    } else if (q.kind == PracticeKind::Evaluation) {
        expected = tableau->AnswerInView(q.row, q.col);
    }
    if (expected.isNull()) {
        QVERIFY(!tableau->isAncestorOf(field));
        QCOMPARE(field->accessibleName(), QStringLiteral("Answer"));
        return;
    }
    QCOMPARE(field->parentWidget(), tableau->viewport());
    QVERIFY(field->isVisible());
    QVERIFY2(field->geometry().contains(expected.center()),
             qPrintable(QStringLiteral("%1: field at %2,%3 %4x%5")
                            .arg(QString::fromStdString(q.prompt))
                            .arg(field->x())
                            .arg(field->y())
                            .arg(field->width())
                            .arg(field->height())));
    QVERIFY2(tableau->viewport()->rect().contains(field->geometry()),
             qPrintable(QString::fromStdString(q.prompt)));
}

void PracticeTest::Answer(const PracticeQuestion& q, bool wrong) {
    const SolutionStep& step = m_steps[static_cast<size_t>(q.step)];
    const auto typeNumber = [this, &q](int value) {
        QWidget* field = KeyTarget(m_dlg);
        QVERIFY(qobject_cast<QLineEdit*>(field) != nullptr);
        VerifyFieldPlace(q, field);
        QTest::keyClicks(field, QString::number(value));
        QTest::keyClick(field, Qt::Key_Return);
        m_shadowVerdict = m_shadow->SubmitNumber(value);
    };
    const int wrongBy = wrong ? 1 : 0;
    switch (q.kind) {
    case PracticeKind::Potential:
        typeNumber((q.rowPotential ? step.potentials.u[q.index] : step.potentials.v[q.index]) +
                   wrongBy);
        return;
    case PracticeKind::Evaluation:
        typeNumber(step.potentials.evaluation[q.row][q.col] + wrongBy);
        return;
    case PracticeKind::Theta:
        typeNumber(step.theta + wrongBy);
        return;
    case PracticeKind::NewTotal:
        typeNumber(step.totalAfter + wrongBy);
        return;
    case PracticeKind::EnteringCell: {
        if (!step.hasShift && !wrong) {
            QTest::keyClick(m_dlg->windowHandle(), Qt::Key_N, Qt::AltModifier); // "&No cell enters"
            QTRY_VERIFY(m_dlg->GetPracticePanel()->Session()->Finished());
            m_shadowVerdict = m_shadow->SubmitNoCell();
            return;
        }
        // A click on the cell; the wrong one is a basic cell, never an entering one.
        const int row = wrong ? 0 : step.enterRow;
        int col = 0;
        while (wrong && step.basic[row][col] != 1) {
            ++col;
        }
        if (!wrong) {
            col = step.enterCol;
        }
        CStepTableau* tableau = TableauOf(*m_dlg);
        QTest::mouseClick(tableau->viewport(), Qt::LeftButton, {},
                          tableau->CellRect(row, col).center());
        m_cursorRow = row;
        m_cursorCol = col;
        m_shadowVerdict = m_shadow->SubmitCell(row, col);
        return;
    }
    case PracticeKind::CycleCell: {
        // The right cell with its sign key; the wrong answer is the right cell with the wrong sign.
        const CycleEntry& e = step.cycle[static_cast<size_t>(q.position)];
        const bool minus = (e.minus == 1) != wrong;
        MoveCursorTo(e.row, e.col);
        QTest::keyClick(TableauOf(*m_dlg), minus ? Qt::Key_Minus : Qt::Key_Plus);
        m_shadowVerdict = m_shadow->SubmitCycleCell(e.row, e.col, minus);
        return;
    }
    case PracticeKind::LeavingCell: {
        // Enter on the cell; the wrong one is the entering cell.
        const int row = wrong ? step.enterRow : step.leaveRow;
        const int col = wrong ? step.enterCol : step.leaveCol;
        MoveCursorTo(row, col);
        QTest::keyClick(TableauOf(*m_dlg), Qt::Key_Return);
        m_shadowVerdict = m_shadow->SubmitCell(row, col);
        return;
    }
    }
}

void PracticeTest::wholePractice_data() {
    QTest::addColumn<bool>("mistakes");
    QTest::newRow("every answer right") << false;
    QTest::newRow("one mistake per kind") << true;
}

// From the start, every question of every step, then the tally; the problem and its tableau are
// as they were.
void PracticeTest::wholePractice() {
    QFETCH(bool, mistakes);
    int pricesBefore[MAX_SIZE][MAX_SIZE];
    std::memcpy(pricesBefore, PriceMatrix, sizeof pricesBefore);
    const Tableau tableauBefore = AssignmentTableau;

    QTest::keyClick(m_dlg->windowHandle(), Qt::Key_S,
                    Qt::AltModifier); // "Practise from the &start"
    CPracticePanel* panel = m_dlg->GetPracticePanel();
    // A button's mnemonic clicks it a moment later.
    QTRY_VERIFY(panel->IsPractising());
    QVERIFY(panel->isVisible());
    m_shadow.emplace(PracticeSession::WholeSolve(m_steps));
    m_cursorRow = 0;
    m_cursorCol = 0;

    std::set<PracticeKind> mistaken;
    int answers = 0;
    while (!panel->Session()->Finished()) {
        QVERIFY(++answers < 200);
        const PracticeQuestion q = panel->Session()->Question();
        QCOMPARE(panel->PromptText(), QString::fromStdString(q.prompt));
        QCOMPARE(QString::fromStdString(m_shadow->Question().prompt), panel->PromptText());
        const bool wrong = mistakes && mistaken.insert(q.kind).second;
        Answer(q, wrong);
        if (QTest::currentTestFailed()) {
            return;
        }
        const PracticeSession& session = *panel->Session();
        if (wrong) {
            // The hint is shown and the question stays.
            QCOMPARE(panel->VerdictText(),
                     QStringLiteral("Not right: ") + QString::fromStdString(m_shadowVerdict.text));
            QVERIFY(!session.Finished());
            QCOMPARE(QString::fromStdString(session.Question().prompt),
                     QString::fromStdString(q.prompt));
            Answer(q, false);
            if (QTest::currentTestFailed()) {
                return;
            }
        }
        QVERIFY2(panel->VerdictText().startsWith(QStringLiteral("Right: ")),
                 qPrintable(panel->VerdictText()));
        QCOMPARE(panel->VerdictText(), QString::fromStdString(m_shadowVerdict.text));
        // The answer given is gone from its field, whichever field the next question uses.
        for (const QLineEdit* field : m_dlg->findChildren<QLineEdit*>()) {
            QVERIFY2(field->text().isEmpty(), qPrintable(field->accessibleName()));
        }
    }
    // Every kind is asked in the worked example's solve, and each was mistaken once.
    QCOMPARE(mistaken.size(), mistakes ? size_t(PRACTICE_KIND_COUNT) : size_t(0));
    const PracticeTally& tally = panel->Session()->Tally();
    for (int k = 0; k < PRACTICE_KIND_COUNT; ++k) {
        const PracticeTallyLine& line = tally[static_cast<size_t>(k)];
        QVERIFY(line.asked > 0);
        QCOMPARE(line.rightFirstTry, line.asked - (mistakes ? 1 : 0));
        QCOMPARE(line.shown, 0);
    }
    for (int k = 0; k < PRACTICE_KIND_COUNT; ++k) {
        const PracticeTallyLine& shadow = m_shadow->Tally()[static_cast<size_t>(k)];
        QCOMPARE(tally[static_cast<size_t>(k)].rightFirstTry, shadow.rightFirstTry);
        QCOMPARE(tally[static_cast<size_t>(k)].asked, shadow.asked);
    }
    QVERIFY(panel->PromptText().endsWith(QString::fromStdString(panel->Session()->TallyText())));

    // "S&top practising" leaves the practice; the step window shows its steps again.
    QTest::keyClick(m_dlg->windowHandle(), Qt::Key_T, Qt::AltModifier);
    QTRY_VERIFY(!panel->IsPractising());
    QVERIFY(!panel->isVisible());
    QCOMPARE(std::memcmp(pricesBefore, PriceMatrix, sizeof pricesBefore), 0);
    QCOMPARE(std::memcmp(&tableauBefore, &AssignmentTableau, sizeof tableauBefore), 0);
}

void PracticeTest::answersTypedInPlace_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("zoomIns");
    QTest::newRow("worked example, fitted") << WORKED_EXAMPLE_SIZE << 0;
    QTest::newRow("20 x 20, zoomed in") << 20 << 3;
    QTest::newRow("20 x 20, zoomed out") << 20 << -2;
}

// The potentials and the first evaluations of a whole practice, typed in place at every zoom:
// heads and cells far from the top left scroll into view for their field.
void PracticeTest::answersTypedInPlace() {
    QFETCH(int, size);
    QFETCH(int, zoomIns);
    if (size != WORKED_EXAMPLE_SIZE) {
        for (int i = 0; i < size; ++i) {
            for (int j = 0; j < size; ++j) {
                PriceMatrix[i][j] = (i * 7 + j * 13) % 50 + 1;
            }
        }
        m_steps = RecordStepsKeepingTableau(size);
        m_dlg->SetSteps(m_steps);
    }
    m_dlg->resize(640, 480);
    CStepTableau* tableau = TableauOf(*m_dlg);
    for (int k = 0; k < zoomIns; ++k) {
        QTest::keyClick(m_dlg, Qt::Key_Plus, Qt::ControlModifier);
    }
    for (int k = 0; k > zoomIns; --k) {
        QTest::keyClick(m_dlg, Qt::Key_Minus, Qt::ControlModifier);
    }
    QVERIFY(zoomIns == 0 ? tableau->IsFitted() : !tableau->IsFitted());

    QTest::keyClick(m_dlg->windowHandle(), Qt::Key_S, Qt::AltModifier);
    CPracticePanel* panel = m_dlg->GetPracticePanel();
    QTRY_VERIFY(panel->IsPractising());
    m_shadow.emplace(PracticeSession::WholeSolve(m_steps));
    int evaluations = 0;
    while (evaluations < 3) {
        const PracticeQuestion q = panel->Session()->Question();
        QVERIFY(q.kind == PracticeKind::Potential || q.kind == PracticeKind::Evaluation);
        evaluations += q.kind == PracticeKind::Evaluation ? 1 : 0;
        Answer(q, false);
        if (QTest::currentTestFailed()) {
            return;
        }
        QVERIFY2(panel->VerdictText().startsWith(QStringLiteral("Right: ")),
                 qPrintable(panel->VerdictText()));
    }
}

// Escape in the middle of a practice keeps the window and the practice and says how to end it;
// once the practice is stopped, Escape closes the window as before.
void PracticeTest::escapeKeepsPractice() {
    QTest::keyClick(m_dlg->windowHandle(), Qt::Key_S, Qt::AltModifier);
    CPracticePanel* panel = m_dlg->GetPracticePanel();
    QTRY_VERIFY(panel->IsPractising());
    QTest::keyClick(KeyTarget(m_dlg), Qt::Key_Escape);
    QVERIFY(m_dlg != nullptr && m_dlg->isVisible());
    QVERIFY(panel->IsPractising());
    QVERIFY2(panel->VerdictText().contains(QStringLiteral("Stop practising")),
             qPrintable(panel->VerdictText()));

    QTest::keyClick(m_dlg->windowHandle(), Qt::Key_T, Qt::AltModifier);
    QTRY_VERIFY(!panel->IsPractising());
    QTest::keyClick(KeyTarget(m_dlg), Qt::Key_Escape);
    QTRY_VERIFY(m_dlg == nullptr);
}

// The close box closes the window in the middle of a practice too: the user asked for it.
void PracticeTest::closeBoxEndsPractice() {
    QTest::keyClick(m_dlg->windowHandle(), Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(m_dlg->GetPracticePanel()->IsPractising());
    QVERIFY(m_dlg->close());
    QTRY_VERIFY(m_dlg == nullptr);
}

QTEST_MAIN(PracticeTest)
#include "tst_practice.moc"
