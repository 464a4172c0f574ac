#pragma once

#include <QRect>
#include <vector>

namespace platform::StripLayout {

// The strip's height, and the menu bar's height everywhere the program asks for it.
inline constexpr int kHeight = 22;
// Room kept free at the strip's right end, right of the right-end group.
inline constexpr int kRightPadding = 6;
// Space between the right-end group and the ordinary items; it stands for other programs'
// items. With the padding it is wider than the 64 + 10 pixels by which the drag code places
// the group boundary when the right-end group takes no space, so the ordinary group's drop
// zone never reaches into the right-end group's.
inline constexpr int kForeignGap = 70;

struct Entry {
    bool right = false;   // created at the right end
    double length = 0.0;  // pixels; 0 takes no space
};

struct Frame {
    QRect rect;        // on the main screen, origin top left
    bool fits = true;  // false when the item would reach into the menus at the left end
};

// What another dock reserves at the root window's edges, as _NET_WM_STRUT_PARTIAL gives it
// (root-window pixels): the width or height taken from each edge, and for each the first and
// last row (left and right edges) or column (top edge) it covers.
struct Strut {
    int left = 0, right = 0, top = 0;
    int leftStart = 0, leftEnd = 0;
    int rightStart = 0, rightEnd = 0;
    int topStart = 0, topEnd = 0;
};

// Device pixels that other docks take from a monitor, in from its top, left and right edges.
struct Reserved {
    int top = 0;
    int left = 0;
    int right = 0;
};

// What the struts take from the monitor (root-window pixels) in a root window of the given
// width: a top strut over any of the monitor's columns, a side strut over any row of the band
// the strip takes below the top ones (`stripHeight` device pixels high). A strut that takes
// more than half of the monitor is nonsense rather than a panel, and is passed over.
Reserved reservedOn(const QRect& monitor, int rootWidth, const std::vector<Strut>& struts,
                    int stripHeight);

// Where the strip stands on a monitor and what it reserves there.
struct Stand {
    QPoint topLeft;        // global logical position of the strip's window
    int inset = 0;         // logical pixels between the monitor's top edge and the strip's
    int width = 0;         // logical width of the strip
    QRect strutSpan;       // the strip's columns and the monitor's rows in root-window pixels
    int strutBottom = 0;   // device pixels from the root window's top down to the strip's bottom
    int deviceHeight = 0;  // the strip's height in device pixels
};

// The strip on a monitor with the given logical frame and scale, in the space other docks
// leave free: below what they reserve at the top, right of what they reserve at the left and
// left of what they reserve at the right (device pixels, from reservedOn). Qt keeps a monitor's
// top-left corner in root-window pixels and scales only the distances from it, so the strip's
// device position is the corner plus the scaled insets; the insets are rounded up so that the
// strip never covers another panel's last row or column.
Stand stand(const QRect& monitor, double scale, const Reserved& reserved);

// Frames of the items, given in the order they were created. Right-end items stand rightmost,
// ordinary items to their left after the foreign gap; within each kind every newer item stands
// left of the older ones. An item of length 0 has a frame of width 0 where it would start. An
// item that would reach into the menus at the left end does not fit: it is left out (width 0
// where it would start) and the later items go on from there.
std::vector<Frame> compute(const std::vector<Entry>& items, int screenWidth, int leftMenusWidth);

}  // namespace platform::StripLayout
