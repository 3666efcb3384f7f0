#pragma once

#include "platform/windefs.h"

#include <QToolBar>

class CFrameWnd;

// A toolbar of command buttons made from a toolbar resource and its bitmap. Each button is the
// frame's action for its command, so it shares the command's enabled state with the menu item,
// and shows the tooltip part of the command's string.
//
// Bar styles understood: CBRS_GRIPPER (the bar can be dragged by its gripper to another edge or
// off the frame to float) and the CBRS_ALIGN_... bits (the edge it starts on). Buttons are always
// flat and always have tooltips.
class CToolBar : public QToolBar {
public:
    CToolBar();

    bool CreateEx(CFrameWnd* parent, UINT controlStyle, UINT style, UINT id);
    // Buttons and separators from toolbar resource id, images from bitmap id, or from the
    // button's own bitmap where its command has one; light grey RGB(192, 192, 192) shows the
    // button face. False when the resource or an image is missing.
    bool LoadToolBar(UINT id);
    // The edges (CBRS_ALIGN_...) this bar may dock on; a bar that may dock may also float.
    void EnableDocking(UINT dockStyle);

    UINT GetBarStyle() const { return m_dwStyle; }
    UINT GetDockStyle() const { return m_dwDockStyle; }

    static Qt::ToolBarAreas ToolBarAreas(UINT alignStyle);
    // The edge named by the first alignment bit (top, bottom, left, right); the top when none.
    static Qt::ToolBarArea ToolBarArea(UINT alignStyle);

private:
    CFrameWnd* m_pFrame = nullptr;
    UINT m_dwStyle = 0;
    UINT m_dwDockStyle = 0;
};
