#pragma once

#include "platform/windefs.h"

// Numbers of the program's resources, commands and controls.

// Menu, accelerators, icon, toolbar and its bitmap, and the document template string.
constexpr UINT IDR_MAINFRAME = 128;

// Dialog templates.
constexpr UINT IDD_ABOUTBOX = 100;
constexpr UINT IDD_PRICES_MATRIX = 132;
constexpr UINT IDD_NUMBER_BAR = 133;
// Problem > "Producers and customers...".
constexpr UINT IDD_PROBLEM_NUMBERS = 136;

// Bitmaps of the solution drawing.
constexpr UINT IDB_PRODUCER = 134;
constexpr UINT IDB_CUSTOMER = 135;

// Controls of the dialog bar.
constexpr UINT IDC_NUMBER = 1003;
constexpr UINT IDC_SAVE_NUMBER = 1004;

// Fields of the dialog of the numbers of producers and customers.
constexpr UINT IDC_PRODUCERS = 1005;
constexpr UINT IDC_CUSTOMERS = 1006;

// The program's commands.
constexpr UINT ID_SHOW_HIDE_MATRIX = 32771;
constexpr UINT ID_ENTER_NUMBER = 32772;
constexpr UINT ID_READ_MATRIX = 32780;
constexpr UINT ID_CLEAR_MATRIX = 32781;
constexpr UINT ID_RANDOMIZE_PRICES = 32782;
constexpr UINT ID_FIND_OPTIMAL = 32783;
// Also the number of the picture of its toolbar button, which has a file of its own.
constexpr UINT ID_SHOW_STEPS = 32784;
// Help > "The method of potentials" (F1): a page on the method and the steps window.
constexpr UINT ID_HELP_METHOD = 32785;
// File > "Export as PDF...": the report of the problem written into a PDF file.
constexpr UINT ID_FILE_EXPORT_PDF = 32789;
// F11: the main window on the whole screen, and back as it was.
constexpr UINT ID_VIEW_FULL_SCREEN = 32790;
// Problem > "Maximise": the greatest total instead of the least (a check item).
constexpr UINT ID_PROBLEM_MAXIMISE = 32791;
// Problem > "Producers and customers...": m producers and n customers, each 1..MAX_SIZE.
constexpr UINT ID_PROBLEM_NUMBERS = 32792;

// Messages of the program's own.
constexpr UINT IDP_PRINT_FAILED = 32786;
constexpr UINT IDP_EXPORT_FAILED = 32787;
constexpr UINT IDS_PDF_FILTER = 32788;
// The title of the Export as PDF file dialog.
constexpr UINT IDS_EXPORT_TITLE = 32811;

// Private window messages. The prices dialog posts WM_CLOSEMATRIX (wParam and lParam 0) to its
// view, which then destroys the dialog's window. It posts WM_ASKCLOSEMATRIX (wParam and lParam 0)
// instead while its fields hold prices that were not read: the view first asks whether to read
// them, and closes the window unless the answer or the read stops it.
constexpr UINT WM_CLOSEMATRIX = WM_USER + 5;
constexpr UINT WM_ASKCLOSEMATRIX = WM_USER + 6;
