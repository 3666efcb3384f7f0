#include "platform/commandids.h"
#include "platform/resources.h"
#include "res/resource.h"

#include <algorithm>
#include <iterator>

namespace {

struct StringEntry {
    UINT id;
    const char* text;
};

// The string table. A command's string is its prompt, then after a line break its tooltip.
constexpr StringEntry kStrings[] = {
    {IDR_MAINFRAME, "Velk\n\nVelk\nVelk Problems (*.vlk)\n.vlk\nVelk.Document\nVelk Document"},

    {AFX_IDS_APP_TITLE, "Velk"},
    {AFX_IDS_IDLEMESSAGE, "Ready"},

    {ID_SHOW_HIDE_MATRIX, "Show/hide prices matrix.\nShow/hide matrix"},
    {ID_ENTER_NUMBER, "Enter number of producers/customers."},
    {ID_READ_MATRIX, "Read prices from matrix.\nRead matrix."},
    {ID_CLEAR_MATRIX, "Clear prices from matrix.\nClear matrix"},
    {ID_RANDOMIZE_PRICES, "Read random prices from matrix.\nRandomize matrix."},
    {ID_FIND_OPTIMAL, "Proceed and find optimal decision.\nFind optimal"},
    {ID_SHOW_STEPS, "Show the steps of the solution.\nSolution steps"},
    {ID_HELP_METHOD, "Show how the method of potentials works.\nThe method of potentials"},
    {ID_FILE_EXPORT_PDF,
     "Write the problem, its solution and its steps into a PDF file\nExport as PDF"},
    {ID_VIEW_FULL_SCREEN, "Show the window on the whole screen, or as before.\nFull screen"},
    {IDP_PRINT_FAILED, "Failed to print the report."},
    {IDP_EXPORT_FAILED, "Failed to export the report."},
    {IDS_PDF_FILTER, "PDF Files (*.pdf)"},
    {IDS_EXPORT_TITLE, "Export as PDF"},
    {ID_APP_EXIT, "Quit the application.\nExit"},

    {ID_FILE_NEW, "Make a new document\nNew"},
    {ID_FILE_OPEN, "Open an existing document\nOpen"},
    {ID_FILE_SAVE, "Save the document\nSave"},
    {ID_FILE_SAVE_AS, "Save the document with a new name\nSave As"},
    {ID_FILE_PRINT, "Print the problem, its solution and its steps\nPrint"},
    {ID_FILE_MRU_FILE1, "Open this document"},
    {ID_FILE_MRU_FILE1 + 1, "Open this document"},
    {ID_FILE_MRU_FILE1 + 2, "Open this document"},
    {ID_FILE_MRU_FILE1 + 3, "Open this document"},
    {ID_EDIT_COPY, "Copy the selection to the clipboard\nCopy"},
    {ID_EDIT_CUT, "Cut the selection to the clipboard\nCut"},
    {ID_EDIT_PASTE, "Insert the clipboard contents\nPaste"},
    {ID_EDIT_UNDO, "Undo the last action\nUndo"},
    {ID_APP_ABOUT, "Show the program's information and version\nAbout"},
    {ID_NEXT_PANE, "Go to the next pane\nNext Pane"},
    {ID_PREV_PANE, "Go back to the previous pane\nPrevious Pane"},
    {ID_VIEW_TOOLBAR, "Show or hide the toolbar\nToggle Toolbar"},

    {AFX_IDS_UNTITLED, "Untitled"},
    {AFX_IDS_OPENFILE, "Open"},
    {AFX_IDS_SAVEFILE, "Save As"},
    {AFX_IDS_ALLFILTER, "All Files (*)"},
    {AFX_IDP_FAILED_TO_CREATE_DOC, "Failed to create empty document."},
    {AFX_IDP_FAILED_TO_OPEN_DOC, "Failed to open document."},
    {AFX_IDP_FAILED_TO_SAVE_DOC, "Failed to save document."},
    {AFX_IDP_ASK_TO_SAVE, "Save changes to %1?"},
};

} // namespace

const char* FindString(UINT id) {
    const auto entry = std::find_if(std::begin(kStrings), std::end(kStrings),
                                    [id](const StringEntry& e) { return e.id == id; });
    return entry != std::end(kStrings) ? entry->text : nullptr;
}
