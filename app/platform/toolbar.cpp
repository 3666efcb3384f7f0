#include "platform/toolbar.h"

#include "platform/framewnd.h"
#include "platform/resources.h"

#include <QAction>
#include <QBitmap>

#include <algorithm>

namespace {

const QColor kButtonFace(192, 192, 192);

} // namespace

CToolBar::CToolBar() = default;

bool CToolBar::CreateEx(CFrameWnd* parent, UINT /*controlStyle*/, UINT style, UINT id) {
    m_pFrame = parent;
    m_dwStyle = style;
    setParent(parent);
    setMovable((style & CBRS_GRIPPER) != 0);
    setFloatable(false);
    setAllowedAreas(ToolBarArea(style));
    parent->AddControlBar(id, this);
    return true;
}

bool CToolBar::LoadToolBar(UINT id) {
    const ToolBarResource* resource = FindToolBar(id);
    const QPixmap strip = LoadBitmap(id);
    if (resource == nullptr || strip.isNull()) {
        return false;
    }
    const int width = resource->buttonWidth;
    const int height = resource->buttonHeight;
    const auto hasOwnPicture = [](UINT command) { return FindBitmapFile(command) != nullptr; };
    const auto images =
        std::count_if(resource->buttons.begin(), resource->buttons.end(), [&](UINT command) {
            return command != ID_SEPARATOR && !hasOwnPicture(command);
        });
    if (strip.width() < images * width || strip.height() < height) {
        return false;
    }

    setIconSize(QSize(width, height));
    int image = 0;
    for (const UINT command : resource->buttons) {
        if (command == ID_SEPARATOR) {
            addSeparator();
            continue;
        }
        QPixmap picture;
        if (hasOwnPicture(command)) {
            picture = LoadBitmap(command).copy(0, 0, width, height);
        } else {
            picture = strip.copy(image * width, 0, width, height);
            ++image;
        }
        if (picture.isNull()) {
            return false;
        }
        picture.setMask(picture.createMaskFromColor(kButtonFace));
        QAction* action = m_pFrame->CommandAction(command);
        action->setIcon(QIcon(picture));
        action->setIconVisibleInMenu(false);
        addAction(action);
    }
    return true;
}

void CToolBar::EnableDocking(UINT dockStyle) {
    m_dwDockStyle = dockStyle & CBRS_ALIGN_ANY;
    setAllowedAreas(ToolBarAreas(m_dwDockStyle));
    setFloatable(m_dwDockStyle != 0);
}

Qt::ToolBarAreas CToolBar::ToolBarAreas(UINT alignStyle) {
    Qt::ToolBarAreas areas;
    areas.setFlag(Qt::TopToolBarArea, (alignStyle & CBRS_ALIGN_TOP) != 0);
    areas.setFlag(Qt::BottomToolBarArea, (alignStyle & CBRS_ALIGN_BOTTOM) != 0);
    areas.setFlag(Qt::LeftToolBarArea, (alignStyle & CBRS_ALIGN_LEFT) != 0);
    areas.setFlag(Qt::RightToolBarArea, (alignStyle & CBRS_ALIGN_RIGHT) != 0);
    return areas;
}

Qt::ToolBarArea CToolBar::ToolBarArea(UINT alignStyle) {
    if ((alignStyle & CBRS_ALIGN_TOP) != 0) {
        return Qt::TopToolBarArea;
    }
    if ((alignStyle & CBRS_ALIGN_BOTTOM) != 0) {
        return Qt::BottomToolBarArea;
    }
    if ((alignStyle & CBRS_ALIGN_LEFT) != 0) {
        return Qt::LeftToolBarArea;
    }
    if ((alignStyle & CBRS_ALIGN_RIGHT) != 0) {
        return Qt::RightToolBarArea;
    }
    return Qt::TopToolBarArea;
}
