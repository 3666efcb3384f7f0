#include "platform/commandids.h"
#include "platform/resources.h"
#include "res/resource.h"

namespace {

// Toolbar 128: 16 x 15 buttons. Bitmap 128 holds the images of all buttons but Show solution
// steps, in this order; that button's picture is bitmap 32784, a file of its own.
constexpr UINT kMainToolBarButtons[] = {
    ID_SHOW_HIDE_MATRIX, ID_READ_MATRIX, ID_RANDOMIZE_PRICES, ID_CLEAR_MATRIX, ID_SEPARATOR,
    ID_FIND_OPTIMAL,     ID_SHOW_STEPS,  ID_SEPARATOR,        ID_APP_ABOUT,    ID_APP_EXIT,
};

constexpr ToolBarResource kMainToolBar{16, 15, kMainToolBarButtons};

} // namespace

const ToolBarResource* FindToolBar(UINT id) {
    return id == IDR_MAINFRAME ? &kMainToolBar : nullptr;
}
