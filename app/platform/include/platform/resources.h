#pragma once

#include "platform/windefs.h"

#include <QIcon>
#include <QKeyCombination>
#include <QPixmap>
#include <QString>

#include <span>

// The program's resources are data tables compiled into the program (app/res/), asked for by
// number. The Find... functions are defined by those tables; each returns null, or an empty span,
// for a number it does not know.

// One entry of a menu: a popup with the items that follow it up to the next popup, a command
// item, or a separator.
struct MenuEntry {
    enum Kind { Popup, Item, Separator };
    Kind kind;
    const char* text; // with & before the mnemonic; null for a separator
    UINT command;     // 0 for popups and separators
};

// One accelerator: a key with its modifiers, and the command it sends.
struct Accelerator {
    QKeyCombination key;
    UINT command;
};

// A toolbar: button size in pixels and the commands in button order, 0 standing for a separator.
// The bitmap with the same number holds one image per button, side by side, in button order,
// except for buttons whose command number is also the number of a bitmap: such a button shows
// that bitmap and has no image in the strip.
struct ToolBarResource {
    int buttonWidth;
    int buttonHeight;
    std::span<const UINT> buttons;
};
constexpr UINT ID_SEPARATOR = 0;

// One control of a dialog template. Position and size are in dialog units.
struct DialogControl {
    enum Kind { Static, Icon, Edit, Button };
    Kind kind;
    int id; // -1 for controls without an identifier
    const char* text;
    UINT icon; // icon resource of an Icon control
    int x, y, cx, cy;
    UINT style;
};

// A dialog template: window style, client size in dialog units, caption, font and controls.
struct DialogTemplate {
    UINT style;
    int cx, cy;
    const char* caption;
    const char* fontName; // the face the template asks for; the desktop's sans-serif stands in
    int pointSize;
    std::span<const DialogControl> controls;
};

// Version information of the program.
struct VersionInfo {
    const char* version; // file and product version as numbers, "1.0.0.1"
    const char* fileVersion;
    const char* productVersion;
    const char* fileDescription;
    const char* internalName;
    const char* originalFilename;
    const char* productName;
};

const char* FindString(UINT id);
std::span<const MenuEntry> FindMenu(UINT id);
std::span<const Accelerator> FindAccelerators(UINT id);
const ToolBarResource* FindToolBar(UINT id);
const DialogTemplate* FindDialogTemplate(UINT id);
const char* FindBitmapFile(UINT id); // path in Qt's resource system
const char* FindIconFile(UINT id);
const VersionInfo& FindVersionInfo();

// Loaders over the tables. A missing string is empty; a missing picture is null.
QString LoadString(UINT id);
QPixmap LoadBitmap(UINT id);
QIcon LoadIcon(UINT id);

// The prompt of a command string is the part before the line break, the tooltip the part after.
QString PromptOf(const QString& commandString);
QString TooltipOf(const QString& commandString);
