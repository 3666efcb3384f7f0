#include "velkview.h"

#include "assignment.h"
#include "blockingset.h"
#include "handoutchoice.h"
#include "kindtext.h"
#include "mainframe.h"
#include "platform/commandids.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/printdialog.h"
#include "platform/resources.h"
#include "platform/savefile.h"
#include "platform/waitcursor.h"
#include "platform/winapp.h"
#include "pricesmatrixdlg.h"
#include "problemfile.h"
#include "problemnumbersdlg.h"
#include "problemreport.h"
#include "randomprices.h"
#include "reduction.h"
#include "res/resource.h"
#include "solutiondrawing.h"
#include "solutionstepsdlg.h"
#include "steprecorder.h"
#include "velkdoc.h"

#include "otherpairing.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The number field is read as into a buffer of this many characters, the terminator included.
constexpr int kNumberBufferSize = 200;

} // namespace

CVelkView::CVelkView() : m_pPricesDlg(std::make_unique<CPricesMatrixDlg>(this)) {
    MapCommand(IDC_SAVE_NUMBER, &CVelkView::OnSaveNumber);
    MapCommand(ID_ENTER_NUMBER, &CVelkView::OnEnterNumber);
    MapCommand(ID_SHOW_HIDE_MATRIX, &CVelkView::OnShowHideMatrix);
    MapCommand(ID_READ_MATRIX, &CVelkView::OnReadMatrix);
    MapCommand(ID_RANDOMIZE_PRICES, &CVelkView::OnRandomizePrices);
    MapCommand(ID_CLEAR_MATRIX, &CVelkView::OnClearMatrix);
    MapCommand(ID_FIND_OPTIMAL, &CVelkView::OnFindOptimal);
    MapCommand(ID_SHOW_STEPS, &CVelkView::OnShowSteps);
    MapCommand(ID_FILE_PRINT, &CVelkView::OnFilePrint);
    MapCommand(ID_PROBLEM_MAXIMISE, &CVelkView::OnProblemMaximise);
    MapCommand(ID_PROBLEM_NUMBERS, &CVelkView::OnProblemNumbers);
    MapCommand(ID_FILE_EXPORT_PDF, &CVelkView::OnExportPdf);

    MapCommandUpdate(ID_SHOW_HIDE_MATRIX, &CVelkView::OnUpdateShowHideMatrix);
    MapCommandUpdate(ID_READ_MATRIX, &CVelkView::OnUpdateReadMatrix);
    MapCommandUpdate(ID_RANDOMIZE_PRICES, &CVelkView::OnUpdateRandomizePrices);
    MapCommandUpdate(ID_CLEAR_MATRIX, &CVelkView::OnUpdateClearMatrix);
    MapCommandUpdate(ID_FIND_OPTIMAL, &CVelkView::OnUpdateFindOptimal);
    MapCommandUpdate(ID_SHOW_STEPS, &CVelkView::OnUpdateShowSteps);
    MapCommandUpdate(ID_FILE_PRINT, &CVelkView::OnUpdateFilePrint);
    MapCommandUpdate(ID_PROBLEM_MAXIMISE, &CVelkView::OnUpdateProblemMaximise);
    MapCommandUpdate(ID_PROBLEM_NUMBERS, &CVelkView::OnUpdateProblemNumbers);
    MapCommandUpdate(ID_FILE_EXPORT_PDF, &CVelkView::OnUpdateExportPdf);

    MapMessage(WM_CLOSEMATRIX, &CVelkView::OnCloseMatrix);
    MapMessage(WM_ASKCLOSEMATRIX, &CVelkView::OnAskCloseMatrix);
    setAccessibleName(QStringLiteral("Appointments problem"));
}

CVelkView::~CVelkView() = default;

CMainFrame* CVelkView::MainFrame() const {
    return dynamic_cast<CMainFrame*>(GetParentFrame());
}

QLineEdit* CVelkView::NumberEdit() const {
    return qobject_cast<QLineEdit*>(MainFrame()->m_wndDlgBar.GetDlgItem(IDC_NUMBER));
}

bool CVelkView::PricesWindowExists() const {
    return m_pPricesDlg != nullptr && m_pPricesDlg->GetSafeHwnd() != nullptr;
}

// A closed window is hidden at once and deletes itself a little later.
bool CVelkView::StepsWindowExists() const {
    return m_pStepsDlg != nullptr && m_pStepsDlg->isVisible();
}

void CVelkView::OnInitialUpdate() {
    CScrollView::OnInitialUpdate();
    SetScrollSizes(QSize(100, 100));
    NumberEdit()->setMaxLength(2);
    m_size = 0;
    m_kind = ProblemKind();
    g_pricesEntered = false;
    // A prices window left open would keep its old size with no size set in the view, and a
    // drawing would show a problem that no longer exists.
    if (PricesWindowExists()) {
        OnCloseMatrix(0, 0);
    }
    ForgetSolution();
    if (const auto* document = dynamic_cast<const CVelkDoc*>(GetDocument())) {
        StartFrom(document->GetProblem());
    }
}

void CVelkView::OnDraw(QPainter* dc) {
    if (CFrameWnd* frame = GetParentFrame()) {
        const CDocument* document = GetDocument();
        if (document != nullptr && !document->GetPathName().isEmpty()) {
            frame->OnUpdateFrameTitle();
        } else {
            frame->SetWindowText(QStringLiteral("  'Appointments problem'"));
        }
    }
    if (m_solved) {
        DrawSolution(dc);
    }
}

void CVelkView::OnSaveNumber() {
    QLineEdit* edit = NumberEdit();
    const QByteArray text = edit->text().left(kNumberBufferSize - 1).toLocal8Bit();
    const int n = std::atoi(text.constData());
    if (n < 1 || n > MAX_SIZE) {
        AfxMessageBox(QString::asprintf("Incorrect number. Must be in range 1 - %d", MAX_SIZE),
                      MB_OK);
        edit->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (PricesWindowExists()) {
        AfxMessageBox(QStringLiteral("First close matrix then set new size."), MB_OK);
        return;
    }
    bool changed = n != m_size;
    if (g_pricesEntered) {
        if (AfxMessageBox(QStringLiteral("Matrix already entered. Clear and set new type?"),
                          MB_YESNO) != IDYES) {
            edit->setText(QString::number(m_size));
            return;
        }
        g_pricesEntered = false;
        changed = true;
    }
    m_size = n;
    if (changed) {
        m_kind = PlainKind(n);
        SetModified();
    }
    ForgetSolution();
}

// The text is selected, so that a number typed now replaces the one shown.
void CVelkView::OnEnterNumber() {
    QLineEdit* edit = NumberEdit();
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
}

void CVelkView::OnActivateView() {
    if (m_size == 0) {
        OnEnterNumber();
    } else {
        CScrollView::OnActivateView();
    }
}

void CVelkView::OnShowHideMatrix() {
    if (PricesWindowExists()) {
        if (SettlePendingEdits()) {
            OnCloseMatrix(0, 0);
        }
        return;
    }
    m_pPricesDlg->m_gridSize = m_size;
    m_pPricesDlg->m_kind = m_kind;
    m_pPricesDlg->Create();
}

LRESULT CVelkView::OnCloseMatrix(WPARAM, LPARAM) {
    m_pPricesDlg->DestroyWindow();
    return 0;
}

LRESULT CVelkView::OnAskCloseMatrix(WPARAM, LPARAM) {
    if (SettlePendingEdits()) {
        OnCloseMatrix(0, 0);
    }
    return 0;
}

bool CVelkView::SettlePendingEdits() {
    if (!PricesWindowExists() || !m_pPricesDlg->HasUnreadEdits()) {
        return true;
    }
    switch (AfxMessageBox(
        QStringLiteral("The prices window holds prices that were not read. Read them now?"),
        MB_YESNOCANCEL)) {
    case IDYES:
        OnReadMatrix();
        return g_pricesEntered;
    case IDNO:
        m_pPricesDlg->DropUnreadEdits();
        return true;
    default:
        return false;
    }
}

void CVelkView::OnReadMatrix() {
    const bool wereEntered = g_pricesEntered;
    g_pricesEntered = m_pPricesDlg->ReadPrices();
    if (g_pricesEntered) {
        // The forbidden pairs are read with the prices; the numbers and the sense stay the view's.
        std::copy(&m_pPricesDlg->m_kind.forbidden[0][0],
                  &m_pPricesDlg->m_kind.forbidden[0][0] + MAX_SIZE * MAX_SIZE,
                  &m_kind.forbidden[0][0]);
    }
    m_pPricesDlg->UpdateUnreadMarks();
    if (g_pricesEntered || wereEntered) {
        SetModified();
    }
    ForgetSolution();
}

void CVelkView::OnRandomizePrices() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    if (g_pricesEntered &&
        AfxMessageBox(QStringLiteral("Matrix already filled. Replace with random prices?"),
                      MB_YESNO) == IDNO) {
        return;
    }
    DrawRandomPrices(PriceMatrix, m_size);
    g_pricesEntered = true;
    SetModified();
    ForgetSolution();
}

void CVelkView::OnClearMatrix() {
    if (g_pricesEntered &&
        AfxMessageBox(QStringLiteral("Clear matrix prices. Are you sure?"), MB_YESNO) == IDNO) {
        return;
    }
    g_pricesEntered = false;
    SetModified();
    ForgetSolution();
}

void CVelkView::OnFindOptimal() {
    if (!SettlePendingEdits()) {
        return;
    }
    if (!IsPlain(m_kind)) {
        FindOptimalOfKind();
        return;
    }
    CWaitCursor wait;
    // With the steps window open, the one solve records its steps too.
    if (StepsWindowExists()) {
        m_pStepsDlg->SetSteps(SolveAndRecordSteps(m_size));
    } else {
        SolveAssignment(m_size);
    }
    m_solved = true;
    FindOtherPairing();
    TellStepsWindow();
    Invalidate();
}

// A problem of another kind is solved through its reduction to the square least-price problem;
// when no pairing avoids the forbidden pairs, the message says why and nothing is drawn. The
// drawing shows the pairing of the reduced problem with the problem's own prices, and the cells
// of dummies in PriceMatrix are set to 0 first, so that its total is the problem's own.
void CVelkView::FindOptimalOfKind() {
    if (const std::optional<BlockingSet> blocking = FindBlockingSet(m_kind)) {
        AfxMessageBox(QString::fromStdString(DescribeBlockingSet(*blocking)), MB_OK);
        return;
    }
    CWaitCursor wait;
    for (int i = 0; i < m_size; ++i) {
        for (int j = 0; j < m_size; ++j) {
            if (i >= m_kind.customers || j >= m_kind.producers) {
                PriceMatrix[i][j] = DUMMY_PRICE;
            }
        }
    }
    const Reduction reduction = ReduceProblem(m_kind, PriceMatrix);
    if (StepsWindowExists()) {
        PairingResult result;
        m_pStepsDlg->SetSteps(SolveReducedRecordingSteps(reduction, result));
    } else {
        SolveReduced(reduction);
    }
    m_solved = true;
    FindOtherPairing();
    TellStepsWindow();
    Invalidate();
}

// Every change of the size or the prices hides the solution, so while m_solved the first m_size
// rows and columns of PriceMatrix are those of the last solve, and recording them again gives its
// steps.
void CVelkView::OnShowSteps() {
    if (!StepsWindowExists()) {
        // Owned by the main window until it is closed, when it deletes itself.
        m_pStepsDlg = new CSolutionStepsDlg(RecordSolvedSteps(), AfxGetMainWnd());
        TellStepsWindow();
        m_pStepsDlg->show();
    }
    m_pStepsDlg->raise();
    m_pStepsDlg->activateWindow();
}

std::vector<SolutionStep> CVelkView::RecordSolvedSteps() const {
    if (IsPlain(m_kind)) {
        return RecordStepsKeepingTableau(m_size);
    }
    const ReducedPricesInPlace prices(ReduceProblem(m_kind, PriceMatrix));
    return RecordStepsKeepingTableau(m_size);
}

void CVelkView::FindOtherPairing() {
    m_otherPairs.reset();
    m_otherText.clear();
    m_showingOther = false;
    const Reduction reduction = ReduceProblem(m_kind, PriceMatrix);
    const std::optional<OtherPairing> other = FindOtherOptimalPairing(reduction);
    if (!other) {
        return;
    }
    if (IsPlain(m_kind)) {
        // The path's plus cells join the pairing, one in each of its rows.
        CSolutionDrawing::Pairs pairs = CSolutionDrawing::SolvedPairs(m_size);
        for (const CycleEntry& e : other->path) {
            if (e.minus == 0) {
                pairs.producerOf[e.row] = e.col;
                pairs.price[e.row] = PriceMatrix[e.row][e.col];
            }
        }
        m_otherPairs = pairs;
    } else {
        m_otherPairs = CSolutionDrawing::KindPairs(reduction, other->result);
    }
    m_otherText = QString::fromStdString(DescribeOtherPairing(reduction, *other));
}

void CVelkView::TellStepsWindow() {
    if (m_pStepsDlg == nullptr) {
        return;
    }
    if (!IsPlain(m_kind)) {
        m_pStepsDlg->SetReduction(ReduceProblem(m_kind, PriceMatrix));
    }
    if (m_otherPairs) {
        m_pStepsDlg->SetOtherPairing(m_otherText, [this] { OnShowOtherPairing(); });
    }
}

void CVelkView::OnShowOtherPairing() {
    if (m_solved && m_otherPairs) {
        m_showingOther = !m_showingOther;
        Invalidate();
    }
}

void CVelkView::OnProblemMaximise() {
    m_kind.sense = m_kind.sense == ProblemSense::GreatestTotal ? ProblemSense::LeastTotal
                                                               : ProblemSense::GreatestTotal;
    SetModified();
    ForgetSolution();
}

// The size of the square problem, m_size, is the larger number; the number field shows it.
void CVelkView::OnProblemNumbers() {
    CProblemNumbersDlg dialog(m_kind.producers, m_kind.customers);
    if (dialog.DoModal() != IDOK ||
        (dialog.m_producers == m_kind.producers && dialog.m_customers == m_kind.customers)) {
        return;
    }
    if (g_pricesEntered) {
        if (AfxMessageBox(QStringLiteral("Matrix already entered. Clear and set new type?"),
                          MB_YESNO) != IDYES) {
            return;
        }
        g_pricesEntered = false;
    }
    const ProblemSense sense = m_kind.sense;
    m_size = std::max(dialog.m_producers, dialog.m_customers);
    m_kind = PlainKind(m_size);
    m_kind.producers = dialog.m_producers;
    m_kind.customers = dialog.m_customers;
    m_kind.sense = sense;
    NumberEdit()->setText(QString::number(m_size));
    SetModified();
    ForgetSolution();
}

CProblemReport CVelkView::MakeReport(const ReportHandout& handout) const {
    const CDocument* document = GetDocument();
    const QString name = document != nullptr ? document->GetTitle() : QString();
    // While m_solved, the prices are those of the drawn solve: recording its steps again leaves
    // the solved tableau as it is.
    CProblemReport report(name, QDate::currentDate(), m_size,
                          m_solved ? RecordSolvedSteps() : std::vector<SolutionStep>());
    report.SetReduction(ReduceProblem(m_kind, PriceMatrix));
    report.SetHandout(handout);
    return report;
}

// The folder of the problem's file; empty for a problem not saved yet.
static QString DocumentFolder(const CDocument* document) {
    return document != nullptr && !document->GetPathName().isEmpty()
               ? QFileInfo(document->GetPathName()).absolutePath()
               : QString();
}

void CVelkView::OnFilePrint() {
    if (!SettlePendingEdits()) {
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (const CDocument* document = GetDocument()) {
        printer.setDocName(document->GetTitle());
    }
    CHandoutChoice choice;
    if (!AfxPrintDialog(printer, &choice, DocumentFolder(GetDocument()))) {
        return;
    }
    CHandoutChoice::Save(choice.Handout());
    CWaitCursor wait;
    if (MakeReport(choice.Handout()).Paint(printer) == 0) {
        AfxMessageBox(LoadString(IDP_PRINT_FAILED));
    }
}

// The file gets the extension .pdf when the name has another or none. It is written whole
// beside the name and then takes it, so that a failed export leaves nothing behind.
void CVelkView::OnExportPdf() {
    if (!SettlePendingEdits()) {
        return;
    }
    const CDocument* document = GetDocument();
    const QString title = document != nullptr ? document->GetTitle() : QString();
    const QString suggested = QFileInfo(title).completeBaseName() + QStringLiteral(".pdf");
    const QString folder = DocumentFolder(document);
    CHandoutChoice choice;
    QString name =
        AfxGetExportFileName(LoadString(IDS_EXPORT_TITLE),
                             folder.isEmpty() ? suggested : QDir(folder).filePath(suggested),
                             LoadString(IDS_PDF_FILTER), QStringLiteral(".pdf"), &choice);
    if (name.isEmpty()) {
        return;
    }
    CHandoutChoice::Save(choice.Handout());
    if (QFileInfo(name).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0) {
        name += QStringLiteral(".pdf");
    }
    CWaitCursor wait;
    const QByteArray pdf = MakeReport(choice.Handout()).ToPdf();
    QString error;
    if (pdf.isEmpty()) {
        error = QStringLiteral("The report could not be drawn.");
    } else if (AfxSaveFile(name, pdf, error)) {
        return;
    }
    AfxMessageBox(QStringLiteral("%1\n%2\n%3").arg(name, LoadString(IDP_EXPORT_FAILED), error));
}

void CVelkView::ForgetSolution() {
    m_solved = false;
    m_otherPairs.reset();
    m_otherText.clear();
    m_showingOther = false;
    if (m_pStepsDlg != nullptr) {
        m_pStepsDlg->close();
    }
    Invalidate();
}

void CVelkView::StartFrom(const Problem& problem) {
    if (problem.size == 0) {
        return;
    }
    m_size = problem.size;
    m_kind = KindOf(problem);
    NumberEdit()->setText(QString::number(m_size));
    if (problem.pricesEntered) {
        for (int i = 0; i < m_size; ++i) {
            std::copy_n(problem.prices[i], m_size, PriceMatrix[i]);
        }
        g_pricesEntered = true;
    }
}

Problem CVelkView::GetProblem() const {
    Problem problem;
    problem.size = m_size;
    problem.pricesEntered = m_size != 0 && g_pricesEntered;
    if (problem.pricesEntered) {
        for (int i = 0; i < m_size; ++i) {
            std::copy_n(PriceMatrix[i], m_size, problem.prices[i]);
        }
    }
    if (m_size != 0) {
        problem.kind = m_kind;
    }
    return problem;
}

void CVelkView::SetModified() {
    if (auto* document = dynamic_cast<CVelkDoc*>(GetDocument())) {
        document->SetProblem(GetProblem());
    }
}

void CVelkView::OnUpdateShowHideMatrix(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_size != 0);
}

void CVelkView::OnUpdateReadMatrix(CCmdUI* pCmdUI) {
    pCmdUI->Enable(PricesWindowExists() && m_size != 0);
}

void CVelkView::OnUpdateRandomizePrices(CCmdUI* pCmdUI) {
    pCmdUI->Enable(!PricesWindowExists() && m_size != 0);
}

void CVelkView::OnUpdateClearMatrix(CCmdUI* pCmdUI) {
    pCmdUI->Enable(!PricesWindowExists() && m_size != 0 && g_pricesEntered);
}

void CVelkView::OnUpdateFindOptimal(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_size != 0 && g_pricesEntered);
}

void CVelkView::OnUpdateShowSteps(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_solved);
}

void CVelkView::OnUpdateProblemMaximise(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_size != 0);
    pCmdUI->SetCheck(m_kind.sense == ProblemSense::GreatestTotal ? 1 : 0);
}

void CVelkView::OnUpdateProblemNumbers(CCmdUI* pCmdUI) {
    pCmdUI->Enable(!PricesWindowExists());
}

void CVelkView::OnUpdateFilePrint(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_size != 0 && g_pricesEntered);
}

void CVelkView::OnUpdateExportPdf(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_size != 0 && g_pricesEntered);
}

void CVelkView::OnVScroll(int dy) {
    Invalidate();
    CScrollView::OnVScroll(dy);
}

void CVelkView::DrawSolution(QPainter* dc) {
    SetScrollSizes(CSolutionDrawing::Extent(m_size));
    CSolutionDrawing::Pairs pairs = CSolutionDrawing::SolvedPairs(m_size);
    if (m_showingOther && m_otherPairs) {
        pairs = *m_otherPairs;
    } else if (!IsPlain(m_kind)) {
        // The tableau holds the pairing of the problem's reduction.
        const Reduction reduction = ReduceProblem(m_kind, PriceMatrix);
        pairs = CSolutionDrawing::KindPairs(reduction, MapSolution(reduction, AssignmentTableau));
    }
    CSolutionDrawing::Paint(*dc, pairs, palette().color(QPalette::Base), 0);
}
