#include "reportpages.h"

#include <algorithm>

std::vector<ReportPlacement> PlaceBlocks(const std::vector<ReportBlockSize>& blocks,
                                         const QSizeF& page, qreal gap) {
    std::vector<ReportPlacement> placed;
    placed.reserve(blocks.size());
    int pageIndex = 0;
    qreal rowTop = 0;    // the top of the row being filled
    qreal rowHeight = 0; // the height of its tallest block
    qreal x = 0;         // where the next block of the row would start
    for (const ReportBlockSize& block : blocks) {
        const qreal scale =
            std::min({1.0, page.width() / block.width, page.height() / block.height});
        const QSizeF size(block.width * scale, block.height * scale);
        // Beside the last block, where the row has room for it. A hundredth of a unit of slack
        // lets blocks of half the width minus the gap stand two in a row.
        if (x > 0 && !block.newPage && x + size.width() <= page.width() + 0.01 &&
            rowTop + size.height() <= page.height()) {
            placed.push_back({pageIndex, QPointF(x, rowTop), scale});
            rowHeight = std::max(rowHeight, size.height());
            x += size.width() + gap;
            continue;
        }
        // Below the row, or at the top of a new page.
        rowTop += rowHeight;
        if (rowTop > 0 && (block.newPage || rowTop + size.height() > page.height())) {
            ++pageIndex;
            rowTop = 0;
        }
        placed.push_back({pageIndex, QPointF(0, rowTop), scale});
        rowHeight = size.height();
        x = size.width() + gap;
    }
    return placed;
}
