#pragma once

#include <QPointF>
#include <QSizeF>

#include <vector>

// Where the blocks of a printed report go on its pages. A block is never split between pages:
// blocks narrower than the page stand side by side, left to right, while they fit its width; a
// block that does not fit below the row before starts a new page, and so does a block that asks
// for one. A block larger than the page is drawn smaller to fit it.
//
// A pure function of the sizes: the report measures its blocks, places them with PlaceBlocks,
// then paints each where it was placed.

// The size a block needs, in device units, and whether it starts a new page.
struct ReportBlockSize {
    qreal width;
    qreal height;
    bool newPage;
};

// A block's page (0 for the first), its top-left corner on the page, and the scale it is drawn at
// (1 unless it is larger than the page).
struct ReportPlacement {
    int page;
    QPointF at;
    qreal scale;

    bool operator==(const ReportPlacement&) const = default;
};

// Places the blocks in order on pages of the given size; blocks side by side keep gap between
// them. One placement per block.
std::vector<ReportPlacement> PlaceBlocks(const std::vector<ReportBlockSize>& blocks,
                                         const QSizeF& page, qreal gap);
