#include "SelectionFixture.h"
#include "statusbar/StatusTimer.h"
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
    StatusTimer& hover() { return *StatusBar::state().tmr; }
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

// Under a still pointer the countdown rests, the selection staying open; the first motion
// starts it again and the highlight follows at once.
TEST_F(HoverTimerTest, RestsUnderAStillPointerAndWakesAtTheFirstMotion) {
    EXPECT_EQ(mouse->listeners(), 1);
    ticks(StatusTimer::kStillTicks - 1);
    EXPECT_TRUE(hover().isActive());
    // The tick that sees a motion starts the count again.
    mouse->moveTo(over(a->getProxy()) + QPoint(1, 0));
    ticks(StatusTimer::kStillTicks);
    EXPECT_TRUE(hover().isActive());
    ticks(1);
    EXPECT_FALSE(hover().isActive());
    EXPECT_TRUE(StatusBar::isSelected());

    mouse->moveTo(over(c->getProxy()));
    EXPECT_TRUE(hover().isActive());
    EXPECT_TRUE(selectionReaches(StatusBar::getRoot(false)));

    StatusBar::setSelected(false, nullptr);
    EXPECT_EQ(mouse->listeners(), 0);
}

// A slot that changes width under a resting timer wakes it: the group under the pointer may
// have changed.
TEST_F(HoverTimerTest, ASlotThatChangesWidthWakesIt) {
    ticks(StatusTimer::kStillTicks);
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
    ticks(10 * StatusTimer::kStillTicks);
    EXPECT_TRUE(hover().isActive());
}

}  // namespace
