/*
 * Exercises the bar's two chains of slots, right and left: how elements are added, refused,
 * removed and listed, and how a slot takes over its element's width, image and tooltip. Elements
 * go in through StatusBar::addItem or show, and the tests then walk the slots from each root to
 * compare both directions of the link, slot to element and element to slot. Widths are checked on
 * the fake strip, where a filled slot is 8 wider than its element.
 */
#include "StatusFixture.h"
#include "platform/OverlayWindow.h"
#include "statusbar/StatusItem.h"
#include "statusbar/StatusProxy.h"

namespace {

class StatusBarTest : public StatusFixture {
  protected:
    // Widths run 10, 11, 12 and so on, so a slot holding the wrong element also shows a wrong
    // length. An element the bar refuses is still returned, with a null proxy.
    std::vector<std::shared_ptr<StatusElement>> add(int n, bool right) {
        std::vector<std::shared_ptr<StatusElement>> added;
        for (int i = 0; i < n; ++i) {
            added.push_back(probe(10 + i));
            StatusBar::addItem(added.back(), right);
        }
        return added;
    }
    // Converts to the base pointer type that getItems returns, so the two vectors can be compared
    // directly.
    static std::vector<std::shared_ptr<StatusItem>> items(
        const std::vector<std::shared_ptr<StatusElement>>& e) {
        return {e.begin(), e.end()};
    }
};

TEST_F(StatusBarTest, BeforeTheBarIsBuilt) {
    EXPECT_TRUE(StatusBar::getItems().empty());
    EXPECT_EQ(StatusBar::getItemCount(), 0);
    // Removing an element that was never added, or null, must be harmless even while no chain
    // exists.
    StatusBar::removeItem(probe());
    StatusBar::removeItem(nullptr);
    EXPECT_EQ(StatusBar::getRoot(true), nullptr);
}

TEST_F(StatusBarTest, FourOnTheRightFillFromTheRoot) {
    const auto e = add(4, true);
    const auto right = chain(true);
    // Four filled slots plus one empty spare at the far end.
    ASSERT_EQ(right.size(), 5u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(right[i]->getItem(), e[i]);
        EXPECT_EQ(e[i]->getProxy(), right[i]);
        EXPECT_EQ(right[i]->Length(), e[i]->getWidth() + 8);
    }
    EXPECT_EQ(right[4]->getItem(), nullptr);
    for (const auto& slot : chain(false)) EXPECT_EQ(slot->getItem(), nullptr);
    EXPECT_EQ(StatusBar::getItems(), items(e));
    // Newer slots stand further left.
    EXPECT_LT(right[1]->Left(), right[0]->Left());
}

TEST_F(StatusBarTest, CapacityIsFourInBothChains) {
    // Neither chain is full by itself here; the limit counts the elements of both together, so a
    // fifth is refused on either side.
    add(2, true);
    add(2, false);
    for (bool right : {true, false}) {
        auto extra = probe();
        StatusBar::addItem(extra, right);
        EXPECT_EQ(extra->getProxy(), nullptr);
    }
    EXPECT_EQ(StatusBar::getItemCount(), 4);
}

TEST_F(StatusBarTest, FourthLeftSlotButNeverTheSpare) {
    add(3, false);
    auto fourth = probe();
    StatusBar::addItem(fourth, false);
    const auto left = chain(false);
    EXPECT_EQ(left[3]->getItem(), fourth);
    EXPECT_EQ(left[4]->getItem(), nullptr);
}

TEST_F(StatusBarTest, RemovingTheRootCompactsOnlyItsChain) {
    const auto r = add(3, true);
    const auto l = add(1, false);
    StatusBar::removeItem(r[0]);
    EXPECT_EQ(r[0]->getProxy(), nullptr);
    const auto right = chain(true);
    // The elements move up one slot each while the slots stay in place, so the root slot survives
    // and r[1] now points to it. The slot left over at the end must give up its width.
    EXPECT_EQ(right[0]->getItem(), r[1]);
    EXPECT_EQ(right[1]->getItem(), r[2]);
    EXPECT_EQ(right[2]->getItem(), nullptr);
    EXPECT_EQ(right[2]->Length(), 0);
    EXPECT_EQ(r[1]->getProxy(), right[0]);
    EXPECT_EQ(chain(false)[0]->getItem(), l[0]);
}

TEST_F(StatusBarTest, OrderIsRightChainThenLeft) {
    auto a = probe(), b = probe(), c = probe();
    // The left element goes in first, yet is listed last: the order comes from the chains, not
    // from the time of adding.
    StatusBar::addItem(c, false);
    StatusBar::addItem(a, true);
    StatusBar::addItem(b, true);
    EXPECT_EQ(StatusBar::getItems(), (std::vector<std::shared_ptr<StatusItem>>{a, b, c}));
    EXPECT_EQ(StatusBar::getItemCount(), 3);
    EXPECT_TRUE(a->isRightAligned());
    EXPECT_FALSE(c->isRightAligned());
}

TEST_F(StatusBarTest, SlotOperations) {
    const auto e = add(1, true);
    auto slot = chain(true)[0];
    auto empty = chain(true)[1];
    // The layout count reveals a needless update that the slot's contents alone would not show.
    const int layouts = strip->layoutCount();
    slot->setItem(e[0]);  // the element it holds already: nothing happens
    EXPECT_EQ(strip->layoutCount(), layouts);

    // An expanded empty slot borrows the width of the slot passed in, which opens a gap without
    // holding an element.
    empty->setExpanded(true, slot);
    EXPECT_EQ(empty->Length(), slot->getWidth());
    empty->setExpanded(false, slot);
    EXPECT_EQ(empty->Length(), 0);

    // A hidden slot (its element being dragged) ignores refreshes.
    slot->setVisible(false);
    EXPECT_EQ(slot->Length(), 0);
    // The new width is set while the slot is hidden. The refresh must not bring the slot back, but
    // showing it again picks the width up: 30 + 8 = 38.
    static_cast<ProbeElement&>(*e[0]).width = 30;
    e[0]->refresh();
    EXPECT_EQ(slot->Length(), 0);
    EXPECT_TRUE(slot->toolTip().isEmpty());
    slot->setVisible(true);
    EXPECT_EQ(slot->Length(), 38);
    EXPECT_EQ(empty->getWindow(false), nullptr);
    // Showing an empty slot has no image to take: it stays without width.
    empty->setVisible(true);
    EXPECT_EQ(empty->Length(), 0);
}

TEST_F(StatusBarTest, RefreshTakesImageTooltipAndWidth) {
    auto e = probe(20);
    StatusBar::addItem(e, true);
    auto slot = e->getProxy();
    e->width = 33;
    e->tooltip = QStringLiteral("10:20");
    e->refresh();
    EXPECT_EQ(slot->Length(), 41);
    EXPECT_EQ(slot->image().width(), 33);
    EXPECT_EQ(slot->toolTip(), QStringLiteral("10:20"));
    e->tooltip = QStringLiteral("10:21");
    // Only the tooltip is renewed here, without a full refresh.
    e->refreshTooltip();
    EXPECT_EQ(slot->toolTip(), QStringLiteral("10:21"));
}

// A selected element that grows must be highlighted where its slot now stands.
TEST_F(StatusBarTest, HighlightFollowsTheSlotsNewWidth) {
    auto e = probe(20);
    StatusBar::addItem(e, true);
    auto slot = e->getProxy();
    // The selection is set directly in the state, since this fixture has no scripted mouse to
    // click with.
    StatusBar::state().selectedProxy = slot;
    slot->setSelected(true);
    const int oldLeft = slot->Left();
    e->width = 60;
    e->refresh();
    // The slot grows from 28 to 68, and on the right side it extends leftwards, so a highlight
    // kept at the old place would miss its new left part.
    ASSERT_LT(slot->Left(), oldLeft);
    const QImage shown = StatusBar::state().overlay->shownImage();
    // Half height keeps the samples clear of the band's rounded corners.
    const int mid = shown.height() / 2;
    EXPECT_EQ(qAlpha(shown.pixel(slot->Left() + 2, mid)), 255);
    EXPECT_EQ(qAlpha(shown.pixel(slot->Left() - 2, mid)), 0);
}

TEST_F(StatusBarTest, ShowAndHide) {
    auto e = probe();
    e->show(true, false);
    auto slot = e->getProxy();
    ASSERT_NE(slot, nullptr);
    EXPECT_FALSE(slot->isRight());
    // The second argument picks the side only when the element is not yet on the bar.
    e->show(true, true);  // already shown: stays on its side
    EXPECT_EQ(e->getProxy(), slot);
    e->show(false, false);
    EXPECT_EQ(e->getProxy(), nullptr);
    e->show(false, false);
    EXPECT_EQ(StatusBar::getItemCount(), 0);
}

TEST_F(StatusBarTest, CtrlClickWithoutAMoveLeavesTheBarAsItWas) {
    auto e = probe();
    StatusBar::addItem(e, true);
    keyboard->setCtrlKey(true);
    strip->press(e->getProxy().get());
    // Ctrl turns the press into a drag attempt instead of a selection, and without a move the
    // element must keep its place.
    EXPECT_FALSE(StatusBar::isSelected());
    EXPECT_EQ(StatusBar::getItemCount(), 1);
}
}  // namespace
