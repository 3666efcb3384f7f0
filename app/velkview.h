#pragma once

#include "platform/cmdui.h"
#include "platform/scrollview.h"
#include "problemkind.h"
#include "solutiondrawing.h"
#include "steprecorder.h"

#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

class CMainFrame;
class CPricesMatrixDlg;
class CProblemReport;
class CSolutionStepsDlg;
class QLineEdit;
struct Problem;
struct ReportHandout;

// The problem view of velk, a scrolling view under the dialog bar. It holds the size of the
// problem, owns the prices window, carries out the problem commands and enables them, solves the
// problem on request and draws the solution.
//
// The commands are enabled by three conditions:
//   W: the prices window exists;
//   N: a size is set (m_size != 0);
//   P: prices are entered (g_pricesEntered).
// Show solution steps is enabled exactly while m_solved; Print... and Export as PDF... exactly
// while N and P, for a problem of every kind.
// Maximise is enabled exactly while N and checked while m_kind looks for the greatest total;
// Producers and customers... exactly while not W.
// While W holds, the dialog's m_gridSize equals m_size: the size is copied into the dialog just
// before its window is made, a new size is refused while the window exists, and starting over
// closes the window.
class CVelkView : public CScrollView {
public:
    CVelkView();
    // Deletes the dialog object, and with it a prices window that is still open. The steps
    // window belongs to the main window and goes with it.
    ~CVelkView() override;

    // Start, New and Open: no prices window and no solution drawn, and the problem of the opened
    // file: its size, in the number field too, and its prices when it has them. Without a size
    // (New, an empty file) no size and no prices are set, and the text of the number field and
    // the values in PriceMatrix stay.
    void OnInitialUpdate() override;
    // Sets the main window's caption and, while m_solved, draws the solution. The caption is
    // "  'Appointments problem'" while the problem has no file; with one, the main frame's own,
    // which names the file and marks an unsaved change.
    void OnDraw(QPainter* dc) override;

    // Before every command that would go on without the prices typed into the prices window
    // (solving, closing the window, printing, exporting, and through the document Save, Save As,
    // New, Open, a recent file and closing the main window): while the window holds prices that
    // were not read, asks whether to read them. Yes reads them as Read matrix prices does (a bad
    // price is reported and stops), No drops them and goes on with the stored prices, Cancel
    // stops. True when the caller may go on; true at once without unread prices.
    bool SettlePendingEdits() override;
    // A problem without a size (New, the start, an empty file) puts the cursor into the number
    // field with its text selected, so that what is typed replaces it; otherwise the view takes
    // the keyboard focus.
    void OnActivateView() override;

    // The problem as the document stores it: the size, and the prices while they are entered.
    Problem GetProblem() const;

    // An optimal assignment for the current prices has been computed and is drawn.
    bool m_solved = false;
    // n, the number of producers and of customers, 1..MAX_SIZE; 0 while no size has been saved.
    int m_size = 0;
    // The numbers of producers and customers, the sense and the forbidden pairs: PlainKind(m_size)
    // for a plain problem, and the opened file's for another kind, with m_size the larger number.
    // PriceMatrix holds its prices in the region of m_kind.customers rows and m_kind.producers
    // columns. A new size makes the problem plain again.
    ProblemKind m_kind;
    // The prices dialog: the object lives as long as the view, its window only while the
    // matrix is shown.
    std::unique_ptr<CPricesMatrixDlg> m_pPricesDlg;
    // The window with the steps of the last solve, from Show solution steps until it is closed
    // or the solution is hidden (the view closes it); null once it is gone. The main window owns
    // it and it deletes itself when closed; the view only watches it. While it is open, m_solved
    // holds and it shows the steps of the solve that is drawn.
    QPointer<CSolutionStepsDlg> m_pStepsDlg;
    // While m_solved and another pairing reaches the same total: that pairing (one more shift
    // along a cycle of tight cells, FindOtherOptimalPairing) and its sentence. The steps window
    // says so at its last step and offers to draw it; m_showingOther is true while the drawing
    // shows it instead of the solved pairing. The prices stay as they are.
    std::optional<CSolutionDrawing::Pairs> m_otherPairs;
    QString m_otherText;
    bool m_showingOther = false;
    // Draws the other optimal pairing instead of the one drawn, or the solved one again.
    void OnShowOtherPairing();

protected:
    void OnSaveNumber();
    void OnEnterNumber();
    void OnShowHideMatrix();
    void OnReadMatrix();
    void OnRandomizePrices();
    void OnClearMatrix();
    void OnFindOptimal();
    // Find optimal decision for a problem that is not plain.
    void FindOptimalOfKind();
    void OnShowSteps();
    // Problem > Maximise: the greatest total instead of the least, and back.
    void OnProblemMaximise();
    // Problem > Producers and customers...: new numbers m and n; prices already entered are
    // cleared after a question, as a new size clears them.
    void OnProblemNumbers();
    // Print... and Export as PDF...: the report of the problem (problemreport.h).
    void OnFilePrint();
    void OnExportPdf();
    LRESULT OnCloseMatrix(WPARAM wParam, LPARAM lParam);
    // The close box of the prices window while it holds prices that were not read: closes it as
    // Show/hide matrix does, after the question.
    LRESULT OnAskCloseMatrix(WPARAM wParam, LPARAM lParam);

    void OnUpdateShowHideMatrix(CCmdUI* pCmdUI);
    void OnUpdateReadMatrix(CCmdUI* pCmdUI);
    void OnUpdateRandomizePrices(CCmdUI* pCmdUI);
    void OnUpdateClearMatrix(CCmdUI* pCmdUI);
    void OnUpdateFindOptimal(CCmdUI* pCmdUI);
    void OnUpdateShowSteps(CCmdUI* pCmdUI);
    // Maximise needs a size (N) and is checked while the problem looks for the greatest total.
    void OnUpdateProblemMaximise(CCmdUI* pCmdUI);
    // New numbers need the prices window closed, as a new size does.
    void OnUpdateProblemNumbers(CCmdUI* pCmdUI);
    // The report needs a size and prices: N and P, as for Find optimal decision.
    void OnUpdateFilePrint(CCmdUI* pCmdUI);
    void OnUpdateExportPdf(CCmdUI* pCmdUI);

    // Vertical scrolling repaints the whole drawing; horizontal scrolling repaints only the part
    // that comes into view, as the base class does.
    void OnVScroll(int dy) override;

    // The producers along the top, the customers below, a line and a price for each chosen pair,
    // the total in the top-left corner; sets the scrollable extent to 64n x 270.
    // Precondition: AssignmentTableau holds a solved assignment of the first m_size rows and
    // columns.
    void DrawSolution(QPainter* dc);

private:
    bool PricesWindowExists() const;
    CMainFrame* MainFrame() const;
    // Edit IDC_NUMBER of the main frame's dialog bar.
    QLineEdit* NumberEdit() const;
    bool StepsWindowExists() const;
    // Hides the drawn solution, and with it the window of its steps.
    void ForgetSolution();
    // After a solve, with AssignmentTableau solved: finds another optimal pairing, if any.
    void FindOtherPairing();
    // Gives the steps window what it shows beyond the steps: the reduction of a problem that is
    // not plain and the other optimal pairing.
    void TellStepsWindow();
    // The steps of the drawn solve, recorded again (the solved tableau stays).
    std::vector<SolutionStep> RecordSolvedSteps() const;
    // The size or the prices have changed: the document gets the problem and is modified.
    void SetModified();
    void StartFrom(const Problem& problem);
    // The report of the problem as it stands, named after the document.
    CProblemReport MakeReport(const ReportHandout& handout) const;
};
