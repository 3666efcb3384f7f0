#include "platform/dialogbar.h"

#include "platform/dialogcontrols.h"
#include "platform/framewnd.h"
#include "platform/resources.h"

#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

CDialogBar::CDialogBar() : CWnd(this) {}

bool CDialogBar::Create(CFrameWnd* parent, UINT templateId, UINT style, UINT id) {
    const DialogTemplate* dialogTemplate = FindDialogTemplate(templateId);
    if (dialogTemplate == nullptr) {
        return false;
    }
    m_dwStyle = style;
    setParent(parent);
    if ((dialogTemplate->style & DS_SETFONT) != 0) {
        setFont(DialogUnits::DialogFont(dialogTemplate->pointSize));
    }
    const DialogUnits units = DialogUnitsOf(*dialogTemplate);
    CreateDialogControls(this, *dialogTemplate, units);
    setFixedHeight(units.Y(dialogTemplate->cy));

    const auto buttons = findChildren<QPushButton*>();
    for (QPushButton* button : buttons) {
        const int command = GetDlgCtrlID(button);
        if (command > 0) {
            connect(button, &QPushButton::clicked, parent, [parent, command] {
                parent->OnCommand(static_cast<UINT>(command), CFrameWnd::CommandSource::Control);
            });
        }
    }
    const auto defaultButton =
        std::find_if(buttons.begin(), buttons.end(), [](QPushButton* b) { return b->isDefault(); });
    if (defaultButton != buttons.end()) {
        QPushButton* button = *defaultButton;
        for (QLineEdit* edit : findChildren<QLineEdit*>()) {
            connect(edit, &QLineEdit::returnPressed, button, [button] {
                if (button->isEnabled()) {
                    button->click();
                }
            });
        }
    }

    parent->AddControlBar(id, this);
    parent->AddDialogBar(this);
    return true;
}

// Push buttons follow the rules of their commands; a button whose command nobody handles is
// disabled. Other controls are left alone.
void CDialogBar::UpdateDialogControls(CFrameWnd* target) {
    for (QPushButton* button : findChildren<QPushButton*>()) {
        const int command = GetDlgCtrlID(button);
        if (command > 0) {
            CCmdUI ui(static_cast<UINT>(command));
            target->QueryCommandState(&ui);
            button->setEnabled(ui.m_bEnabled);
        }
    }
}

void CDialogBar::paintEvent(QPaintEvent*) {
    if ((m_dwStyle & CBRS_BORDER_BOTTOM) == 0) {
        return;
    }
    QPainter painter(this);
    const int bottom = height() - 1;
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(0, bottom - 1, width() - 1, bottom - 1);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(0, bottom, width() - 1, bottom);
}
