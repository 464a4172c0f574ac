#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>

#include "platform/Desktop.h"
#include "platform/EventLoop.h"
#include "support/FakeMouse.h"
#include "support/FakeTicks.h"

using namespace platform;

// A polling loop reads the button once per pass and yields; the scripted mouse must walk one
// step per pass and move the tick counter with it.
TEST(Seams, ScriptedMouseTakesOneStepPerButtonRead) {
    auto mouse = std::make_shared<FakeMouse>();
    auto ticks = std::make_shared<FakeTicks>(100, 0);
    Mouse::install(mouse);
    TickCounter::install(ticks);
    mouse->set(QPoint(10, 5), true);
    mouse->script({{QPoint(20, 5), true, 0}, {QPoint(30, 6), true, 40}, {QPoint(300, 60), false}});

    std::vector<int> xs;
    const int64_t start = TickCounter::current().Ticks();
    while (Mouse::current().MouseDown()) {
        xs.push_back(Mouse::current().MouseX());
        processEventsBriefly();
    }
    EXPECT_EQ(xs, (std::vector<int>{20, 30}));
    EXPECT_EQ(Mouse::current().position(), QPoint(300, 60));
    EXPECT_EQ(TickCounter::current().Ticks() - start, 40);
    EXPECT_FALSE(Mouse::current().MouseDown());  // the last step stays
    EXPECT_EQ(mouse->stepsLeft(), 0u);

    Mouse::install(nullptr);
    TickCounter::install(nullptr);
}

TEST(Seams, FakeTicksMoveOnWithEveryReadSoWaitsEnd) {
    FakeTicks t(0);
    const int64_t start = t.Ticks();
    int passes = 0;
    while (t.Ticks() - start < 5) ++passes;
    EXPECT_EQ(passes, 4);
}

TEST(Seams, SystemTicksAreSixtiethsAndDoubleClickTimeIsInTicks) {
    SystemTicks t;
    EXPECT_GE(t.GetDblTime(), 1);
    EXPECT_LE(t.GetDblTime(), 120);
    const int64_t a = t.Ticks();
    for (int i = 0; i < 3; ++i) {
        QEventLoop loop;
        QTimer::singleShot(40, &loop, &QEventLoop::quit);
        loop.exec();
    }
    const int64_t d = t.Ticks() - a;
    EXPECT_GE(d, 6);  // 120 ms is 7.2 ticks
    EXPECT_LE(d, 30);
}

TEST(Seams, YieldDeliversPendingEvents) {
    bool fired = false;
    QTimer::singleShot(0, [&] { fired = true; });
    processEventsBriefly();
    EXPECT_TRUE(fired);
}

TEST(Seams, ProgramsRunOnlyByBareNameFromPath) {
    SystemDesktop d;
    EXPECT_FALSE(d.runProgram(QStringLiteral("vorlix-no-such-program"), {}, true));
    EXPECT_FALSE(d.runProgram(QStringLiteral("/bin/true"), {}, true));
    EXPECT_FALSE(d.runProgram(QString(), {}, true));
    // The arguments reach the program as they are: no shell sees them.
    EXPECT_TRUE(d.runProgram(QStringLiteral("true"), {QStringLiteral("; false")}, true));
}

// The message box shows its text as written: markup in it is not read.
TEST(Seams, TheMessageBoxShowsPlainText) {
    Qt::TextFormat format = Qt::AutoText;
    QString shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        format = box->textFormat();
        shown = box->text();
        box->accept();
    });
    platform::SystemDesktop().MsgBox(QStringLiteral("<b>9</b> is out"));
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(shown, QStringLiteral("<b>9</b> is out"));
}
