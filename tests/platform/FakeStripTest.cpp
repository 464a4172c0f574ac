#include <gtest/gtest.h>

#include <QPainter>

#include "platform/OverlayWindow.h"
#include "platform/StatusBarItem.h"
#include "platform/StripLayout.h"
#include "support/FakeStrip.h"

using namespace platform;

namespace {

class CountingItem : public StatusBarItem {
  public:
    int actions = 0;
    int doubles = 0;
    std::function<void()> onAction;

  protected:
    void Event_Action() override {
        ++actions;
        if (onAction) onAction();
    }
    void Event_DoubleAction() override { ++doubles; }
};

class FakeStripTest : public ::testing::Test {
  protected:
    void SetUp() override {
        strip = std::make_shared<FakeStrip>(1000);
        StripBackend::install(strip);
    }
    void TearDown() override { StripBackend::install(nullptr); }
    std::shared_ptr<FakeStrip> strip;
};

constexpr int R = 1000 - StripLayout::kRightPadding;

}  // namespace

TEST_F(FakeStripTest, PressAndDoubleClickReachTheItemUnderThePoint) {
    CountingItem a, b;
    a.addAtRightEnd(30);
    b.addToBar(20);
    strip->press(&a);
    EXPECT_EQ(a.actions, 1);
    EXPECT_TRUE(strip->pressAt(QPoint(b.Left() + 5, 10)));
    strip->doubleClick(&b);
    EXPECT_EQ(b.actions, 1);
    EXPECT_EQ(b.doubles, 1);
    // Right edge is outside the frame; between the groups nothing is hit.
    EXPECT_FALSE(strip->pressAt(QPoint(a.Left() + a.Width(), 10)));
    EXPECT_FALSE(strip->pressAt(QPoint(b.Left() + b.Width() + 5, 10)));
    EXPECT_EQ(a.actions, 1);
}

TEST_F(FakeStripTest, FramesFollowLengthAtOnceAndNewerItemsStandLeft) {
    CountingItem r1, r2, o1;
    EXPECT_EQ(r1.Width(), 0);  // not created yet
    r1.addAtRightEnd(0);
    o1.addToBar(0);
    r2.addAtRightEnd(0);
    EXPECT_EQ(r1.Width(), 0);
    EXPECT_FALSE(strip->pressAt(QPoint(r1.Left(), 5)));  // no space, no hit

    r1.setLength(40);
    r2.setLength(30);
    EXPECT_EQ(r1.Left(), R - 40);
    EXPECT_EQ(r1.Width(), 40);
    EXPECT_EQ(r2.Left(), R - 70);
    EXPECT_EQ(r2.Top(), 0);
    EXPECT_EQ(r2.Height(), StripLayout::kHeight);

    // Widening the older item pushes the newer one left within the same call; the ordinary
    // group follows.
    o1.setLength(10);
    r1.setLength(48);
    EXPECT_EQ(r2.Left(), R - 78);
    EXPECT_EQ(o1.Left(), R - 78 - StripLayout::kForeignGap - 10);

    // An item that goes leaves no hole.
    {
        CountingItem gone;
        gone.addAtRightEnd(0);
        r2.setLength(0);
        gone.setLength(0);
    }
    EXPECT_EQ(strip->items().size(), 3u);
}

TEST_F(FakeStripTest, ImageToolTipAndUnchangedLength) {
    CountingItem a;
    a.addAtRightEnd(12);
    const int layouts = strip->layoutCount();
    a.setLength(12);
    EXPECT_EQ(strip->layoutCount(), layouts);
    QImage img(4, 4, QImage::Format_ARGB32);
    img.fill(QColor(255, 0, 0, 128));
    a.setImage(img);
    a.setToolTip(QStringLiteral("Monday"));
    EXPECT_EQ(a.image().format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(qAlpha(a.image().pixel(0, 0)), 128);
    EXPECT_EQ(a.toolTip(), QStringLiteral("Monday"));
}

// The handler may change lengths while it runs (a drag opens gaps); frames stay current.
TEST_F(FakeStripTest, HandlerChangingLengthsSeesNewFrames) {
    CountingItem a, b;
    a.addAtRightEnd(20);
    b.addAtRightEnd(20);
    int seen = -1;
    a.onAction = [&] {
        a.setLength(0);
        seen = b.Left();
    };
    strip->press(&a);
    EXPECT_EQ(seen, R - 20);
}

TEST_F(FakeStripTest, OverlayContextUsesLowerLeftOriginAndShowsOnlyFlushed) {
    OverlayWindow o(OverlayWindow::Placement::OnStrip);
    ASSERT_EQ(strip->overlays().size(), 1u);
    EXPECT_EQ(o.Create(0, 0, 40, 40), 0);
    EXPECT_EQ(o.Create(0, 0, 0, 40), -1);
    ASSERT_EQ(o.Create(10, 20, 40, 40), 0);
    EXPECT_FALSE(o.isVisible());
    o.Show();

    // A 40 x 200 strip of five frames: red on top, blue at the bottom.
    QImage sprite(40, 200, QImage::Format_ARGB32_Premultiplied);
    sprite.fill(Qt::green);
    {
        QPainter p(&sprite);
        p.fillRect(0, 0, 40, 40, Qt::red);
        p.fillRect(0, 160, 40, 40, Qt::blue);
    }
    auto ctx = o.Context();
    ctx.DrawPicture(sprite, 0, -40 * 4, 40, 200);
    EXPECT_TRUE(o.shownImage().pixelColor(20, 20).alpha() == 0);  // not flushed yet
    ctx.Flush();
    EXPECT_EQ(o.shownImage().pixelColor(20, 20), QColor(Qt::red));
    ctx.ClearRect(0, 0, 40, 40);
    ctx.DrawPicture(sprite, 0, 0, 40, 200);
    ctx.Flush();
    EXPECT_EQ(o.shownImage().pixelColor(20, 20), QColor(Qt::blue));
    EXPECT_EQ(o.flushCount(), 2);

    // Clearing a band in lower-left terms clears the matching rows from the top.
    ctx.ClearRect(0, 30, 40, 10);
    ctx.Flush();
    EXPECT_EQ(o.shownImage().pixelColor(5, 5).alpha(), 0);
    EXPECT_EQ(o.shownImage().pixelColor(5, 15), QColor(Qt::blue));

    // Moving and resizing keep the picture at the top left.
    o.setLeft(100);
    o.setWidth(20);
    EXPECT_EQ(o.frame(), QRect(100, 20, 20, 40));
    EXPECT_EQ(o.shownImage().size(), QSize(20, 40));
    EXPECT_EQ(o.shownImage().pixelColor(5, 15), QColor(Qt::blue));
    o.setTransparency(0.5);
    EXPECT_DOUBLE_EQ(o.Transparency(), 0.5);
    o.Hide();
    EXPECT_FALSE(o.isVisible());
    // Creating again starts over: hidden, clear and opaque.
    o.Create(0, 0, 40, 40);
    EXPECT_DOUBLE_EQ(o.Transparency(), 1.0);
    EXPECT_EQ(o.shownImage().pixelColor(5, 15).alpha(), 0);
}

TEST_F(FakeStripTest, OverlaysLeaveTheListWhenTheyGo) {
    {
        OverlayWindow a(OverlayWindow::Placement::OnStrip);
        OverlayWindow b;
        EXPECT_EQ(strip->overlays().size(), 2u);
    }
    EXPECT_TRUE(strip->overlays().empty());
}
