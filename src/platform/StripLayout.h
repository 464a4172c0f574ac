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

// Where the strip stands on a monitor and what it reserves there.
struct Stand {
    QPoint topLeft;        // global logical position of the strip's window
    int inset = 0;         // logical pixels between the monitor's top edge and the strip's
    QRect strutSpan;       // the monitor in root-window (device) pixels
    int strutBottom = 0;   // device pixels from the root window's top down to the strip's bottom
    int deviceHeight = 0;  // the strip's height in device pixels
};

// The strip on a monitor with the given logical frame and scale, below whatever other panels
// reserve down to `reservedTop` (root-window pixels; 0 for none). Qt keeps a monitor's top-left
// corner in root-window pixels and scales only the distances from it, so the strip's device
// position is the corner plus the scaled inset; the inset is rounded up so that the strip never
// covers the other panel's last row.
Stand stand(const QRect& monitor, double scale, int reservedTop);

// Frames of the items, given in the order they were created. Right-end items stand rightmost,
// ordinary items to their left after the foreign gap; within each kind every newer item stands
// left of the older ones. An item of length 0 has a frame of width 0 where it would start. An
// item that would reach into the menus at the left end does not fit: it is left out (width 0
// where it would start) and the later items go on from there.
std::vector<Frame> compute(const std::vector<Entry>& items, int screenWidth, int leftMenusWidth);

}  // namespace platform::StripLayout
