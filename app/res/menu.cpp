#include "platform/commandids.h"
#include "platform/resources.h"
#include "res/resource.h"

namespace {

// Menu 128, the main frame's menu. Items carry no state of their own; the commands' rules enable
// them. The text after a tab is the item's accelerator as the menu shows it; the accelerator
// table sends the command.
//
// The File menu: the document commands, then the problem commands, then printing and exporting
// the problem's report, then the recently used files
// (shown only while there are some, with the separator after them), then Exit. Every item of the
// menu has a mnemonic of its own.
//
// The Problem menu: the kind of problem beyond the plain one, the greatest total (checked while
// chosen) and the numbers of producers and customers.
constexpr MenuEntry kMainMenu[] = {
    {MenuEntry::Popup, "&File", 0},
    {MenuEntry::Item, "&New\tCtrl+N", ID_FILE_NEW},
    {MenuEntry::Item, "&Open...\tCtrl+O", ID_FILE_OPEN},
    {MenuEntry::Item, "Save\tCtrl+S", ID_FILE_SAVE},
    {MenuEntry::Item, "Sa&ve As...\tCtrl+Shift+S", ID_FILE_SAVE_AS},
    {MenuEntry::Separator, nullptr, 0},
    {MenuEntry::Item, "&Enter number", ID_ENTER_NUMBER},
    {MenuEntry::Item, "&Show/hide matrix", ID_SHOW_HIDE_MATRIX},
    {MenuEntry::Item, "&Read matrix prices", ID_READ_MATRIX},
    {MenuEntry::Item, "R&adomize prices", ID_RANDOMIZE_PRICES},
    {MenuEntry::Item, "&Clear matrix prices", ID_CLEAR_MATRIX},
    {MenuEntry::Separator, nullptr, 0},
    {MenuEntry::Item, "&Find optimal decision", ID_FIND_OPTIMAL},
    {MenuEntry::Item, "Show solution s&teps", ID_SHOW_STEPS},
    {MenuEntry::Separator, nullptr, 0},
    {MenuEntry::Item, "&Print...\tCtrl+P", ID_FILE_PRINT},
    {MenuEntry::Item, "Export as P&DF...", ID_FILE_EXPORT_PDF},
    {MenuEntry::Separator, nullptr, 0},
    {MenuEntry::Item, "Recent File", ID_FILE_MRU_FILE1},
    {MenuEntry::Separator, nullptr, 0},
    {MenuEntry::Item, "E&xit", ID_APP_EXIT},
    {MenuEntry::Popup, "&Problem", 0},
    {MenuEntry::Item, "&Maximise", ID_PROBLEM_MAXIMISE},
    {MenuEntry::Item, "&Producers and customers...", ID_PROBLEM_NUMBERS},
    {MenuEntry::Popup, "&View", 0},
    {MenuEntry::Item, "&Toolbar", ID_VIEW_TOOLBAR},
    {MenuEntry::Popup, "&Help", 0},
    {MenuEntry::Item, "&About Velk...", ID_APP_ABOUT},
    {MenuEntry::Item, "The &method of potentials", ID_HELP_METHOD},
};

} // namespace

std::span<const MenuEntry> FindMenu(UINT id) {
    return id == IDR_MAINFRAME ? std::span<const MenuEntry>(kMainMenu)
                               : std::span<const MenuEntry>();
}
