#include <QTemporaryDir>

#include "SelectionFixture.h"
#include "platform/PictureCache.h"
#include "platform/Resources.h"
#include "support/FakeMouse.h"
#include "support/FakeTicks.h"

namespace {

using Step = platform::FakeMouse::Step;

class DragTest : public SelectionFixture {
  protected:
    void SetUp() override {
        SelectionFixture::SetUp();
        keyboard->setCtrlKey(true);
        ticks->setPerRead(1);  // so the poof's waits end
    }
    // Ctrl-presses the slot at its middle; the button then follows the script.
    void drag(const std::shared_ptr<StatusProxy>& slot, std::initializer_list<Step> steps) {
        press(slot, over(slot), steps);
    }
    // Moves to a point of the strip and lets go there.
    void dragTo(const std::shared_ptr<StatusProxy>& slot, QPoint to) {
        drag(slot, {{to, true}, {to, true}, {to, false}});
    }
    std::vector<std::shared_ptr<StatusItem>> itemsOf(bool right) {
        std::vector<std::shared_ptr<StatusItem>> found;
        for (const auto& p : chain(right))
            if (p->getItem()) found.push_back(p->getItem());
        return found;
    }
    // After every drop: no gap is left open and every element shows at its own width.
    void expectSettled() {
        for (bool right : {true, false}) {
            for (const auto& p : chain(right)) {
                EXPECT_FALSE(p->isExpanded());
                EXPECT_EQ(p->Length(), p->getWidth());
                if (p->getItem()) {
                    EXPECT_EQ(p->getItem()->getProxy(), p);
                }
            }
        }
        EXPECT_FALSE(StatusBar::state().drag->isVisible());
    }
    using Items = std::vector<std::shared_ptr<StatusItem>>;
};

TEST_F(DragTest, PressAndReleaseWithoutMovingPutsItBack) {
    auto a = add(true), b = add(true);
    auto slot = a->getProxy();
    drag(slot, {{over(slot), false}});
    EXPECT_EQ(itemsOf(true), (Items{a, b}));
    EXPECT_TRUE(slot->isVisible());
    EXPECT_EQ(a->moved, 1);
    EXPECT_EQ(a->removed, 0);
    expectSettled();
}

TEST_F(DragTest, TheFloatingImageFollowsTheMouse) {
    auto a = add(true, 10);
    auto slot = a->getProxy();
    const QPoint start = over(slot);
    const QRect image(slot->Left() + 4, slot->Top(), a->getWidth(), a->getHeight());
    bool seen = false;
    QTimer::singleShot(0, [&] {
        const auto& overlay = *StatusBar::state().drag;
        EXPECT_TRUE(overlay.isVisible());
        EXPECT_EQ(overlay.Transparency(), 0.5);
        EXPECT_EQ(overlay.frame(), image.translated(3, 5));
        EXPECT_EQ(slot->Length(), 0);  // the dragged slot closes while the next one widens
        EXPECT_EQ(slot->nextItem->Length(), slot->getWidth());
        seen = true;
    });
    // Not far enough to move the gap: only the image moves.
    drag(slot, {{start + QPoint(3, 5), true}, {start + QPoint(3, 5), true}, {start, false}});
    EXPECT_TRUE(seen);
}

struct Reorder {
    const char* name;
    int dragged;  // index in the right chain
    int targetX;  // where the mouse lets go, relative to the right group's right edge
    std::vector<int> after;
};

class DragReorder : public DragTest, public ::testing::WithParamInterface<Reorder> {};

// Three elements of different widths on the right: 0 (root, 18), 1 (22), 2 (26 wide slots).
TEST_P(DragReorder, WithinTheGroup) {
    const Reorder& c = GetParam();
    std::vector<std::shared_ptr<WindowedProbe>> e = {add(true, 10), add(true, 14), add(true, 18)};
    const int rightEdge = e[0]->getProxy()->Left() + e[0]->getProxy()->Width();
    auto moving = e[c.dragged];
    dragTo(moving->getProxy(), QPoint(rightEdge + c.targetX, 10));
    Items expected;
    for (int i : c.after) expected.push_back(e[i]);
    EXPECT_EQ(itemsOf(true), expected);
    EXPECT_EQ(moving->moved, 1);
    expectSettled();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DragReorder,
    ::testing::Values(
        // Past the neighbour's mark: 4 pixels right of the middle of its widened slot.
        // The neighbour's slot is 1234..1274 with the gap, so its mark is at 1258.
        Reorder{"RootOnItsNeighboursMark", 0, -16, {1, 0, 2}},
        Reorder{"RootJustRightOfTheMark", 0, -15, {0, 1, 2}},
        Reorder{"LastToTheRoot", 2, -2, {2, 0, 1}}, Reorder{"MiddleToTheRoot", 1, -2, {1, 0, 2}},
        Reorder{"RootLeftOfEveryElement", 0, -70, {1, 2, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DragTest, IntoTheOtherGroup) {
    auto a = add(true), b = add(true);
    auto l = add(false), m = add(false);
    // Just right of b's mark: l lands between a and b.
    auto bSlot = b->getProxy();
    dragTo(l->getProxy(), QPoint(bSlot->Left() + 4 + bSlot->Width() / 2 + 2, 10));
    EXPECT_EQ(itemsOf(true), (Items{a, l, b}));
    EXPECT_EQ(itemsOf(false), (Items{m}));
    EXPECT_TRUE(l->isRightAligned());
    EXPECT_EQ(l->moved, 1);
    expectSettled();

    // Back to the far left of the left group: it lands last there.
    dragTo(l->getProxy(), QPoint(m->getProxy()->Left() - 40, 10));
    EXPECT_EQ(itemsOf(true), (Items{a, b}));
    EXPECT_EQ(itemsOf(false), (Items{m, l}));
    EXPECT_FALSE(l->isRightAligned());
    expectSettled();
}

// A full right group takes a fourth element: its spare last slot keeps everything.
TEST_F(DragTest, AFullGroupTakesOneMoreIntoItsSpare) {
    auto a = add(true), b = add(true), c = add(true);
    auto l = add(false);
    dragTo(l->getProxy(), over(a->getProxy()) + QPoint(8, 0));
    EXPECT_EQ(itemsOf(true), (Items{l, a, b, c}));
    EXPECT_TRUE(itemsOf(false).empty());
    expectSettled();
}

struct Boundary {
    const char* name;
    int y;
    int xFromRightGroup;  // relative to the right group's leftmost point
    bool hasTarget;
    bool right;
};

class DragBoundary : public DragTest, public ::testing::WithParamInterface<Boundary> {};

TEST_P(DragBoundary, TargetUnderTheMouse) {
    const Boundary& c = GetParam();
    add(true);
    auto l = add(false);
    mouse->set(QPoint(StatusBar::getLeftmostPoint() + c.xFromRightGroup, c.y), false);
    auto target = StatusBar::getInsertPoint(l->getProxy());
    ASSERT_EQ(target != nullptr, c.hasTarget);
    if (target) {
        EXPECT_EQ(target->isRight(), c.right);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DragBoundary,
                         ::testing::Values(Boundary{"OnTheLowerEdge", 22, 5, true, true},
                                           Boundary{"OnePixelBelow", 23, 5, false, false},
                                           Boundary{"NineLeftOfTheRightGroup", 5, -9, true, true},
                                           Boundary{"TenLeftOfTheRightGroup", 5, -10, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DragTest, BoundaryWithTheRightGroupEmpty) {
    auto l = add(false);
    // Never took space: the screen's width - 64.
    EXPECT_EQ(StatusBar::getLeftmostPoint(), 1280 - 64);
    auto r = add(true);
    const int rootLeft = r->getProxy()->Left();
    const QPoint below = over(r->getProxy()) + QPoint(0, 100);
    drag(r->getProxy(), {{below, true}, {below, true}, {below, false}});
    ASSERT_EQ(r->getProxy(), nullptr);
    // Its left edge from when the drag began.
    EXPECT_EQ(StatusBar::getLeftmostPoint(), rootLeft);
    mouse->set(QPoint(rootLeft - 9, 5), false);
    EXPECT_TRUE(StatusBar::getInsertPoint(l->getProxy())->isRight());
}

// The sprite's five frames, top to bottom, in reds 40, 80 .. 200.
class DragPoof : public DragTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QImage sprite(40, 200, QImage::Format_ARGB32);
        for (int frame = 0; frame < 5; ++frame)
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x)
                    sprite.setPixel(x, frame * 40 + y, qRgba(40 * (frame + 1), 0, 0, 255));
        ASSERT_TRUE(sprite.save(dir.filePath("poof.png")));
        platform::Resources::setFolder(dir.path());
        platform::PictureCache::clear();
        DragTest::SetUp();
        // Each read of the counter notes the frame the poof shows.
        ticks = std::make_shared<RecordingTicks>(frames);
        platform::TickCounter::install(ticks);
    }
    void TearDown() override {
        DragTest::TearDown();
        platform::Resources::setFolder("");
        platform::PictureCache::clear();
    }

    struct RecordingTicks : platform::FakeTicks {
        explicit RecordingTicks(std::vector<int>& frames) : FakeTicks(0, 1), frames(frames) {}
        int64_t Ticks() override {
            const auto& drag = StatusBar::state().drag;
            if (drag && drag->Width() == 40) {
                const int red = qRed(drag->shownImage().pixel(20, 20));
                if (frames.empty() || frames.back() != red) frames.push_back(red);
            }
            return FakeTicks::Ticks();
        }
        std::vector<int>& frames;
    };

    QTemporaryDir dir;
    std::vector<int> frames;
};

TEST_F(DragPoof, ReleasedBelowTheStripRemovesWithThePoof) {
    auto a = add(true), b = add(true);
    auto slot = a->getProxy();
    const QPoint start = over(slot);
    const QPoint below = start + QPoint(0, 100);
    const int64_t before = ticks->peek();
    drag(slot, {{below, true}, {below, true}, {below, false}});

    EXPECT_EQ(a->removed, 1);
    EXPECT_EQ(a->moved, 0);
    EXPECT_EQ(a->getProxy(), nullptr);
    EXPECT_EQ(StatusBar::getItems(), (Items{b}));
    expectSettled();
    // Five frames, from the sprite's top frame to its bottom one, each held 5 ticks.
    EXPECT_EQ(frames, (std::vector<int>{40, 80, 120, 160, 200}));
    EXPECT_GE(ticks->peek() - before, 25);
    // 40 x 40, opaque, centred on the floating image where it was let go.
    const auto& overlay = *StatusBar::state().drag;
    const QRect image(slot->Left() + 4, 100, a->getWidth(), a->getHeight());
    EXPECT_EQ(overlay.frame().size(), QSize(40, 40));
    EXPECT_EQ(overlay.frame().center(), QRect(image.left() + (image.width() - 40) / 2,
                                              image.top() + (image.height() - 40) / 2, 40, 40)
                                            .center());
    EXPECT_EQ(overlay.Transparency(), 1.0);
}

TEST_F(DragPoof, TheLastElementSpringsBack) {
    auto a = add(true);
    const QPoint below = over(a->getProxy()) + QPoint(0, 100);
    drag(a->getProxy(), {{below, true}, {below, true}, {below, false}});
    EXPECT_EQ(StatusBar::getItems(), (Items{a}));
    EXPECT_EQ(a->moved, 1);
    EXPECT_EQ(a->removed, 0);
    EXPECT_TRUE(frames.empty());
    expectSettled();

    StatusBar::state().canPopLastItem = true;
    drag(a->getProxy(), {{below, true}, {below, true}, {below, false}});
    EXPECT_TRUE(StatusBar::getItems().empty());
    EXPECT_EQ(a->removed, 1);
    EXPECT_EQ(frames.size(), 5u);
}

TEST_F(DragTest, WithoutASpriteRemovalStillWorks) {
    QTemporaryDir empty;
    platform::Resources::setFolder(empty.path());
    platform::PictureCache::clear();
    auto a = add(true), b = add(true);
    EXPECT_TRUE(StatusBar::state().drag->poofSprite().isNull());
    const QPoint below = over(a->getProxy()) + QPoint(0, 100);
    drag(a->getProxy(), {{below, true}, {below, true}, {below, false}});
    EXPECT_EQ(a->removed, 1);
    EXPECT_EQ(StatusBar::getItems(), (Items{b}));
    platform::Resources::setFolder("");
    platform::PictureCache::clear();
}

// A clock tick that redraws the widened slot must keep the drop gap open.
TEST_F(DragTest, ARefreshOfTheWidenedSlotKeepsTheGap) {
    auto a = add(true), b = add(true);
    auto dragged = a->getProxy();
    auto gap = b->getProxy();
    gap->setExpanded(true, dragged);
    b->width = 16;
    b->refresh();
    EXPECT_EQ(gap->Length(), 16 + 8 + dragged->getWidth());
    gap->setExpanded(false, dragged);
    EXPECT_EQ(gap->Length(), 24);

    // And in a real drag: the tick comes while the button is held.
    b->width = 10;
    b->refresh();
    int lengthDuringDrag = -1;
    QTimer::singleShot(0, [&] {
        b->refresh();
        lengthDuringDrag = static_cast<int>(gap->Length());
    });
    drag(dragged, {{over(dragged), true}, {over(dragged), true}, {over(dragged), false}});
    EXPECT_EQ(lengthDuringDrag, 36);
    expectSettled();
}

TEST_F(DragTest, TheGapReachesTheFullWidthWhateverItsThirds) {
    for (int width : {10, 11}) {  // slots of 18 and 19: thirds of 6 with and without a rest
        StatusBar::reset();
        auto d = add(true, width);
        auto other = add(true);
        auto dragged = d->getProxy();
        auto from = other->getProxy();
        auto to = from->nextItem;
        from->setExpanded(true, dragged);
        StatusBar::animateExpand(from, to, dragged);
        EXPECT_FALSE(from->isExpanded());
        EXPECT_EQ(from->Length(), from->getWidth());
        EXPECT_TRUE(to->isExpanded());
        EXPECT_EQ(to->Length(), width + 8);
    }
}

}  // namespace
