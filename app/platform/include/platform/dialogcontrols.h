#pragma once

#include "platform/dialogunits.h"
#include "platform/resources.h"

class QWidget;

// The font and base units of a window made from a dialog template: the template's point size in
// the desktop's sans-serif font.
DialogUnits DialogUnitsOf(const DialogTemplate& dialogTemplate);

// Makes the controls of a dialog template as children of the window, at the positions and sizes
// of the template converted with the given units, with their identifiers (CWnd::GetDlgCtrlID),
// in template order, which is also their tab order. The window's font should be set first.
// A static text one line high is widened to its text when the font needs more room than the
// template gives.
void CreateDialogControls(QWidget* window, const DialogTemplate& dialogTemplate,
                          const DialogUnits& units);
