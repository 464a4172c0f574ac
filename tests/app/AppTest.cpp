#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <map>

#include "VorlixConfig.h"
#include "app/AboutWindow.h"
#include "app/App.h"
#include "app/AppMenuBar.h"
#include "formatting/FormatterHooks.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/StatusBarItem.h"
#include "platform/Strip.h"
#include "statusbar/ClockTimer.h"
#include "statusbar/IconStyleRegistry.h"
#include "statusbar/StatusBar.h"
#include "statusbar/StatusCalendar.h"
#include "statusbar/StatusClock.h"
#include "statusbar/StatusDate.h"
#include "statusbar/StatusProxy.h"
#include "statusbar/StatusTime.h"
#include "statusbar/Tooltip.h"
#include "support/AppFixture.h"
#include "support/FakeStrip.h"

namespace {

class AppTest : public AppFixture {};

const QByteArray kAllFour =
    "<key>statusOrder</key><array><string>Time</string><string>CLOCK</string>"
    "<string>bogus</string><string>calendar</string><string>date</string></array>"
    "<key>time</key><dict><key>showText</key><true/><key>showIcon</key><true/>"
    "<key>textRight</key><true/><key>iconRight</key><true/></dict>"
    "<key>date</key><dict><key>showText</key><true/><key>showIcon</key><true/>"
    "<key>textRight</key><false/><key>iconRight</key><false/></dict>";

}  // namespace

TEST_F(AppTest, WithoutSettingsOnlyTheCalendarIconShows) {
    App& a = open();
    EXPECT_TRUE(a.getStatusTime() && a.getStatusDate() && a.getStatusClock() &&
                a.getStatusCalendar());
    EXPECT_EQ(items(), QStringList{"calendar"});
    ASSERT_TRUE(a.clockTimer());
    EXPECT_EQ(a.getClockIcons().size(), 6u);
    EXPECT_EQ(a.getCalendarIcons().size(), 4u);
}

TEST_F(AppTest, DamagedOrHostileSettingsStartWithTheDefaults) {
    for (const QByteArray& bytes : {QByteArray("not a property list at all"),
                                    QByteArray("bplist00\xff\xff\xff"), QByteArray(200000, '<')}) {
        QFile f(settingsFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        open();
        EXPECT_EQ(items(), QStringList{"calendar"});
        app.reset();
        StatusBar::reset();
    }
}

TEST_F(AppTest, TheStoredOrderComesBackWithNamesMatchedWithoutCase) {
    writeSettings(kAllFour);
    open();
    // Right group from its rightmost slot leftwards, then the left group likewise.
    EXPECT_EQ(items(), (QStringList{"time", "clock", "calendar", "date"}));
}

TEST_F(AppTest, StoredElementsComeFirstThenTheMissingOnes) {
    // Date and clock are named, so they are made first; with every item on one side the
    // bar shows the making order.
    writeSettings(
        "<key>statusOrder</key><array><string>date</string><string>clock</string></array>"
        "<key>time</key><dict><key>showText</key><true/><key>showIcon</key><true/>"
        "<key>textRight</key><true/><key>iconRight</key><true/></dict>"
        "<key>date</key><dict><key>showText</key><true/><key>showIcon</key><true/>"
        "<key>textRight</key><true/><key>iconRight</key><true/></dict>");
    open();
    EXPECT_EQ(items(), (QStringList{"date", "clock", "time", "calendar"}));
}

TEST_F(AppTest, ResetClockWaitsForTheTickAndThenMakesItComeAtOnce) {
    App bare;
    bare.resetClock();  // no tick yet: nothing happens
    EXPECT_EQ(bare.clockTimer(), nullptr);
    App& a = open();
    a.clockTimer()->update();
    EXPECT_GT(a.clockTimer()->Period(), 0);
    a.resetClock();
    EXPECT_EQ(a.clockTimer()->Period(), 0);
}

TEST_F(AppTest, MovingAnElementStoresTheOrderAndOnlyItsOwnSide) {
    writeSettings(
        "<key>time</key><dict><key>showIcon</key><true/><key>iconRight</key><true/>"
        "<key>textRight</key><true/></dict>"
        "<key>date</key><dict><key>showText</key><true/><key>showIcon</key><false/>"
        "<key>textRight</key><false/><key>iconRight</key><true/></dict>");
    App& a = open();
    ASSERT_EQ(items(), (QStringList{"clock", "date"}));
    a.saveStatusOrder(a.getStatusDate());
    const VorlixPrefs stored = a.getPrefs();
    EXPECT_EQ(stored.statusOrder(), (QStringList{"clock", "date"}));
    EXPECT_FALSE(stored.date().textRight());
    EXPECT_TRUE(stored.date().iconRight());  // the calendar's side stays as stored
    EXPECT_EQ(stored.version(), QStringLiteral(VORLIX_VERSION));
}

TEST_F(AppTest, DraggingOutStoresOnlyTheSwitchOfThatElement) {
    writeSettings(kAllFour);
    App& a = open();
    a.saveTimeStatusHidden(false, true);
    EXPECT_FALSE(a.getPrefs().time().showText());
    EXPECT_TRUE(a.getPrefs().time().showIcon());
    a.saveDateStatusHidden(true, false);
    EXPECT_FALSE(a.getPrefs().date().showIcon());
    EXPECT_TRUE(a.getPrefs().date().showText());
}

TEST_F(AppTest, RestoringTheOrderLeavesSwitchedOffElementsAlone) {
    writeSettings(kAllFour);
    App& a = open();
    // The stored settings switch the time text off while it is still in the bar.
    VorlixPrefs root = a.getPrefs();
    TimePrefs t = root.time();
    t.setShowText(false);
    root.setTime(t);
    root.setStatusOrder({"date", "time", "clock"});
    a.savePrefs(root);
    a.restoreStatusOrder();
    // Date and clock were re-shown in the stored order and the unlisted calendar after them, as
    // start-up places it; time kept its slot.
    EXPECT_EQ(items(), (QStringList{"time", "clock", "date", "calendar"}));
    EXPECT_TRUE(a.getStatusTime()->getProxy());
}

TEST_F(AppTest, FormatterReadsTheCachedWeekSettings) {
    writeSettings(
        "<key>calendar</key><dict><key>weekBeginsOnMonday</key><true/>"
        "<key>calendarWeekRule</key><string>firstFullWeek</string>"
        "<key>calendarWeekStartMonth</key><integer>9</integer></dict>");
    open();
    const FormatterHooks& hooks = FormatterHooks::instance();
    ASSERT_TRUE(hooks.weekBeginsOnMonday && hooks.calendarWeekRule && hooks.calendarWeekStartMonth);
    EXPECT_TRUE(hooks.weekBeginsOnMonday());
    EXPECT_EQ(hooks.calendarWeekRule(), 0);
    EXPECT_EQ(hooks.calendarWeekStartMonth(), 9);
    app.reset();
    EXPECT_FALSE(FormatterHooks::instance().calendarWeekRule);
}

TEST_F(AppTest, MenuCommandsOpenTheirPagesAndOneAboutWindow) {
    App& a = open();
    auto* bar = new AppMenuBar;
    a.installMenuBar(bar);
    for (const char* item :
         {"openHomePage", "openOnlineHelp", "openDonationPage", "openFeatureRequest"})
        bar->choose(QLatin1String(item));
    ASSERT_EQ(desktop->urls.size(), 4u);
    const QString site = App::siteAddress();
    EXPECT_EQ(desktop->urls[0].toString(), site);
    EXPECT_EQ(desktop->urls[1].toString(), site + "/vorlix/details#faq");
    EXPECT_EQ(desktop->urls[2].toString(), site + "/vorlix#donations");
    EXPECT_EQ(
        desktop->urls[3].toEncoded(),
        (site + "/support?product=Vorlix&version=" VORLIX_VERSION "&severity=Feature%20Request")
            .toLatin1());
    const QString exeName = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName("Vorlix.debug");  // the ending is not shown
    bar->choose("showAbout");
    QCoreApplication::setApplicationName(exeName);
    AboutWindow* first = a.aboutWindow();
    ASSERT_TRUE(first);
    bar->choose("showAbout");
    EXPECT_EQ(a.aboutWindow(), first);
    EXPECT_EQ(first->txtLabel(0)->text(), "Vorlix");
    EXPECT_EQ(first->txtLabel(1)->text(), "Version " VORLIX_VERSION);
    first->close();  // closing destroys it; the next command makes a new one
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(a.aboutWindow(), nullptr);
    delete bar;
}

// The About picture has as many pixels as the screen shows in its 64-point canvas, taken from
// the icon family's larger sizes rather than the 64-pixel one enlarged.
TEST(AboutPicture, IsMadeForTheScaleOfTheScreen) {
    const QString exeName = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName("Vorlix");  // the icon file goes by the program's name
    for (double scale : {1.0, 2.0, 3.0}) {
        const QImage icon = AboutWindow::loadIcon(scale);
        ASSERT_FALSE(icon.isNull()) << scale;
        EXPECT_EQ(icon.size(), QSize(64, 64) * scale) << scale;
        EXPECT_EQ(icon.devicePixelRatio(), scale);
    }
    QCoreApplication::setApplicationName(exeName);
}

TEST(AppSupport, BugReportAddresses) {
    const QString base =
        App::siteAddress() + "/support?product=Vorlix&version=1.0&platform=x86_64&system=";
    struct Case {
        const char* system;
        QString tail;
    } cases[] = {
        // Old system versions are outside input like any other: carried whole, encoded, with
        // nothing added or cut.
        {"Mac OS X 10.4.11 (8S165)", "Mac%20OS%20X%2010.4.11%20%288S165%29"},
        {"Debian GNU/Linux 12 (bookworm)", "Debian%20GNU%2FLinux%2012%20%28bookworm%29"},
        {"Evil&severity=x#y", "Evil%26severity%3Dx%23y"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(App::supportAddress(true, "1.0", "x86_64", QLatin1String(c.system)),
                  base + c.tail)
            << c.system;
}

TEST_F(AppTest, BugReportNamesTheRealProcessorAndSystem) {
    App& a = open();
    // Whatever the size of the program file (a stripped package is small), the processor is
    // the one the program is built for.
    EXPECT_EQ(a.getPlatform(), QSysInfo::buildCpuArchitecture());
    a.reportBug(true);
    ASSERT_EQ(desktop->urls.size(), 1u);
    const QUrlQuery query(desktop->urls[0]);
    EXPECT_EQ(query.queryItemValue("platform"), QSysInfo::buildCpuArchitecture());
    const QString system = query.queryItemValue("system", QUrl::FullyDecoded);
    for (const QString& part : {QSysInfo::prettyProductName(), QSysInfo::kernelType(),
                                QSysInfo::kernelVersion(), QSysInfo::currentCpuArchitecture()})
        EXPECT_TRUE(system.contains(part)) << qPrintable(part) << " in " << qPrintable(system);
}

TEST_F(AppTest, DateAndTimeSettingsRunTheFirstProgramFound) {
    // No desktop named: the list's own order.
    const QByteArray saved = qgetenv("XDG_CURRENT_DESKTOP");
    qunsetenv("XDG_CURRENT_DESKTOP");
    App a;
    desktop->programsPresent = false;
    a.datetime();
    EXPECT_GT(desktop->runs.size(), 1u);  // every known program was looked for
    desktop->runs.clear();
    desktop->programsPresent = true;
    a.datetime({42, "text"});
    ASSERT_EQ(desktop->runs.size(), 1u);
    EXPECT_EQ(desktop->runs[0].program, "gnome-control-center");
    EXPECT_FALSE(desktop->runs[0].wait);
    qputenv("XDG_CURRENT_DESKTOP", saved);
}

namespace {
struct FakePopup {
    QStringList rows;
    QVariantList tags;
    int index = -1;
    int rowCount() const { return rows.size(); }
    QString rowText(int i) const { return rows[i]; }
    QVariant rowTag(int i) const { return tags.value(i); }
    void setListIndex(int i) { index = i; }
};
}  // namespace

TEST(AppPopups, SelectByTextOrTagLeavesTheSelectionWithoutAMatch) {
    FakePopup p{{"Geneva", "System", "System"}, {5, 6, 7}};
    App::setPopupByText(p, "system");
    EXPECT_EQ(p.index, 1);
    App::setPopupByText(p, "Helvetica");
    EXPECT_EQ(p.index, 1);
    App::setPopupByTag(p, 7);
    EXPECT_EQ(p.index, 2);
    App::setPopupByTag(p, 9);
    EXPECT_EQ(p.index, 2);
}

namespace {
// What each item of the strip showed when the strip was painted for the first time.
class FirstPaintLog : public QObject {
  public:
    explicit FirstPaintLog(platform::Strip& strip) : strip(strip) {
        strip.widget()->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && !painted) {
            painted = true;
            for (const platform::StatusBarItem* item : strip.items())
                if (item->Length() > 0) shown.emplace(item, item->image());
        }
        return false;
    }
    platform::Strip& strip;
    bool painted = false;
    std::map<const platform::StatusBarItem*, QImage> shown;
};

bool hasInk(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 128) return true;
    return false;
}
}  // namespace

// The strip's first paint already shows the time text, the date text and both icons, each as
// its element draws it now: nothing waits for the first whole second.
TEST_F(AppTest, TheFirstPaintHoldsEveryItemsImage) {
    auto real = std::make_shared<platform::Strip>();
    platform::StripBackend::install(real);
    FirstPaintLog log(*real);
    writeSettings(kAllFour);
    open();
    ASSERT_FALSE(log.painted);
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.painted; }, 5000));
    const auto items = StatusBar::getItems();
    ASSERT_EQ(items.size(), 4u);
    for (const auto& item : items) {
        const auto slot = item->getProxy();
        ASSERT_TRUE(slot);
        const auto it = log.shown.find(slot.get());
        ASSERT_NE(it, log.shown.end());
        EXPECT_TRUE(hasInk(it->second));
        EXPECT_EQ(it->second, item->getCachedImage());
    }
    EXPECT_GT(app->getStatusTime()->getWidth(), 20);
    app.reset();
    StatusBar::reset();
}
