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

Reserved reservedOn(const QRect& monitor, int rootWidth, const std::vector<Strut>& struts,
                    int stripHeight) {
    Reserved r;
    auto overlaps = [](int a0, int a1, int b0, int b1) { return a0 <= b1 && b0 <= a1; };
    for (const Strut& s : struts) {
        if (s.top <= 0 || !overlaps(s.topStart, s.topEnd, monitor.left(), monitor.right()))
            continue;
        const int below = s.top - monitor.top();
        if (below > 0 && below <= monitor.height() / 2) r.top = std::max(r.top, below);
    }
    const int rowTop = monitor.top() + r.top;
    const int rowBottom = rowTop + std::max(1, stripHeight) - 1;
    for (const Strut& s : struts) {
        if (s.left > 0 && overlaps(s.leftStart, s.leftEnd, rowTop, rowBottom)) {
            const int in = s.left - monitor.left();
            if (in > 0 && in <= monitor.width() / 2) r.left = std::max(r.left, in);
        }
        if (s.right > 0 && overlaps(s.rightStart, s.rightEnd, rowTop, rowBottom)) {
            // A right strut counts from the root window's right edge, not the monitor's.
            const int in = monitor.left() + monitor.width() - (rootWidth - s.right);
            if (in > 0 && in <= monitor.width() / 2) r.right = std::max(r.right, in);
        }
    }
    return r;
}

Stand stand(const QRect& monitor, double scale, const Reserved& reserved) {
    if (scale <= 0) scale = 1.0;
    auto device = [scale](int logical) { return static_cast<int>(std::lround(logical * scale)); };
    auto logical = [scale](int device) {
        return static_cast<int>(std::ceil(std::max(0, device) / scale - 1e-9));
    };
    Stand st;
    st.deviceHeight = device(kHeight);
    // A monitor whose top is taken up to more than half by panels is theirs, not a place for
    // the strip; so is one whose width is.
    int inset = logical(reserved.top);
    if (inset > monitor.height() / 2) inset = 0;
    int left = logical(reserved.left), right = logical(reserved.right);
    if (left + right > monitor.width() / 2) left = right = 0;
    st.inset = inset;
    st.width = monitor.width() - left - right;
    st.topLeft = monitor.topLeft() + QPoint(left, inset);
    const int x0 = monitor.left() + device(left);
    st.strutSpan = QRect(x0, monitor.top(), device(monitor.width() - right) - device(left),
                         device(monitor.height()));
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
