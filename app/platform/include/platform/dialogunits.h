#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>

// Converts dialog units to pixels. A horizontal dialog unit is a quarter of the dialog font's
// average character width, a vertical one an eighth of its height: the average width is the width
// of the 52 letters "A".."Z" and "a".."z" divided by 52 and rounded, the height the font's ascent
// plus descent. Each converted number is rounded to the nearest pixel, halves away from zero.
class DialogUnits {
public:
    // Base units measured from a font.
    explicit DialogUnits(const QFont& font);
    // Base units given directly.
    DialogUnits(int baseX, int baseY) : m_baseX(baseX), m_baseY(baseY) {}

    // The font of dialogs whose template asks for a font of the given size: the desktop's
    // sans-serif font at that point size.
    static QFont DialogFont(int pointSize = 8);

    int BaseX() const { return m_baseX; }
    int BaseY() const { return m_baseY; }

    int X(int units) const;
    int Y(int units) const;
    QPoint Point(int x, int y) const { return {X(x), Y(y)}; }
    QSize Size(int cx, int cy) const { return {X(cx), Y(cy)}; }
    // Position and size are converted separately, as the dialog manager places controls.
    QRect Rect(int x, int y, int cx, int cy) const { return {Point(x, y), Size(cx, cy)}; }

private:
    int m_baseX;
    int m_baseY;
};
