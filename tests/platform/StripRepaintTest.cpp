#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QMenuBar>
#include <QPaintEvent>
#include <QTest>
#include <QToolTip>

#include "platform/OverlayWindow.h"
#include "platform/StatusBarItem.h"
#include "platform/Strip.h"
#include "platform/StripLayout.h"

using namespace platform;

namespace {

// Every region a widget was asked to paint, but for the marker pixel, which is only noted.
class PaintLog : public QObject {
  public:
    explicit PaintLog(QWidget* w) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::Paint) return false;
        QRegion region = static_cast<QPaintEvent*>(e)->region();
        if (!marker.isNull() && region.contains(marker)) {
            markerPainted = true;
            region -= marker;
        }
        painted += region;
        return false;
    }
    QRegion take() { return std::exchange(painted, QRegion()); }
    QRegion painted;
    QRect marker;
    bool markerPainted = false;
};

QImage filled(int w, QColor c) {
    QImage img(w, StripLayout::kHeight - 1, QImage::Format_ARGB32_Premultiplied);
    img.fill(c);
    return img;
}

class StripRepaint : public ::testing::Test {
  protected:
    void SetUp() override {
        strip = std::make_shared<Strip>();
        StripBackend::install(strip);
        bar.addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Quit"));
        bar.addMenu(QStringLiteral("&Edit"));
        strip->setMenuBar(&bar);
        // Items join the strip installed when they are made.
        itemA = std::make_unique<StatusBarItem>();
        itemB = std::make_unique<StatusBarItem>();
        for (StatusBarItem* it : {&a(), &b()}) {
            it->addAtRightEnd(40);
            it->setImage(filled(32, Qt::darkBlue));
        }
        ASSERT_TRUE(QTest::qWaitForWindowExposed(strip->widget()));
        stripLog = std::make_unique<PaintLog>(strip->widget());
        barLog = std::make_unique<PaintLog>(&bar);
        // The menus come after the first paint; the tests start once all is on screen.
        ASSERT_TRUE(QTest::qWaitFor([this] { return bar.isVisible(); }));
        settle();
        stripLog->take();
        barLog->take();
    }
    void TearDown() override {
        stripLog.reset();
        barLog.reset();
        itemA.reset();
        itemB.reset();
        strip->setMenuBar(nullptr);
        bar.setParent(nullptr);
        StripBackend::install(nullptr);
    }
    QRect frame(const StatusBarItem& it) {
        return QRect(it.Left(), it.Top(), it.Width(), it.Height());
    }
    // Waits until every paint asked for so far has arrived. Paints are held back to the
    // window's next frame, which paints whatever the strip and its menus were asked for before
    // it; so once a pixel of empty bar, asked for after the work the change queued, has been
    // painted, nothing the change caused is still to come.
    void settle() {
        QCoreApplication::processEvents();
        const int x = (bar.geometry().right() + std::min(a().Left(), b().Left())) / 2;
        stripLog->marker = QRect(x, 0, 1, 1);
        stripLog->markerPainted = false;
        strip->widget()->update(stripLog->marker);
        ASSERT_TRUE(QTest::qWaitFor([this] { return stripLog->markerPainted; }));
    }
    QRegion stripPainted() {
        settle();
        return stripLog->take();
    }
    QRegion barPainted() {
        settle();
        return barLog->take();
    }

    std::shared_ptr<Strip> strip;
    QMenuBar bar;
    StatusBarItem& a() { return *itemA; }
    StatusBarItem& b() { return *itemB; }
    std::unique_ptr<StatusBarItem> itemA, itemB;
    std::unique_ptr<PaintLog> stripLog, barLog;
};

// A new image repaints that item alone; the menus and the other items stay as they are, and an
// image that comes out the same paints nothing.
TEST_F(StripRepaint, OnlyTheItemWhoseImageChanged) {
    a().setImage(filled(32, Qt::red));
    const QRegion painted = stripPainted();
    EXPECT_FALSE(painted.isEmpty());
    EXPECT_TRUE(QRegion(frame(a())).contains(painted.boundingRect()));
    EXPECT_TRUE(barPainted().isEmpty());

    a().setImage(filled(32, Qt::red));
    EXPECT_TRUE(stripPainted().isEmpty());

    // A wider item moves its neighbour: both are painted again, the menus still not.
    a().setLength(60);
    const QRegion moved = stripPainted();
    EXPECT_TRUE(moved.intersects(frame(a())));
    EXPECT_TRUE(moved.intersects(frame(b())));
    EXPECT_TRUE(barPainted().isEmpty());
}

// The highlight layer repaints only where it draws or drew.
TEST_F(StripRepaint, TheHighlightRepaintsWhatItCovers) {
    OverlayWindow highlight(OverlayWindow::Placement::OnStrip);
    highlight.Create(0, 0, strip->screenWidth(), StripLayout::kHeight);
    const QImage block = filled(40, Qt::blue);
    auto ctx = highlight.Context();
    // The context counts y upward from the overlay's bottom edge.
    ctx.DrawPicture(block, a().Left(), 0, block.width(), block.height());
    ctx.Flush();
    highlight.Show();
    EXPECT_EQ(stripPainted().boundingRect(), QRect(a().Left(), 1, 40, StripLayout::kHeight - 1));

    ctx.ClearRect(0, 0, highlight.Width(), highlight.Height());
    ctx.DrawPicture(block, b().Left(), 0, block.width(), block.height());
    ctx.Flush();
    const QRegion moved = stripPainted();
    EXPECT_TRUE(moved.intersects(frame(a())));
    EXPECT_TRUE(moved.intersects(frame(b())));
    EXPECT_LT(moved.boundingRect().width(), 200);

    highlight.Hide();
    EXPECT_TRUE(QRegion(frame(b())).contains(stripPainted().boundingRect()));
    EXPECT_TRUE(barPainted().isEmpty());
}

// A tool tip on screen takes its item's new text at once; another item's text leaves it be.
TEST_F(StripRepaint, AVisibleToolTipFollowsItsItem) {
    a().setToolTip(QStringLiteral("10:20:01"));
    b().setToolTip(QStringLiteral("other"));
    const QPoint at = frame(a()).center();
    QHelpEvent help(QEvent::ToolTip, at, strip->widget()->mapToGlobal(at));
    QApplication::sendEvent(strip->widget(), &help);
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), Strip::toolTipMarkup(QStringLiteral("10:20:01")));
    a().setToolTip(QStringLiteral("10:20:02"));
    EXPECT_EQ(QToolTip::text(), Strip::toolTipMarkup(QStringLiteral("10:20:02")));
    b().setToolTip(QStringLiteral("other, later"));
    EXPECT_EQ(QToolTip::text(), Strip::toolTipMarkup(QStringLiteral("10:20:02")));
    QToolTip::hideText();
}

// Work that nothing on screen needs waits for the strip's first paint: the menus (their style
// sheet is costly) and whatever start-up hands over; after that paint it runs at once.
TEST(StripFirstPaint, TheMenusAndWaitingWorkComeAfterIt) {
    auto strip = std::make_shared<Strip>();
    StripBackend::install(strip);
    PaintLog log(strip->widget());
    QMenuBar bar;
    bar.addMenu(QStringLiteral("&File"));
    std::vector<QString> order;
    strip->setMenuBar(&bar);
    strip->afterFirstPaint([&] {
        order.push_back(log.painted.isEmpty() ? QStringLiteral("before the paint")
                                              : QStringLiteral("after the paint"));
    });
    EXPECT_FALSE(bar.isVisible());
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !order.empty(); }));
    EXPECT_EQ(order, std::vector<QString>{QStringLiteral("after the paint")});
    EXPECT_TRUE(bar.isVisible());
    EXPECT_GT(strip->leftMenusWidth(), 20);
    bool ranAtOnce = false;
    strip->afterFirstPaint([&] { ranAtOnce = true; });
    EXPECT_TRUE(ranAtOnce);
    strip->setMenuBar(nullptr);
    bar.setParent(nullptr);
    StripBackend::install(nullptr);
}

}  // namespace
