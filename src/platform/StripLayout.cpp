#include "platform/StripLayout.h"

#include <algorithm>
#include <cmath>

namespace platform::StripLayout {

namespace {
// Lengths are real; edges are placed from the running total so that fractions do not add up
// to a drift across several items.
int edge(double x) {
    return static_cast<int>(std::lround(x));
}
}  // namespace

std::vector<Frame> compute(const std::vector<Entry>& items, int screenWidth, int leftMenusWidth) {
    std::vector<Frame> frames(items.size());
    double x = screenWidth - kRightPadding;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i].right) continue;
        const double len = std::max(0.0, items[i].length);
        const int r = edge(x);
        x -= len;
        frames[i].rect = QRect(edge(x), 0, r - edge(x), kHeight);
    }
    x -= kForeignGap;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].right) continue;
        const double len = std::max(0.0, items[i].length);
        const int r = edge(x);
        x -= len;
        frames[i].rect = QRect(edge(x), 0, r - edge(x), kHeight);
    }
    for (Frame& f : frames) f.fits = f.rect.width() == 0 || f.rect.left() >= leftMenusWidth;
    return frames;
}

}  // namespace platform::StripLayout
