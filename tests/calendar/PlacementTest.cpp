#include <QCoreApplication>

#include "CalendarFixture.h"
#include "support/FakeScreens.h"

namespace {

// The strip's monitor is not at the desktop's corner: main coordinates start at (1280, 30),
// the top-left of a primary monitor on the right, below another panel 30 pixels high.
class CalendarPlacementTest : public CalendarFixture {
  protected:
    void SetUp() override {
        CalendarFixture::SetUp();
        auto screens = std::make_shared<platform::FakeScreens>();
        screens->setOrigin(QPoint(1280, 30));
        platform::Screens::install(screens);
    }
    void TearDown() override {
        platform::Screens::install(nullptr);
        CalendarFixture::TearDown();
    }
};

TEST_F(CalendarPlacementTest, TheDropDownStandsUnderTheStripAndSnapsBackThere) {
    for (bool async : {false, true}) {
        SCOPED_TRACE(async ? "asyncShow" : "show");
        auto* w = make(false);
        if (async) {
            w->asyncShow(22, 300);
            QCoreApplication::processEvents();
        } else {
            w->show(22, 300);
        }
        EXPECT_EQ(w->pos(), QPoint(1280 + 300, 30 + 22));
        // A small drag springs back to the same place; it does not tear the window off.
        ASSERT_TRUE(w->Event_MouseDown(100, 190, false));
        w->Event_MouseDrag(110, 200);
        w->Event_MouseUp(110, 200);
        EXPECT_FALSE(w->isDetached());
        EXPECT_EQ(w->pos(), QPoint(1280 + 300, 30 + 22));
        w->hide();
    }
}

TEST_F(CalendarPlacementTest, TheMouseIsFoundOverTheWindowWhereverTheStripStands) {
    // The mouse in main coordinates: 50 pixels into the window each way, then right of it.
    for (const QPoint at : {QPoint(350, 72), QPoint(350 + 250, 72)}) {
        auto* w = make(false);
        w->show(22, 300);
        mouse->set(at, false);
        w->Event_Activate();
        EXPECT_EQ(w->isFadingIn(), at.x() == 350);
        w->hide();
    }
}

}  // namespace
