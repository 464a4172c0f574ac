#include "SelectionFixture.h"
#include "statusbar/HoverTimer.h"
#include "support/FakeMouse.h"

namespace {

// An open selection over a right group (a) and a left group (c), with a mouse that hears
// motion.
class HoverTimerTest : public SelectionFixture {
  protected:
    void SetUp() override {
        SelectionFixture::SetUp();
        mouse->setHearsMotion(true);
        window = std::make_shared<FakeWindow>(30);
        a = add(true, 10, window);
        c = add(false, 12, window);
        press(a->getProxy(), over(a->getProxy()), {{over(a->getProxy()), false}});
        ASSERT_TRUE(StatusBar::isSelected());
    }
    HoverTimer& hover() { return *StatusBar::state().tmr; }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) hover().Event_Action();
    }
    // Runs the loop until the selection lands on the slot, or gives up.
    bool selectionReaches(const std::shared_ptr<StatusProxy>& slot) {
        for (int i = 0; i < 100 && StatusBar::state().selectedProxy != slot; ++i) {
            platform::setYieldInterval(5);
            platform::processEventsBriefly();
        }
        return StatusBar::state().selectedProxy == slot;
    }

    std::shared_ptr<FakeWindow> window;
    std::shared_ptr<WindowedProbe> a, c;
};

// A tick looks at what lies under the pointer and rests until the pointer moves; the motion
// starts it again and the highlight follows at once.
TEST_F(HoverTimerTest, RestsAfterEachTickAndWakesAtTheNextMotion) {
    EXPECT_EQ(mouse->listeners(), 1);
    EXPECT_TRUE(hover().isActive());
    ticks(1);
    EXPECT_FALSE(hover().isActive());
    EXPECT_TRUE(StatusBar::isSelected());

    mouse->moveTo(over(c->getProxy()));
    EXPECT_TRUE(hover().isActive());
    EXPECT_TRUE(selectionReaches(StatusBar::getRoot(false)));
    EXPECT_FALSE(hover().isActive());

    StatusBar::setSelected(false, nullptr);
    EXPECT_EQ(mouse->listeners(), 0);
}

// A motion is followed within the pace: the woken countdown never waits longer than 25 ms.
TEST_F(HoverTimerTest, AMotionIsFollowedWithinThePace) {
    ticks(1);
    mouse->moveTo(over(a->getProxy()) + QPoint(1, 0));
    ASSERT_TRUE(hover().isActive());
    EXPECT_LE(hover().countdown(), hover().Period());
}

// A hover tick that finds the same group, or still no group, under the pointer neither shows
// nor hides a window and leaves the highlight unpainted.
TEST_F(HoverTimerTest, AStillSlotMakesNoRepaint) {
    const auto& overlay = StatusBar::state().overlay;
    const int shows = window->shows, hides = window->hides, flushes = overlay->flushCount();
    for (int x : {0, 2, 1}) {
        mouse->moveTo(over(a->getProxy()) + QPoint(x, 0));
        ticks(1);
    }
    EXPECT_EQ(window->shows, shows);
    EXPECT_EQ(window->hides, hides);
    EXPECT_EQ(overlay->flushCount(), flushes);

    // Off every group: hidden once, however long the pointer wanders there.
    mouse->moveTo(QPoint(500, 10));
    ticks(1);
    ASSERT_EQ(StatusBar::state().selectedProxy, nullptr);
    const int hidden = window->hides, cleared = overlay->flushCount();
    EXPECT_GT(hidden, hides);
    for (int x : {510, 520, 530}) {
        mouse->moveTo(QPoint(x, 10));
        ticks(1);
    }
    EXPECT_EQ(window->hides, hidden);
    EXPECT_EQ(window->shows, shows);
    EXPECT_EQ(overlay->flushCount(), cleared);
}

// A slot that changes width under a resting timer wakes it: the group under the pointer may
// have changed.
TEST_F(HoverTimerTest, ASlotThatChangesWidthWakesIt) {
    ticks(1);
    ASSERT_FALSE(hover().isActive());
    a->width = 40;
    a->refresh();
    EXPECT_TRUE(hover().isActive());
}

// A mouse that cannot tell motion is polled every tick, as before.
TEST_F(HoverTimerTest, WithoutMotionNewsItNeverRests) {
    StatusBar::setSelected(false, nullptr);
    mouse->setHearsMotion(false);
    press(a->getProxy(), over(a->getProxy()), {{over(a->getProxy()), false}});
    ticks(10);
    EXPECT_TRUE(hover().isActive());
}

}  // namespace
