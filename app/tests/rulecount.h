#pragma once

#include <QImage>
#include <QPoint>

// The grid rules a line of pixels crosses in an image of a steps tableau: the runs of dark
// pixels (a rule is grey or black, every fill of a cell light), walking steps pixels from from
// by by.
inline int CountRules(const QImage& image, QPoint from, const QPoint& by, int steps) {
    int runs = 0;
    bool inRule = false;
    for (int k = 0; k < steps; ++k, from += by) {
        const bool rule = qGray(image.pixel(from)) < 200;
        runs += rule && !inRule ? 1 : 0;
        inRule = rule;
    }
    return runs;
}
