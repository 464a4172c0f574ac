#include <gtest/gtest.h>

#include "platform/StripLayout.h"

using platform::StripLayout::compute;
using platform::StripLayout::Entry;
using platform::StripLayout::kForeignGap;
using platform::StripLayout::kHeight;
using platform::StripLayout::kRightPadding;

namespace {

struct Case {
    const char* name;
    std::vector<Entry> items;  // in creation order
    int screenWidth;
    int menus;
    std::vector<QRect> frames;
    std::vector<bool> fits;
};

constexpr int W = 1000;
constexpr int R = W - kRightPadding;  // right edge of the right-end group
constexpr int L = R - kForeignGap;    // right edge of the ordinary group when the right is empty

QRect f(int left, int width) {
    return QRect(left, 0, width, kHeight);
}

}  // namespace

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
    const auto frames = compute({{true, 0}, {false, 50}}, 1280, 0);
    EXPECT_LE(frames[1].rect.left() + frames[1].rect.width(), 1280 - 64 - 10);
}

// Where the strip stands and what it reserves, for scaled monitors, a monitor that is not at
// the root's corner and another panel reserving the top. Monitors are given as Qt has them:
// the corner in root-window pixels, the size in logical ones.
TEST(StripStand, StandsBelowOtherPanelsAndReservesDevicePixels) {
    using platform::StripLayout::stand;
    struct StandCase {
        const char* name;
        QRect monitor;
        double scale;
        int reservedTop;  // by other panels, root-window pixels
        QPoint topLeft;
        int inset;
        QRect span;
        int strutBottom;
        int deviceHeight;
    } cases[] = {
        {"plain", QRect(0, 0, 1280, 800), 1.0, 0, QPoint(0, 0), 0, QRect(0, 0, 1280, 800), 22, 22},
        {"scale 2", QRect(0, 0, 1280, 800), 2.0, 0, QPoint(0, 0), 0, QRect(0, 0, 2560, 1600), 44,
         44},
        {"scale 1.5 takes the rounded device height", QRect(0, 0, 1280, 800), 1.5, 0, QPoint(0, 0),
         0, QRect(0, 0, 1920, 1200), 33, 33},
        {"scale 1.25 rounds 27.5 up", QRect(0, 0, 1024, 768), 1.25, 0, QPoint(0, 0), 0,
         QRect(0, 0, 1280, 960), 28, 28},
        {"primary monitor on the right", QRect(1280, 0, 1280, 800), 1.0, 0, QPoint(1280, 0), 0,
         QRect(1280, 0, 1280, 800), 22, 22},
        {"scaled monitor on the right keeps its root corner", QRect(2560, 0, 1280, 800), 2.0, 0,
         QPoint(2560, 0), 0, QRect(2560, 0, 2560, 1600), 44, 44},
        {"below a 30-pixel panel", QRect(0, 0, 1280, 800), 1.0, 30, QPoint(0, 30), 30,
         QRect(0, 0, 1280, 800), 52, 22},
        {"below a 30-pixel panel at scale 2", QRect(0, 0, 1280, 800), 2.0, 30, QPoint(0, 15), 15,
         QRect(0, 0, 2560, 1600), 74, 44},
        {"an odd panel at 1.5 is never covered", QRect(0, 0, 1280, 800), 1.5, 31, QPoint(0, 21), 21,
         QRect(0, 0, 1920, 1200), 32 + 33, 33},
        {"a panel above a lower monitor does not push it", QRect(0, 800, 1280, 800), 1.0, 30,
         QPoint(0, 800), 0, QRect(0, 800, 1280, 800), 822, 22},
        {"a strut of more than half the monitor is ignored", QRect(0, 0, 1280, 800), 1.0, 500,
         QPoint(0, 0), 0, QRect(0, 0, 1280, 800), 22, 22},
    };
    for (const StandCase& k : cases) {
        SCOPED_TRACE(k.name);
        const auto st = stand(k.monitor, k.scale, k.reservedTop);
        EXPECT_EQ(st.topLeft, k.topLeft);
        EXPECT_EQ(st.inset, k.inset);
        EXPECT_EQ(st.strutSpan, k.span);
        EXPECT_EQ(st.strutBottom, k.strutBottom);
        EXPECT_EQ(st.deviceHeight, k.deviceHeight);
    }
}
