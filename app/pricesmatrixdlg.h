#pragma once

#include "assignment.h"
#include "platform/dialog.h"
#include "problemkind.h"

#include <QPointer>
#include <QRect>

class QLineEdit;
class QPainter;

// The modeless "Prices matrix" window, in which the user types the n x n prices of the problem.
// Field [i][j] stands for PriceMatrix[i][j]: grid column i is customer i + 1 (under the label
// "C"), grid row j is producer j + 1 (beside the label "P"). The fields are made column by
// column, so Enter runs down a column and on to the top of the next one; Tab runs along the
// row as it is shown, and on to the start of the next row.
//
// For a problem of m producers and n customers (m_kind) the grid has n columns and m rows. A
// field holding "x", "X" or "-" is a forbidden pair: Read matrix prices marks it in m_kind and
// stores no price for it, and the field shows "x" from then on.
//
// A block of prices on the clipboard (rows by line breaks, cells by tabs, blanks, commas or
// semicolons) is pasted into the grid as it is shown: its rows into the grid rows, its cells
// along them, from the focused field on. Copy with nothing selected copies the whole grid so.
//
// The window takes the main window's accelerators, so that Save, Open, New, Print and the
// method's help work from it as from the main window.
//
// The object lives as long as its view; its window comes and goes with Create and DestroyWindow,
// and each opening lays out and fills the grid anew. The dialog reads g_pricesEntered but never
// changes it.
class CPricesMatrixDlg : public CDialog {
public:
    // Stores the view, which is used only as a window: it gets the close message and the focus.
    // Makes no window.
    explicit CPricesMatrixDlg(CWnd* pView);
    ~CPricesMatrixDlg() override;

    // Makes the window from template 132 with no parent, so the main window owns it: it stays
    // above the main window and is hidden with it, and the main window stays usable.
    // Precondition: m_gridSize is 1..MAX_SIZE.
    bool Create();
    // Converts the fields in tab order as the C library's atoi does and stores each in
    // PriceMatrix; a field of a forbidden pair ("x", "X", "-") stores none. At the first value
    // below 1 it shows "Bad price.", puts the focus into that field and returns false; the fields
    // before it have been stored. True at once when n <= 0. Precondition: the window exists.
    bool ReadPrices();

    // Whether a field holds prices that were not read: while prices are entered, a field whose
    // text ReadPrices would store as another value than the stored price; while they are not,
    // a field with any text. False while the window does not exist.
    bool HasUnreadEdits() const;
    // Tints the background of each field whose prices were not read, and ends the caption with
    // "*" while any field is tinted. Runs on every edit; the view calls it after it has stored
    // the result of a read, which changes what counts as read.
    void UpdateUnreadMarks();
    // Drops what was typed: the fields show the stored prices again, or are empty while no
    // prices are entered.
    void DropUnreadEdits();

    // n, the number of columns and rows; written by the view just before Create, unchanged while
    // the window exists.
    int m_gridSize = 0;
    // The numbers of customers (columns) and producers (rows) and the forbidden pairs; written
    // by the view with m_gridSize. Numbers left 0 stand for m_gridSize. ReadPrices sets the
    // forbidden pairs of the grid when it succeeds.
    ProblemKind m_kind;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    // Asks the view to close the window, as Show/hide matrix does, with or without prices
    // entered. While fields hold prices that were not read it posts WM_ASKCLOSEMATRIX, on which
    // the view first asks whether to read them; otherwise it posts WM_CLOSEMATRIX.
    void OnCancel() override;
    // Turns the Enter key into a move to the next field, and Tab and Shift+Tab into moves along
    // the row; pastes a block and copies the grid.
    bool PreTranslateMessage(QObject* receiver, QEvent* event) override;
    void OnPaint();

    void paintEvent(QPaintEvent* event) override;

private:
    void PlaceWindow();
    void CreatePriceEdits();
    void DrawHeaders(QPainter& dc);
    void MoveToNextField();
    // The field after (forward) or before the focused one along the shown rows, wrapping from
    // the last field of the grid to the first and back.
    void MoveAlongRow(bool forward);
    // Fills the grid from the focused field with the block in text, row by row as shown; a
    // block larger than what the grid holds from there fills what fits and says so. False when
    // text holds a single cell, which the field pastes as usual.
    bool PasteBlock(const QString& text);
    // The whole grid as a block: one line per shown row, the fields' texts separated by tabs.
    QString GridAsBlock() const;
    // The grid column and row of the field, or false when it is none of this window's fields.
    bool FindField(const QWidget* field, int& i, int& j) const;
    bool IsUnread(int i, int j) const;
    // What field [i][j] shows for the stored problem: "x" for a forbidden pair, else its price.
    QString StoredText(int i, int j) const;
    // The number of grid columns (customers) and rows (producers).
    int Columns() const;
    int Rows() const;

    // Null while the window does not exist, and for i >= Columns() or j >= Rows().
    QPointer<QLineEdit> m_priceEdits[MAX_SIZE][MAX_SIZE];
    // The grey frame around the grid, in client pixels; set each time the window opens.
    QRect m_frameRect;
    CWnd* m_pView;
};
