#include "windowplace.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace {

qint64 CoveredArea(const QRect& place, const QList<QRect>& avoid) {
    qint64 area = 0;
    for (const QRect& window : avoid) {
        const QRect both = place & window;
        area += static_cast<qint64>(both.width()) * both.height();
    }
    return area;
}

// The place of the given size that covers the least, then lies nearest to preferred. The
// candidates touch an edge of a window to avoid or of the screen on each axis, which is where a
// best place always lies.
QRect BestPlace(const QRect& screen, const QSize& size, const QList<QRect>& avoid,
                const QPoint& preferred) {
    QList<int> xs = {preferred.x(), screen.left(), screen.right() + 1 - size.width()};
    QList<int> ys = {preferred.y(), screen.top(), screen.bottom() + 1 - size.height()};
    for (const QRect& window : avoid) {
        xs << window.right() + 1 << window.left() - size.width() << window.left();
        ys << window.bottom() + 1 << window.top() - size.height() << window.top();
    }
    QRect best;
    qint64 bestCovered = 0;
    int bestDistance = 0;
    for (const int y : ys) {
        for (const int x : xs) {
            const QPoint at(std::clamp(x, screen.left(), screen.right() + 1 - size.width()),
                            std::clamp(y, screen.top(), screen.bottom() + 1 - size.height()));
            const QRect place(at, size);
            const qint64 covered = CoveredArea(place, avoid);
            const int distance = (at - preferred).manhattanLength();
            if (best.isNull() || covered < bestCovered ||
                (covered == bestCovered && distance < bestDistance)) {
                best = place;
                bestCovered = covered;
                bestDistance = distance;
            }
        }
    }
    return best;
}

} // namespace

QRect FindWindowPlace(const QRect& screen, const QSize& wanted, const QSize& smallest,
                      const QList<QRect>& avoid) {
    const QPoint preferred =
        avoid.isEmpty() ? screen.topLeft() : QPoint(avoid.front().right() + 1, avoid.front().top());
    const QSize least = smallest.boundedTo(screen.size());
    const QSize most = wanted.boundedTo(screen.size()).expandedTo(least);
    // Each side from the size wanted down to the smallest in even steps; of the places that cover
    // nothing, the largest, and of equal ones the nearest.
    constexpr int STEPS = 8;
    QRect best;
    for (int wide = 0; wide <= STEPS; ++wide) {
        for (int high = 0; high <= STEPS; ++high) {
            const QSize size(most.width() - (most.width() - least.width()) * wide / STEPS,
                             most.height() - (most.height() - least.height()) * high / STEPS);
            const QRect place = BestPlace(screen, size, avoid, preferred);
            const qint64 area = static_cast<qint64>(size.width()) * size.height();
            const qint64 bestArea = static_cast<qint64>(best.width()) * best.height();
            if (CoveredArea(place, avoid) == 0 &&
                (best.isNull() || area > bestArea ||
                 (area == bestArea && (place.topLeft() - preferred).manhattanLength() <
                                          (best.topLeft() - preferred).manhattanLength()))) {
                best = place;
            }
        }
    }
    return best.isNull() ? BestPlace(screen, least, avoid, preferred) : best;
}

void PlaceClearOfProgramWindows(QWidget* window, const QSize& wanted, const QSize& smallest) {
    const QWidget* main =
        window->parentWidget() != nullptr ? window->parentWidget()->window() : nullptr;
    QList<QRect> avoid;
    QSize decoration(0, 0);
    if (main != nullptr) {
        avoid << main->frameGeometry();
        // The same window system decorates both windows alike.
        decoration = main->frameGeometry().size() - main->size();
    }
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other != main && other != window && other->isVisible() &&
            (other->windowType() == Qt::Window || other->windowType() == Qt::Dialog)) {
            avoid << other->frameGeometry();
        }
    }
    const QRect free = (main != nullptr ? main->screen() : window->screen())->availableGeometry();
    const QRect placed = FindWindowPlace(free, wanted + decoration, smallest + decoration, avoid);
    window->move(placed.topLeft());
    window->resize(placed.size() - decoration);
}
