/*
 * Checks the strip's geometry as plain arithmetic, from tables of inputs and expected results,
 * without making a window or an application object. Items go through compute, which lays out two
 * groups from right to left and marks those that do not fit. The strip itself goes through stand,
 * which turns a monitor, a scale and the insets of other panels into a logical position and a
 * device-pixel reservation. Those insets are of the kind reservedOn works out from struts, though
 * each function is fed by hand here, so a failure points to one of them. The tests share no state
 * and can run in any order.
 */
#include <gtest/gtest.h>

#include "platform/StripLayout.h"

using platform::StripLayout::compute;
using platform::StripLayout::Entry;
using platform::StripLayout::kForeignGap;
using platform::StripLayout::kHeight;
using platform::StripLayout::kRightPadding;

namespace {

// One layout and its expected result. An Entry holds whether the item belongs to the right-end
// group, then its length. The vectors frames and fits run parallel to items, so results are in
// creation order even where the two groups are mixed.
struct Case {
    const char* name;
    std::vector<Entry> items;  // in creation order
    int screenWidth;
    // Width taken by the menus at the left edge. An item whose left edge would fall inside it does
    // not fit.
    int menus;
    // An item left out still has a frame: zero wide, at the edge its group had reached.
    std::vector<QRect> frames;
    std::vector<bool> fits;
};

// R and L hold only for a screen W wide. The 500-pixel case writes its own edges, 494 and 394, so
// it has to change along with kRightPadding.
constexpr int W = 1000;
constexpr int R = W - kRightPadding;  // right edge of the right-end group
constexpr int L = R - kForeignGap;    // right edge of the ordinary group when the right is empty

// Each frame starts at row 0 and has the strip's full height, so cases differ only in left edge
// and width.
QRect f(int left, int width) {
    return QRect(left, 0, width, kHeight);
}

}  // namespace

// Lengths are summed before edges are rounded: two items of 10.5 end at R - 10.5 and R - 21,
// giving widths of 10 and 11. Rounding each length by itself would give 22 pixels instead of 21.
// An item that does not fit uses up no space, so the next one in its group continues from the same
// edge: after 20 and the rejected 2000, the item of 10 stands at R - 30.
TEST(StripLayout, PlacesGroupsAndOrdersNewerLeft) {
    const std::vector<Case> cases = {
        {"nothing", {}, W, 0, {}, {}},
        {"right items stand rightmost, newer left",
         {{true, 30}, {true, 20}},
         W,
         0,
         {f(R - 30, 30), f(R - 50, 20)},
         {true, true}},
        {"ordinary items stand left of the right group after the gap",
         {{false, 40}, {true, 30}, {false, 10}},
         W,
         0,
         {f(R - 30 - kForeignGap - 40, 40), f(R - 30, 30), f(R - 30 - kForeignGap - 50, 10)},
         {true, true, true}},
        {"zero length takes no space but keeps its place",
         {{true, 0}, {true, 25}, {false, 0}, {false, 12}},
         W,
         0,
         {f(R, 0), f(R - 25, 25), f(R - 25 - kForeignGap, 0), f(R - 25 - kForeignGap - 12, 12)},
         {true, true, true, true}},
        {"empty right group leaves the whole gap",
         {{true, 0}, {false, 20}},
         W,
         0,
         {f(R, 0), f(L - 20, 20)},
         {true, true}},
        {"fractional lengths do not drift",
         {{true, 10.5}, {true, 10.5}},
         W,
         0,
         {f(R - 10, 10), f(R - 21, 11)},
         {true, true}},
        {"an item reaching into the menus is left out",
         {{true, 100}, {false, 200}, {false, 200}},
         500,
         100,
         {f(494 - 100, 100), f(394 - kForeignGap - 200, 200), f(394 - kForeignGap - 200, 0)},
         {true, true, false}},
        {"an over-wide item is left out alone and the others keep their places",
         {{true, 20}, {true, 2000}, {false, 30}, {false, 40}, {true, 10}},
         W,
         100,
         {f(R - 20, 20), f(R - 20, 0), f(R - 30 - kForeignGap - 30, 30),
          f(R - 30 - kForeignGap - 70, 40), f(R - 30, 10)},
         {true, false, true, true, true}},
        {"an over-wide ordinary item between two others",
         {{false, 30}, {false, 5000}, {false, 40}},
         W,
         0,
         {f(L - 30, 30), f(L - 30, 0), f(L - 70, 40)},
         {true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto frames = compute(c.items, c.screenWidth, c.menus);
        // Stops here on a wrong count, since the loop below indexes the expected frames by the
        // result's size.
        ASSERT_EQ(frames.size(), c.frames.size());
        for (size_t i = 0; i < frames.size(); ++i) {
            EXPECT_EQ(frames[i].rect, c.frames[i]) << "item " << i;
            EXPECT_EQ(frames[i].fits, c.fits[i]) << "item " << i;
        }
    }
}

// When the right group takes no space, the drag code puts the group boundary 10 pixels left
// of the screen width - 64; the ordinary group must stand wholly left of it.
TEST(StripLayout, OrdinaryGroupStaysLeftOfDropBoundaryWhenRightIsEmpty) {
    // The right group has an item, but of length zero, which must count as empty.
    const auto frames = compute({{true, 0}, {false, 50}}, 1280, 0);
    // Left plus width is the first column past the item; QRect::right() would give one less. The
    // limit here is 1206.
    EXPECT_LE(frames[1].rect.left() + frames[1].rect.width(), 1280 - 64 - 10);
}

// Where the strip stands and what it reserves, for scaled monitors, a monitor that is not at
// the root's corner and other panels at the top or the sides. Monitors are given as Qt has them:
// the corner in root-window pixels, the size in logical ones.
TEST(StripStand, StandsInTheFreeSpaceAndReservesDevicePixels) {
    using platform::StripLayout::stand;
    struct StandCase {
        const char* name;
        QRect monitor;
        double scale;
        int top, left, right;  // taken by other panels, device pixels in from the edges
        // The monitor's root corner plus logical insets. Insets are rounded up so that no panel is
        // covered: 31 device pixels at 1.5 are 20.67 logical, which becomes 21.
        QPoint topLeft;
        int inset;
        int width;
        // The columns reserved, in device pixels, over the monitor's full height. It follows the
        // rounded logical inset, not the panel's own width: 21 at 1.5 is 31.5, so the span starts
        // at 32 and keeps 1920 - 32 = 1888.
        QRect span;
        // Device rows from the top edge through the strip's last row, including the panel above:
        // 30 + 22 = 52 at scale 1, and 32 + 33 = 65 for the odd panel at 1.5.
        int strutBottom;
        int deviceHeight;
    } cases[] = {
        {"plain", QRect(0, 0, 1280, 800), 1.0, 0, 0, 0, QPoint(0, 0), 0, 1280,
         QRect(0, 0, 1280, 800), 22, 22},
        {"scale 2", QRect(0, 0, 1280, 800), 2.0, 0, 0, 0, QPoint(0, 0), 0, 1280,
         QRect(0, 0, 2560, 1600), 44, 44},
        {"scale 1.5 takes the rounded device height", QRect(0, 0, 1280, 800), 1.5, 0, 0, 0,
         QPoint(0, 0), 0, 1280, QRect(0, 0, 1920, 1200), 33, 33},
        {"scale 1.25 rounds 27.5 up", QRect(0, 0, 1024, 768), 1.25, 0, 0, 0, QPoint(0, 0), 0, 1024,
         QRect(0, 0, 1280, 960), 28, 28},
        {"primary monitor on the right", QRect(1280, 0, 1280, 800), 1.0, 0, 0, 0, QPoint(1280, 0),
         0, 1280, QRect(1280, 0, 1280, 800), 22, 22},
        {"scaled monitor on the right keeps its root corner", QRect(2560, 0, 1280, 800), 2.0, 0, 0,
         0, QPoint(2560, 0), 0, 1280, QRect(2560, 0, 2560, 1600), 44, 44},
        {"below a 30-pixel panel", QRect(0, 0, 1280, 800), 1.0, 30, 0, 0, QPoint(0, 30), 30, 1280,
         QRect(0, 0, 1280, 800), 52, 22},
        {"below a 30-pixel panel at scale 2", QRect(0, 0, 1280, 800), 2.0, 30, 0, 0, QPoint(0, 15),
         15, 1280, QRect(0, 0, 2560, 1600), 74, 44},
        {"an odd panel at 1.5 is never covered", QRect(0, 0, 1280, 800), 1.5, 31, 0, 0,
         QPoint(0, 21), 21, 1280, QRect(0, 0, 1920, 1200), 32 + 33, 33},
        {"a top inset of more than half the monitor is ignored", QRect(0, 0, 1280, 800), 1.0, 500,
         0, 0, QPoint(0, 0), 0, 1280, QRect(0, 0, 1280, 800), 22, 22},
        {"right of a 40-pixel left panel, reserving only its own columns", QRect(0, 0, 1280, 800),
         1.0, 0, 40, 0, QPoint(40, 0), 0, 1240, QRect(40, 0, 1240, 800), 22, 22},
        {"left of a right panel", QRect(0, 0, 1280, 800), 1.0, 0, 0, 48, QPoint(0, 0), 0, 1232,
         QRect(0, 0, 1232, 800), 22, 22},
        {"between side panels and below a top one", QRect(1280, 0, 1280, 800), 1.0, 24, 40, 48,
         QPoint(1320, 24), 24, 1192, QRect(1320, 0, 1192, 800), 46, 22},
        {"an odd left panel at 1.5 is never covered", QRect(0, 0, 1280, 800), 1.5, 0, 31, 0,
         QPoint(21, 0), 0, 1259, QRect(32, 0, 1888, 1200), 33, 33},
        {"side panels taking more than half the width are ignored", QRect(0, 0, 1280, 800), 1.0, 0,
         400, 400, QPoint(0, 0), 0, 1280, QRect(0, 0, 1280, 800), 22, 22},
    };
    for (const StandCase& k : cases) {
        SCOPED_TRACE(k.name);
        // The insets are given by position: top, left, right.
        const auto st = stand(k.monitor, k.scale, {k.top, k.left, k.right});
        EXPECT_EQ(st.topLeft, k.topLeft);
        EXPECT_EQ(st.inset, k.inset);
        EXPECT_EQ(st.width, k.width);
        EXPECT_EQ(st.strutSpan, k.span);
        EXPECT_EQ(st.strutBottom, k.strutBottom);
        EXPECT_EQ(st.deviceHeight, k.deviceHeight);
    }
}

// What other docks' struts take from the strip's monitor. Struts count from the root window's
// edges; monitors and struts are in root-window pixels.
TEST(StripStand, OtherDocksStrutsTakeFromTheMonitorWhereTheyMeetTheStrip) {
    using platform::StripLayout::reservedOn;
    using platform::StripLayout::Strut;
    // A Strut lists the left, right and top thicknesses, then a first and last position for each
    // side in that order. Both ends are inclusive, so 0 to 799 spans an 800-row monitor.
    auto left = [](int w, int y0, int y1) { return Strut{w, 0, 0, y0, y1, 0, 0, 0, 0}; };
    auto right = [](int w, int y0, int y1) { return Strut{0, w, 0, 0, 0, y0, y1, 0, 0}; };
    auto top = [](int h, int x0, int x1) { return Strut{0, 0, h, 0, 0, 0, 0, x0, x1}; };
    auto these = [](auto... struts) { return std::vector<Strut>{struts...}; };
    const QRect one(0, 0, 1280, 800);
    const QRect rightOfTwo(1280, 0, 1280, 800);
    const QRect lower(0, 800, 1280, 800);
    struct ReservedCase {
        const char* name;
        QRect monitor;
        // Right struts are measured back from this width. With a root of 2560, a strut of 1328
        // starts at column 1232 and takes 48 columns of the left monitor, while one of 48 stays on
        // the other monitor.
        int rootWidth;
        int top, left, right;  // expected
        std::vector<Strut> struts;
    } cases[] = {
        {"none", one, 1280, 0, 0, 0, these()},
        {"a vertical panel on the left", one, 1280, 0, 40, 0, these(left(40, 0, 799))},
        {"a vertical panel on the right", one, 1280, 0, 0, 48, these(right(48, 0, 799))},
        {"the widest of several", one, 1280, 30, 56, 0,
         these(left(40, 0, 799), left(56, 0, 300), top(30, 0, 1279))},
        {"a side panel below the strip's rows does not count", one, 1280, 0, 0, 0,
         these(left(40, 400, 799))},
        {"a side panel beside the strip under a top panel counts", one, 1280, 30, 40, 0,
         these(top(30, 0, 1279), left(40, 30, 799))},
        {"a side panel that ends above the strip under a top panel does not", one, 1280, 30, 0, 0,
         these(top(30, 0, 1279), left(40, 0, 20))},
        {"a left panel on the other monitor does not reach this one", rightOfTwo, 2560, 0, 0, 0,
         these(left(40, 0, 799))},
        {"a left panel on this monitor counts from the root's left edge", rightOfTwo, 2560, 0, 40,
         0, these(left(1280 + 40, 0, 799))},
        {"a right panel on the other monitor does not reach this one", one, 2560, 0, 0, 0,
         these(right(48, 0, 799))},
        {"a right panel on this monitor counts from the root's right edge", one, 2560, 0, 0, 48,
         these(right(1280 + 48, 0, 799))},
        {"a top panel over other columns does not push", rightOfTwo, 2560, 0, 0, 0,
         these(top(30, 0, 1279))},
        {"a top panel above a lower monitor does not push it", lower, 1280, 0, 0, 0,
         these(top(30, 0, 1279))},
        {"a top panel of a lower monitor counts from the root's top edge", lower, 1280, 30, 0, 0,
         these(top(830, 0, 1279))},
        {"a strut taking more than half the monitor is passed over, not the others", one, 1280, 30,
         40, 0, these(top(5000, 0, 1279), top(30, 0, 1279), left(700, 0, 799), left(40, 0, 799))},
    };
    // The top inset decides which rows the strip covers, and so which side panels meet it. Under a
    // 30-pixel panel the strip has rows 30 to 51: a left panel from row 30 counts, one ending at
    // row 20 does not. The half-monitor limit applies to each strut separately, so 700 of 1280
    // columns is dropped while the 40 beside it still counts.
    for (const ReservedCase& k : cases) {
        SCOPED_TRACE(k.name);
        // The last argument is the strip's height in root-window rows.
        const auto r = reservedOn(k.monitor, k.rootWidth, k.struts, 22);
        EXPECT_EQ(r.top, k.top);
        EXPECT_EQ(r.left, k.left);
        EXPECT_EQ(r.right, k.right);
    }
}
