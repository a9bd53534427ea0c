#include "game/dragsnap/TrayLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tam {
namespace {

struct Row {
    std::vector<std::size_t> pieces;
    float width = 0;
    float height = 0;
};

// Sizes that differ by rounding only (a quarter turn in floats) count as the same.
float rounded(float length) {
    return std::round(length * 1000) / 1000;
}

std::vector<std::size_t> tallestFirst(const std::vector<Vec2>& sizes) {
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&sizes](std::size_t a, std::size_t b) {
        return rounded(sizes[a].y) > rounded(sizes[b].y);
    });
    return order;
}

// Fills rows of at most `perRow` pieces left to right, a new row when the next piece would
// cross the rim.
std::vector<Row> rowsOf(const std::vector<Vec2>& sizes, float room, std::size_t perRow) {
    std::vector<Row> rows;
    for (const std::size_t piece : tallestFirst(sizes)) {
        const Vec2 size = sizes[piece];
        if (rows.empty() || rows.back().pieces.size() == perRow ||
            rows.back().width + TrayLayout::Gap + size.x > room) {
            rows.emplace_back();
        }
        Row& row = rows.back();
        row.width += (row.pieces.empty() ? 0 : TrayLayout::Gap) + size.x;
        row.height = std::max(row.height, size.y);
        row.pieces.push_back(piece);
    }
    return rows;
}

bool fitsIn(const Rect& tray, const std::vector<Row>& rows) {
    float height = TrayLayout::Gap;
    for (const Row& row : rows) {
        if (row.width > tray.width - 2 * TrayLayout::Gap + 1e-4f) {
            return false;
        }
        height += row.height + TrayLayout::Gap;
    }
    return height <= tray.height + 1e-4f;
}

// The free room of each row goes evenly beside and between its pieces, and the free height
// evenly above, between and below the rows.
void place(const Rect& tray, const std::vector<Vec2>& sizes, const std::vector<Row>& rows,
           std::vector<Vec2>& centres) {
    float used = 0;
    for (const Row& row : rows) {
        used += row.height;
    }
    const auto between = [](float free, std::size_t count) {
        return std::max(TrayLayout::Gap, free / static_cast<float>(count + 1));
    };
    const float rowSpacing = between(tray.height - used, rows.size());
    float top = tray.y + tray.height - rowSpacing;
    for (const Row& row : rows) {
        float pieces = 0;
        for (const std::size_t piece : row.pieces) {
            pieces += sizes[piece].x;
        }
        const float spacing = between(tray.width - pieces, row.pieces.size());
        float left =
            tray.x +
            (tray.width - pieces - spacing * static_cast<float>(row.pieces.size() - 1)) / 2;
        for (const std::size_t piece : row.pieces) {
            centres[piece] = {left + sizes[piece].x / 2, top - row.height / 2};
            left += sizes[piece].x + spacing;
        }
        top -= row.height + rowSpacing;
    }
}

}  // namespace

bool TrayLayout::arrange(const Rect& tray, const std::vector<Vec2>& sizes,
                         std::vector<Vec2>& centres) {
    centres.assign(sizes.size(), Vec2{});
    if (sizes.empty()) {
        return true;
    }
    // As few pieces a row as fit: the fewer columns, the more room round every piece.
    std::vector<Row> rows;
    for (std::size_t perRow = 1; perRow <= sizes.size(); ++perRow) {
        rows = rowsOf(sizes, tray.width - 2 * Gap, perRow);
        if (fitsIn(tray, rows)) {
            place(tray, sizes, rows, centres);
            return true;
        }
    }
    place(tray, sizes, rows, centres);
    return false;
}

}  // namespace tam
