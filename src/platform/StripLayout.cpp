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

Stand stand(const QRect& monitor, double scale, int reservedTop) {
    if (scale <= 0) scale = 1.0;
    auto device = [scale](int logical) { return static_cast<int>(std::lround(logical * scale)); };
    Stand st;
    st.strutSpan =
        QRect(monitor.topLeft(), QSize(device(monitor.width()), device(monitor.height())));
    st.deviceHeight = device(kHeight);
    const int below = std::max(0, reservedTop - monitor.top());
    // A monitor whose top is taken up to more than half by panels is theirs, not a place for
    // the strip.
    int inset = static_cast<int>(std::ceil(below / scale - 1e-9));
    if (inset > monitor.height() / 2) inset = 0;
    st.inset = inset;
    st.topLeft = monitor.topLeft() + QPoint(0, inset);
    st.strutBottom = monitor.top() + device(inset) + st.deviceHeight;
    return st;
}

std::vector<Frame> compute(const std::vector<Entry>& items, int screenWidth, int leftMenusWidth) {
    std::vector<Frame> frames(items.size());
    double x = screenWidth - kRightPadding;
    // An item too wide for the room left is left out on its own: it takes no space, and the
    // items after it stand where it would have begun.
    auto place = [&](bool right) {
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].right != right) continue;
            const double len = std::max(0.0, items[i].length);
            const int r = edge(x);
            if (len > 0 && edge(x - len) < leftMenusWidth) {
                frames[i] = {QRect(r, 0, 0, kHeight), false};
                continue;
            }
            x -= len;
            frames[i].rect = QRect(edge(x), 0, r - edge(x), kHeight);
        }
    };
    place(true);
    x -= kForeignGap;
    place(false);
    return frames;
}

}  // namespace platform::StripLayout
