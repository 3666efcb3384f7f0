#include "platform/commandids.h"
#include "platform/resources.h"
#include "res/resource.h"

namespace {

constexpr UINT kControl = WS_CHILD | WS_VISIBLE;

// Template 100, the About box: two icons and a sunken line of text, no buttons.
constexpr DialogControl kAboutControls[] = {
    {DialogControl::Icon, -1, "", IDR_MAINFRAME, 7, 7, 20, 20, kControl | SS_ICON},
    {DialogControl::Static, -1, "This program demonstartes decision of \"Appointments problem\"", 0,
     18, 38, 200, 10, kControl | WS_GROUP | SS_LEFT | SS_SUNKEN},
    {DialogControl::Icon, -1, "", IDR_MAINFRAME, 207, 7, 20, 20, kControl | SS_ICON},
};

constexpr DialogTemplate kAboutBox{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                                   235,
                                   55,
                                   "About Velk",
                                   "MS Sans Serif",
                                   8,
                                   kAboutControls};

// Template 132, the prices matrix window: no controls; it is shown the moment it is made.
constexpr DialogTemplate kPricesMatrix{WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU |
                                           DS_MODALFRAME | DS_SETFONT,
                                       186,
                                       148,
                                       "Prices matrix",
                                       "MS Sans Serif",
                                       8,
                                       {}};

// Template 133, the dialog bar with the number of producers/customers.
constexpr DialogControl kNumberBarControls[] = {
    {DialogControl::Static, -1, "Number of producers/customers:", 0, 3, 7, 104, 8,
     kControl | WS_GROUP | SS_LEFT},
    {DialogControl::Edit, IDC_NUMBER, "", 0, 110, 4, 36, 12,
     kControl | WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL | ES_CENTER},
    {DialogControl::Button, IDC_SAVE_NUMBER, "Save", 0, 148, 4, 36, 12,
     kControl | WS_TABSTOP | BS_DEFPUSHBUTTON},
};

constexpr DialogTemplate kNumberBar{WS_CHILD | DS_SETFONT, 186, 18, "", "MS Sans Serif", 8,
                                    kNumberBarControls};

// Template 136, the numbers of producers and customers: a field for each under its label, OK and
// Cancel.
constexpr DialogControl kProblemNumbersControls[] = {
    {DialogControl::Static, -1, "&Producers (1 - 20):", 0, 7, 9, 76, 8,
     kControl | WS_GROUP | SS_LEFT},
    {DialogControl::Edit, IDC_PRODUCERS, "", 0, 103, 7, 30, 12,
     kControl | WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL | ES_CENTER},
    {DialogControl::Static, -1, "&Customers (1 - 20):", 0, 7, 27, 76, 8,
     kControl | WS_GROUP | SS_LEFT},
    {DialogControl::Edit, IDC_CUSTOMERS, "", 0, 103, 25, 30, 12,
     kControl | WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL | ES_CENTER},
    {DialogControl::Button, IDOK, "OK", 0, 17, 46, 50, 14,
     kControl | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {DialogControl::Button, IDCANCEL, "Cancel", 0, 73, 46, 50, 14, kControl | WS_TABSTOP},
};

constexpr DialogTemplate kProblemNumbers{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME |
                                             DS_SETFONT,
                                         140,
                                         67,
                                         "Producers and customers",
                                         "MS Sans Serif",
                                         8,
                                         kProblemNumbersControls};

} // namespace

const DialogTemplate* FindDialogTemplate(UINT id) {
    switch (id) {
    case IDD_ABOUTBOX:
        return &kAboutBox;
    case IDD_PRICES_MATRIX:
        return &kPricesMatrix;
    case IDD_NUMBER_BAR:
        return &kNumberBar;
    case IDD_PROBLEM_NUMBERS:
        return &kProblemNumbers;
    default:
        return nullptr;
    }
}
