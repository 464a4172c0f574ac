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
        {"items reaching into the menus do not fit",
         {{true, 100}, {false, 200}, {false, 200}},
         500,
         100,
         {f(494 - 100, 100), f(394 - kForeignGap - 200, 200), f(394 - kForeignGap - 400, 200)},
         {true, true, false}},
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
