#include "platform/dialogcontrols.h"

#include "platform/wnd.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace {

QWidget* CreateStatic(QWidget* window, const DialogControl& control) {
    auto* label = new QLabel(QString::fromUtf8(control.text), window);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if ((control.style & SS_SUNKEN) != 0) {
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }
    return label;
}

// An icon control takes the size of its icon, whatever size the template gives.
QWidget* CreateIcon(QWidget* window, const DialogControl& control) {
    auto* label = new QLabel(window);
    const QPixmap picture = LoadIcon(control.icon).pixmap(32, 32);
    label->setPixmap(picture);
    label->setFixedSize(picture.size());
    return label;
}

QWidget* CreateEdit(QWidget* window, const DialogControl& control) {
    auto* edit = new QLineEdit(QString::fromUtf8(control.text), window);
    edit->setFrame((control.style & WS_BORDER) != 0);
    if ((control.style & ES_CENTER) != 0) {
        edit->setAlignment(Qt::AlignCenter);
    }
    if ((control.style & ES_NUMBER) != 0) {
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    }
    return edit;
}

QWidget* CreateButton(QWidget* window, const DialogControl& control) {
    auto* button = new QPushButton(QString::fromUtf8(control.text), window);
    button->setDefault((control.style & BS_DEFPUSHBUTTON) != 0);
    return button;
}

// A static text wraps its words within its rectangle. A text one line high stays on one line,
// widening its rectangle when the desktop's font is wider than the font the template was laid
// out for.
void PlaceStatic(QLabel* label, QRect rect) {
    if (rect.height() >= 2 * label->fontMetrics().height()) {
        label->setWordWrap(true);
    } else {
        rect.setWidth(std::max(rect.width(), label->sizeHint().width()));
    }
    label->setGeometry(rect);
}

QWidget* CreateControl(QWidget* window, const DialogControl& control) {
    switch (control.kind) {
    case DialogControl::Static:
        return CreateStatic(window, control);
    case DialogControl::Icon:
        return CreateIcon(window, control);
    case DialogControl::Edit:
        return CreateEdit(window, control);
    case DialogControl::Button:
        return CreateButton(window, control);
    }
    return nullptr;
}

} // namespace

DialogUnits DialogUnitsOf(const DialogTemplate& dialogTemplate) {
    return DialogUnits(DialogUnits::DialogFont(dialogTemplate.pointSize));
}

void CreateDialogControls(QWidget* window, const DialogTemplate& dialogTemplate,
                          const DialogUnits& units) {
    // A static text names the edit that follows it, for assistive technology too.
    QLabel* label = nullptr;
    for (const DialogControl& control : dialogTemplate.controls) {
        QWidget* widget = CreateControl(window, control);
        if (control.kind == DialogControl::Edit && label != nullptr) {
            label->setBuddy(widget);
        }
        label = control.kind == DialogControl::Static ? static_cast<QLabel*>(widget) : nullptr;
        if (control.kind == DialogControl::Icon) {
            widget->move(units.Point(control.x, control.y));
        } else if (control.kind == DialogControl::Static) {
            PlaceStatic(static_cast<QLabel*>(widget),
                        units.Rect(control.x, control.y, control.cx, control.cy));
        } else {
            widget->setGeometry(units.Rect(control.x, control.y, control.cx, control.cy));
        }
        if (control.id != -1) {
            CWnd::SetDlgCtrlID(widget, control.id);
        }
        if (control.kind != DialogControl::Static && control.kind != DialogControl::Icon) {
            widget->setFocusPolicy((control.style & WS_TABSTOP) != 0 ? Qt::StrongFocus
                                                                     : Qt::ClickFocus);
        }
        widget->setVisible((control.style & WS_VISIBLE) != 0);
    }
}
