#include "velkview.h"

#include "assignment.h"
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
#include "problemreport.h"
#include "res/resource.h"
#include "solutionstepsdlg.h"
#include "steprecorder.h"
#include "velkdoc.h"

#include <QDate>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>

#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace {

// The number field is read as into a buffer of this many characters, the terminator included.
constexpr int kNumberBufferSize = 200;

// Writes the text with its top-left corner at (x, y). Qt places text by its baseline.
void TextOut(QPainter* dc, int x, int y, const QString& text) {
    dc->drawText(x, y + dc->fontMetrics().ascent(), text);
}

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
    MapCommand(ID_FILE_EXPORT_PDF, &CVelkView::OnExportPdf);

    MapCommandUpdate(ID_SHOW_HIDE_MATRIX, &CVelkView::OnUpdateShowHideMatrix);
    MapCommandUpdate(ID_READ_MATRIX, &CVelkView::OnUpdateReadMatrix);
    MapCommandUpdate(ID_RANDOMIZE_PRICES, &CVelkView::OnUpdateRandomizePrices);
    MapCommandUpdate(ID_CLEAR_MATRIX, &CVelkView::OnUpdateClearMatrix);
    MapCommandUpdate(ID_FIND_OPTIMAL, &CVelkView::OnUpdateFindOptimal);
    MapCommandUpdate(ID_SHOW_STEPS, &CVelkView::OnUpdateShowSteps);
    MapCommandUpdate(ID_FILE_PRINT, &CVelkView::OnUpdateFilePrint);
    MapCommandUpdate(ID_FILE_EXPORT_PDF, &CVelkView::OnUpdateExportPdf);

    MapMessage(WM_CLOSEMATRIX, &CVelkView::OnCloseMatrix);
    MapMessage(WM_ASKCLOSEMATRIX, &CVelkView::OnAskCloseMatrix);
    setAccessibleName(QStringLiteral("Appointments problem"));
}

CVelkView::~CVelkView() {
    delete m_pStepsDlg;
}

CMainFrame* CVelkView::MainFrame() const {
    return dynamic_cast<CMainFrame*>(GetParentFrame());
}

QLineEdit* CVelkView::NumberEdit() const {
    return qobject_cast<QLineEdit*>(MainFrame()->m_wndDlgBar.GetDlgItem(IDC_NUMBER));
}

bool CVelkView::PricesWindowExists() const {
    return m_pPricesDlg != nullptr && m_pPricesDlg->GetSafeHwnd() != nullptr;
}

// A closed window is hidden at once and deleted a little later.
bool CVelkView::StepsWindowExists() const {
    return m_pStepsDlg != nullptr && m_pStepsDlg->isVisible();
}

void CVelkView::OnInitialUpdate() {
    CScrollView::OnInitialUpdate();
    SetScrollSizes(QSize(100, 100));
    NumberEdit()->setMaxLength(2);
    m_size = 0;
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
    for (int i = 0; i < m_size; ++i) {
        for (int j = 0; j < m_size; ++j) {
            PriceMatrix[i][j] = std::rand() % 99 + 1;
        }
    }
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
    CWaitCursor wait;
    // With the steps window open, the one solve records its steps too.
    if (StepsWindowExists()) {
        m_pStepsDlg->SetSteps(SolveRecordingSteps(m_size));
    } else {
        SolveAssignment(m_size);
    }
    m_solved = true;
    Invalidate();
}

// Every change of the size or the prices hides the solution, so while m_solved the first m_size
// rows and columns of PriceMatrix are those of the last solve, and recording them again gives its
// steps.
void CVelkView::OnShowSteps() {
    if (!StepsWindowExists()) {
        delete m_pStepsDlg;
        m_pStepsDlg = new CSolutionStepsDlg(RecordSolutionSteps(m_size), AfxGetMainWnd());
        m_pStepsDlg->show();
    }
    m_pStepsDlg->raise();
    m_pStepsDlg->activateWindow();
}

CProblemReport CVelkView::MakeReport() const {
    const CDocument* document = GetDocument();
    const QString name = document != nullptr ? document->GetTitle() : QString();
    return CProblemReport(name, QDate::currentDate(), m_size, m_solved);
}

void CVelkView::OnFilePrint() {
    if (!SettlePendingEdits()) {
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (const CDocument* document = GetDocument()) {
        printer.setDocName(document->GetTitle());
    }
    if (!AfxPrintDialog(printer)) {
        return;
    }
    CWaitCursor wait;
    if (MakeReport().Paint(printer) == 0) {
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
    QString name =
        AfxGetFileName(false, QFileInfo(title).completeBaseName() + QStringLiteral(".pdf"),
                       LoadString(IDS_PDF_FILTER), QStringLiteral(".pdf"));
    if (name.isEmpty()) {
        return;
    }
    if (QFileInfo(name).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0) {
        name += QStringLiteral(".pdf");
    }
    CWaitCursor wait;
    const QByteArray pdf = MakeReport().ToPdf();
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
    delete m_pStepsDlg;
    Invalidate();
}

void CVelkView::StartFrom(const Problem& problem) {
    if (problem.size == 0) {
        return;
    }
    m_size = problem.size;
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
    SetScrollSizes(QSize(64 * m_size, 270));
    PaintSolution(dc, m_size, palette().color(QPalette::Base), 0);
}

void CVelkView::PaintSolution(QPainter* dc, int n, const QColor& labelBackground,
                              qreal pairPenWidth) {
    dc->save();
    // Lines take the pair pen; texts keep the colour the painter came with.
    const QPen textPen = dc->pen();
    const QPen pairPen(QBrush(QColor(10, 10, 10)), pairPenWidth, Qt::SolidLine);
    // Each label stands on a box of the window colour.
    dc->setBackgroundMode(Qt::OpaqueMode);
    dc->setBackground(labelBackground);

    const QPixmap producer = LoadBitmap(IDB_PRODUCER);
    const QPixmap customer = LoadBitmap(IDB_CUSTOMER);
    for (int k = 0; k < n; ++k) {
        dc->drawPixmap(20 + 64 * k, 30, producer, 0, 0, 32, 32);
        TextOut(dc, 52 + 64 * k, 30, QString::asprintf("P%d", k + 1));
    }
    for (int k = 0; k < n; ++k) {
        dc->drawPixmap(20 + 64 * k, 200, customer, 0, 0, 32, 32);
        TextOut(dc, 52 + 64 * k, 200, QString::asprintf("C%d", k + 1));
    }

    // Customer i is served by producer j: a line from producer j down to customer i, and the
    // price under the customer.
    int total = 0;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            if (AssignmentTableau.cells[i][j].allocation != 1) {
                continue;
            }
            dc->setPen(pairPen);
            dc->drawLine(36 + 64 * j, 65, 36 + 64 * i, 197);
            dc->setPen(textPen);
            total += PriceMatrix[i][j];
            TextOut(dc, 23 + 64 * i, 232, QString::number(PriceMatrix[i][j]));
        }
    }
    TextOut(dc, 0, 0, QString::asprintf("Total: %d", total));
    dc->restore();
}
