#include "SelectionFixture.h"
#include "support/FakeMouse.h"
#include "support/FakeScreens.h"

namespace {

class SelectionTest : public SelectionFixture {
  protected:
    void SetUp() override {
        SelectionFixture::SetUp();
        window = std::make_shared<FakeWindow>(30);
        // Right group: a (root) and b; left group: c.
        a = add(true, 10, window);
        b = add(true, 14, window);
        c = add(false, 12, window);
        StatusBar::state().activateProgram = [this] { ++activations; };
    }
    std::shared_ptr<StatusProxy> slotOf(const std::shared_ptr<WindowedProbe>& e) {
        return e->getProxy();
    }
    // A quick click: pressed and released within the double-click time.
    void click(const std::shared_ptr<StatusProxy>& slot) {
        press(slot, over(slot), {{over(slot), false}});
    }
    bool chainSelected(bool right) {
        for (const auto& p : chain(right))
            if (!p->isSelected()) return false;
        return true;
    }

    std::shared_ptr<FakeWindow> window;
    std::shared_ptr<WindowedProbe> a, b, c;
    int activations = 0;
};

TEST_F(SelectionTest, QuickClickHighlightsTheGroupAndDropsTheWindowUnderIt) {
    click(slotOf(b));
    EXPECT_TRUE(StatusBar::isSelected());
    EXPECT_EQ(StatusBar::state().selectedProxy, chain(true)[0]);
    EXPECT_TRUE(chainSelected(true));  // empty slots of the chain are marked too
    EXPECT_FALSE(chain(false)[0]->isSelected());
    // The window drops at the next pass of the loop, top at the strip's height, left at the
    // group's left edge.
    EXPECT_EQ(window->shows, 1);
    EXPECT_TRUE(window->lastAsync);
    EXPECT_EQ(window->topLeft, QPoint(slotOf(b)->Left(), platform::menuBarHeight()));
    EXPECT_EQ(activations, 1);
    // Both elements of the group are highlighted, the other group is not.
    EXPECT_TRUE(StatusBar::state().overlay->isVisible());
    EXPECT_EQ(highlightAlpha(slotOf(a)->Left() + 2), 255);
    EXPECT_EQ(highlightAlpha(slotOf(b)->Left() + 2), 255);
    EXPECT_EQ(highlightAlpha(slotOf(c)->Left() + 2), 0);
}

TEST_F(SelectionTest, HoldingLongerThanTheDoubleClickTimeClosesOnRelease) {
    ticks->setDblTime(30);
    auto slot = slotOf(a);
    press(slot, over(slot), {{over(slot), true, 10}, {over(slot), true, 25}, {over(slot), false}});
    EXPECT_FALSE(StatusBar::isSelected());
    EXPECT_FALSE(StatusBar::state().overlay->isVisible());
    EXPECT_EQ(StatusBar::state().selectedProxy, nullptr);
    EXPECT_FALSE(chainSelected(true) || chain(true)[0]->isSelected());
    // It followed the mouse while held, and the release hid the window again.
    EXPECT_GE(window->shows, 1);
    EXPECT_FALSE(window->visible);
}

TEST_F(SelectionTest, ReleasedAtTheDoubleClickTimeIsStillAClick) {
    ticks->setDblTime(30);
    auto slot = slotOf(a);
    press(slot, over(slot), {{over(slot), true, 30}, {over(slot), false}});
    EXPECT_TRUE(StatusBar::isSelected());
    EXPECT_TRUE(window->visible);
}

TEST_F(SelectionTest, FollowsTheMouseAlongTheStripOnChangesOnly) {
    click(slotOf(a));
    const int shows = window->shows;
    const int flushes = StatusBar::state().overlay->flushCount();

    // The same group again: nothing is shown or painted anew.
    mouse->set(over(slotOf(b)), false);
    StatusBar::updateSelection(false);
    EXPECT_EQ(window->shows, shows);
    EXPECT_EQ(StatusBar::state().overlay->flushCount(), flushes);

    // Onto the other group: highlight and window move there.
    mouse->set(over(slotOf(c)), false);
    StatusBar::updateSelection(false);
    EXPECT_EQ(StatusBar::state().selectedProxy, chain(false)[0]);
    EXPECT_TRUE(chainSelected(false));
    EXPECT_FALSE(chain(true)[0]->isSelected());
    EXPECT_EQ(window->shows, shows + 1);
    EXPECT_FALSE(window->lastAsync);
    EXPECT_EQ(window->topLeft.x(), slotOf(c)->Left());
    EXPECT_EQ(highlightAlpha(slotOf(a)->Left() + 2), 0);
    EXPECT_EQ(highlightAlpha(slotOf(c)->Left() + 2), 255);

    // Below the strip (over the window): nothing changes.
    mouse->set(QPoint(slotOf(a)->Left(), 200), false);
    StatusBar::updateSelection(false);
    EXPECT_EQ(StatusBar::state().selectedProxy, chain(false)[0]);

    // Between the groups: nothing highlighted, the window hidden, the selection still open.
    mouse->set(QPoint(slotOf(c)->Left() + slotOf(c)->Width() + 20, 10), false);
    StatusBar::updateSelection(false);
    EXPECT_EQ(StatusBar::state().selectedProxy, nullptr);
    EXPECT_FALSE(window->visible);
    EXPECT_TRUE(StatusBar::isSelected());
    EXPECT_EQ(highlightAlpha(slotOf(c)->Left() + 2), 0);

    // Back over a group: shown again.
    mouse->set(over(slotOf(a)), false);
    StatusBar::updateSelection(false);
    EXPECT_TRUE(window->visible);
    EXPECT_EQ(highlightAlpha(slotOf(a)->Left() + 2), 255);
}

TEST_F(SelectionTest, TheHoverTimerFollowsTheMouse) {
    click(slotOf(a));
    mouse->set(over(slotOf(c)), false);
    for (int i = 0; i < 50 && StatusBar::state().selectedProxy != chain(false)[0]; ++i) {
        platform::setYieldInterval(10);
        platform::processEventsBriefly();
    }
    EXPECT_EQ(StatusBar::state().selectedProxy, chain(false)[0]);
}

TEST_F(SelectionTest, AClickWhileOpenOnlyClosesEvenWithCtrl) {
    click(slotOf(a));
    keyboard->setCtrlKey(true);
    press(slotOf(c), over(slotOf(c)), {{over(slotOf(c)), true}, {QPoint(5, 300), false}});
    EXPECT_FALSE(StatusBar::isSelected());
    EXPECT_FALSE(window->visible);
    EXPECT_FALSE(StatusBar::state().drag->isVisible());
    EXPECT_EQ(c->getProxy(), chain(false)[0]);
    EXPECT_EQ(c->moved + c->removed, 0);
    for (const auto& p : chain(true)) EXPECT_FALSE(p->isSelected());
}

TEST_F(SelectionTest, RequestsForTheStateItIsInChangeNothing) {
    StatusBar::setSelected(false, nullptr);
    EXPECT_EQ(window->hides, 0);
    click(slotOf(a));
    const int shows = window->shows;
    mouse->set(over(slotOf(c)), false);
    StatusBar::setSelected(true, slotOf(c));
    EXPECT_EQ(StatusBar::state().selectedProxy, chain(true)[0]);
    EXPECT_EQ(window->shows, shows);
}

// Something that closes the selection while the button is still held (the program losing
// the focus) must not be undone by the release.
TEST_F(SelectionTest, ACloseDuringTheHoldStaysClosed) {
    auto slot = slotOf(a);
    QTimer::singleShot(0, [] { StatusBar::setSelected(false, nullptr); });
    press(slot, over(slot), {{over(slot), true}, {over(slot), true}, {over(slot), false}});
    EXPECT_FALSE(StatusBar::isSelected());
    EXPECT_FALSE(window->visible);
    EXPECT_FALSE(StatusBar::state().overlay->isVisible());
}

TEST_F(SelectionTest, AnElementWithoutAWindowStillHighlights) {
    auto lone = add(false, 10);  // no window
    click(lone->getProxy());
    EXPECT_TRUE(StatusBar::isSelected());
    EXPECT_EQ(highlightAlpha(lone->getProxy()->Left() + 2), 255);
    EXPECT_EQ(activations, 1);  // the group's other element has a window
    StatusBar::setSelected(false, nullptr);
    EXPECT_FALSE(StatusBar::isSelected());
    EXPECT_EQ(highlightAlpha(lone->getProxy()->Left() + 2), 0);
}

// The selected group reads as one band: no notch where two slots meet, rounded ends only at
// the group's two ends, also after a neighbour has left the group.
TEST_F(SelectionTest, TheSelectedGroupIsOneBandRoundedAtItsEnds) {
    const auto& overlay = StatusBar::state().overlay;
    auto alpha = [&](int x, int y) { return qAlpha(overlay->shownImage().pixel(x, y)); };
    click(slotOf(a));
    const int left = slotOf(b)->Left();
    const int right = slotOf(a)->Left() + slotOf(a)->Width();
    ASSERT_EQ(left + slotOf(b)->Width(), slotOf(a)->Left());  // the two slots meet
    for (int y : {1, platform::menuBarHeight() - 2}) {
        for (int x = left + 4; x < right - 4; ++x) ASSERT_EQ(alpha(x, y), 255) << x << "," << y;
        EXPECT_EQ(alpha(left, y), 0);
        EXPECT_EQ(alpha(right - 1, y), 0);
    }
    StatusBar::setSelected(false, nullptr);

    StatusBar::removeItem(b);
    click(slotOf(a));
    EXPECT_EQ(alpha(slotOf(a)->Left(), 1), 0);  // a's own left end is the group's end now
    EXPECT_EQ(alpha(slotOf(a)->Left() + 4, 1), 255);
}

TEST(SelectionWithoutAWindow, SelectsAndClosesCleanly) {
    auto strip = std::make_shared<platform::FakeStrip>(1280);
    platform::StripBackend::install(strip);
    auto mouse = std::make_shared<platform::FakeMouse>();
    platform::Mouse::install(mouse);
    StatusBar::reset();
    auto e = std::make_shared<WindowedProbe>(10);
    StatusBar::addItem(e, true);
    int activations = 0;
    StatusBar::state().activateProgram = [&] { ++activations; };
    mouse->set(QPoint(e->getProxy()->Left() + 2, 5), false);
    strip->press(e->getProxy().get());
    EXPECT_TRUE(StatusBar::isSelected());
    EXPECT_EQ(activations, 0);  // nothing drops down, so nothing is brought forward
    StatusBar::setSelected(false, nullptr);
    EXPECT_FALSE(StatusBar::isSelected());
    StatusBar::reset();
    platform::Mouse::install(nullptr);
    platform::StripBackend::install(nullptr);
}

// On a screen at scale 2 the highlight is drawn at device resolution and covers exactly the
// group: the highlighted images are as wide as their slots in logical pixels.
TEST_F(SelectionFixture, TheHighlightCoversTheGroupAtScaleTwo) {
    auto screens = std::make_shared<platform::FakeScreens>();
    screens->setDeviceScale(2.0);
    platform::Screens::install(screens);
    auto window = std::make_shared<FakeWindow>(30);
    auto a = add(true, 10, window);
    auto b = add(true, 14, window);
    const auto slotA = a->getProxy(), slotB = b->getProxy();
    press(slotA, over(slotA), {{over(slotA), false}});
    ASSERT_TRUE(StatusBar::isSelected());
    const QImage shown = StatusBar::state().overlay->shownImage();
    EXPECT_EQ(shown.devicePixelRatio(), 2.0);
    EXPECT_EQ(shown.deviceIndependentSize().toSize(), QSize(1280, platform::menuBarHeight()));
    auto alphaAt = [&](int logicalX) { return qAlpha(shown.pixel(2 * logicalX, 20)); };
    EXPECT_EQ(alphaAt(slotB->Left() + 2), 255);
    EXPECT_EQ(alphaAt(slotA->Left() + slotA->Width() - 2), 255);
    // Right of the group's last slot and left of its first, nothing.
    EXPECT_EQ(alphaAt(slotA->Left() + slotA->Width() + 1), 0);
    EXPECT_EQ(alphaAt(slotB->Left() - 2), 0);
    EXPECT_EQ(window->topLeft, QPoint(slotB->Left(), platform::menuBarHeight()));
}

// A panel at the side of the strip goes and the strip widens to the screen's edge: the
// highlight still reaches the items that now stand where the panel was.
TEST_F(SelectionFixture, TheHighlightCoversTheStripAfterItWidens) {
    strip->setScreenWidth(1240);
    auto screens =
        std::make_shared<platform::FakeScreens>(QRect(0, 0, 1240, 800), QRect(0, 22, 1240, 778));
    platform::Screens::install(screens);
    auto a = add(true, 10, std::make_shared<FakeWindow>(30));
    strip->setScreenWidth(1280);
    screens->set(QRect(0, 0, 1280, 800), QRect(0, 22, 1280, 778));
    const auto slot = a->getProxy();
    ASSERT_GE(slot->Left(), 1240);
    press(slot, over(slot), {{over(slot), false}});
    ASSERT_TRUE(StatusBar::isSelected());
    ASSERT_EQ(StatusBar::state().overlay->shownImage().width(), 1280);
    EXPECT_EQ(highlightAlpha(slot->Left() + 2), 255);
}

struct Placement {
    const char* name;
    bool right;
    int windowWidth;
    int availableWidth;
    bool rightAligned;
};

class SelectionPlacement : public SelectionFixture,
                           public ::testing::WithParamInterface<Placement> {};

TEST_P(SelectionPlacement, LeftAlignedWhenItFitsElseRightAligned) {
    const Placement& c = GetParam();
    platform::Screens::install(std::make_shared<platform::FakeScreens>(
        QRect(0, 0, 1280, 800), QRect(0, 22, c.availableWidth, 778)));
    auto window = std::make_shared<FakeWindow>(c.windowWidth);
    auto first = add(c.right, 10, window);
    auto second = add(c.right, 20, window);
    mouse->set(over(first->getProxy()), false);
    strip->press(first->getProxy().get());
    const int groupLeft = second->getProxy()->Left();
    const int groupRight = first->getProxy()->Left() + first->getProxy()->Width();
    ASSERT_TRUE(window->visible);
    EXPECT_EQ(window->topLeft.y(), platform::menuBarHeight());
    EXPECT_EQ(window->topLeft.x(), c.rightAligned ? groupRight - c.windowWidth : groupLeft);
}

// The right group spans 1228..1274; alone, the left group spans 1158..1204.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionPlacement,
    ::testing::Values(Placement{"NarrowOnTheRight", true, 52, 1280, false},
                      Placement{"OnePixelTooWideOnTheRight", true, 53, 1280, true},
                      Placement{"WideOnTheLeftFits", false, 122, 1280, false},
                      Placement{"PastTheAvailableArea", false, 100, 1200, true},
                      Placement{"WiderThanTheScreenLeftOfIt", true, 1400, 1280, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
