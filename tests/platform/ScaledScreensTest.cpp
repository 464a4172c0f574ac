#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>

#include "platform/Screens.h"
#include "platform/StatusBarItem.h"
#include "platform/Strip.h"
#include "platform/StripLayout.h"

using namespace platform;

// Two monitors side by side at scale 2, the primary one not at the root's corner, as Qt's
// headless platform makes them from a configuration file. The checks run in a child process, since
// the screens are fixed when the application object is made.

TEST(ScaledScreensChild, StripAndPointerOnTheScaledPrimaryMonitor) {
    if (qEnvironmentVariable("VORLIX_SCALED_CHILD") != QLatin1String("1"))
        GTEST_SKIP() << "runs only as the child of TwoMonitorsAtScaleTwo";
    QScreen* primary = QGuiApplication::primaryScreen();
    ASSERT_NE(primary, nullptr);
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    // What the conversions rely on: Qt keeps the root-window corner and halves the size.
    ASSERT_EQ(primary->geometry(), QRect(2560, 0, 1280, 800));
    ASSERT_EQ(primary->devicePixelRatio(), 2.0);
    EXPECT_EQ(Screens::nativeGeometry(primary), QRect(2560, 0, 2560, 1600));

    struct PointCase {
        QPoint native;
        QPoint logical;
    } points[] = {
        {QPoint(2560 + 101, 45), QPoint(2560 + 50, 22)},  // primary: (x - corner) / 2
        {QPoint(5120 + 101, 45), QPoint(5120 + 50, 22)},  // the other monitor
        {QPoint(5119, 1599), QPoint(2560 + 1279, 799)},   // last device pixel of the primary
    };
    for (const PointCase& k : points) EXPECT_EQ(Screens::logicalFromNative(k.native), k.logical);

    auto strip = std::make_shared<Strip>();
    StripBackend::install(strip);
    {
        StatusBarItem item;
        item.addAtRightEnd(30);
        QWidget* w = strip->widget();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->pos(), QPoint(2560, 0));
        EXPECT_EQ(w->size(), QSize(1280, StripLayout::kHeight));
        EXPECT_EQ(strip->screenWidth(), 1280);
        EXPECT_EQ(item.Left(), 1280 - StripLayout::kRightPadding - 30);
        // Main coordinates start at the strip's corner; pictures for it hold device pixels.
        EXPECT_EQ(SystemScreens().origin(), QPoint(2560, 0));
        EXPECT_EQ(SystemScreens().frame(), QRect(0, 0, 1280, 800));
        EXPECT_EQ(MenuBarScale(), 2.0);
    }
    StripBackend::install(nullptr);
}

// At 1.5 the logical width of a 1366-pixel monitor is rounded, and scaled back it would reach
// one pixel into the next monitor; the native frame ends where that one begins.
TEST(ScaledScreensChild, AtOneAndAHalfTheNativeFrameEndsAtTheNextMonitor) {
    if (qEnvironmentVariable("VORLIX_SCALED_CHILD") != QLatin1String("1"))
        GTEST_SKIP() << "runs only as the child of TwoMonitorsAtOneAndAHalf";
    QScreen* primary = QGuiApplication::primaryScreen();
    ASSERT_NE(primary, nullptr);
    ASSERT_EQ(primary->devicePixelRatio(), 1.5);
    ASSERT_EQ(primary->geometry().width(), 911);  // 1366 / 1.5, rounded
    EXPECT_EQ(Screens::nativeGeometry(primary), QRect(0, 0, 1366, 768));
    EXPECT_EQ(Screens::logicalFromNative(QPoint(1365, 767)), QPoint(910, 511));
    EXPECT_EQ(Screens::logicalFromNative(QPoint(1366, 0)), QPoint(1366, 0));
}

namespace {
// Runs the named child tests in a new process on the given screens and scale.
void runChild(const QByteArray& screensJson, const char* scale, const char* filter) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString config = QDir(dir.path()).filePath(QStringLiteral("screens.json"));
    {
        QFile f(config);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(screensJson);
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale));
    env.insert(QStringLiteral("VORLIX_SCALED_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + QString::fromLatin1(filter)});
    ASSERT_TRUE(child.waitForStarted(5000));
    ASSERT_TRUE(child.waitForFinished(30000));
    const QByteArray out = child.readAll();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << out.constData();
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.constData();
}
}  // namespace

TEST(ScaledScreens, TwoMonitorsAtScaleTwo) {
    if (qEnvironmentVariable("VORLIX_SCALED_CHILD") == QLatin1String("1")) GTEST_SKIP();
    runChild(R"({"screens": [
        {"name": "other", "x": 5120, "y": 0, "width": 2560, "height": 1600, "logicalDpi": 96},
        {"name": "main", "x": 2560, "y": 0, "width": 2560, "height": 1600, "logicalDpi": 96}
    ]})",
             "2", "ScaledScreensChild.StripAndPointerOnTheScaledPrimaryMonitor");
}

TEST(ScaledScreens, TwoMonitorsAtOneAndAHalf) {
    if (qEnvironmentVariable("VORLIX_SCALED_CHILD") == QLatin1String("1")) GTEST_SKIP();
    runChild(R"({"screens": [
        {"name": "main", "x": 0, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96},
        {"name": "other", "x": 1366, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96}
    ]})",
             "1.5", "ScaledScreensChild.AtOneAndAHalfTheNativeFrameEndsAtTheNextMonitor");
}
