#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "XServer.h"
#include "platform/StripLayout.h"
#include "platform/X11.h"

// The real program on an X server of its own with a window manager, as a user with a scaled
// screen, two monitors or another top panel has it. The window manager, the panel and the
// pointer are driven by the ordinary tools; a test skips when one of them is not installed.

using namespace platform;

namespace screens_e2e {

using e2e::waitUntil;

bool installed(const char* tool) {
    return !QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty();
}

// Every process a test starts, stopped by its own id when the test ends.
class Processes {
  public:
    ~Processes() {
        for (auto it = procs_.rbegin(); it != procs_.rend(); ++it) e2e::stopProcess(**it);
    }
    // A process not started yet, stopped with the others.
    QProcess& add() {
        procs_.push_back(std::make_unique<QProcess>());
        return *procs_.back();
    }
    QProcess& start(const QString& program, const QStringList& args,
                    const QProcessEnvironment& env) {
        QProcess& p = add();
        p.setProcessEnvironment(env);
        p.start(program, args);
        p.waitForStarted(5000);
        return p;
    }

  private:
    std::vector<std::unique_ptr<QProcess>> procs_;
};

// A torn-off window is named by the month it shows, the current one when it was torn off.
std::string tornOffTitle() {
    const QDate today = QDate::currentDate();
    return (QLocale(QLocale::English).standaloneMonthName(today.month()) + QLatin1Char(' ') +
            QString::number(today.year()))
        .toStdString();
}

// A rectangle in root-window pixels with what the window says of itself.
struct Found {
    xcb_window_t window = XCB_NONE;
    QRect rect;
};

class ScreensOnX : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "openbox", "xdotool"})
            if (!installed(tool)) GTEST_SKIP() << tool << " is not installed";
        binary_ = QString::fromLocal8Bit(qgetenv("VORLIX_BINARY"));
        if (binary_.isEmpty())
            binary_ =
                QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("vorlix"));
        if (!QFile::exists(binary_)) GTEST_SKIP() << "the program is not built (VORLIX_BINARY)";
        ASSERT_TRUE(dir_.isValid());
    }
    void TearDown() override {
        if (c_) xcb_disconnect(c_);
    }

    // An X server of the given size that names its display once it takes connections, then a
    // window manager on it unless the test stands in for one itself.
    void startX(int width, int height, bool windowManager = true) {
        const int n = e2e::startXvfb(procs_.add(), width, height);
        ASSERT_GE(n, 0) << "could not start Xvfb";
        display_ = QStringLiteral(":%1").arg(n);
        c_ = xcb_connect(display_.toLatin1().constData(), nullptr);
        ASSERT_TRUE(c_ && !xcb_connection_has_error(c_));
        env_ = e2e::displayEnvironment(display_, dir_.path());
        if (!windowManager) return;
        procs_.start(QStringLiteral("openbox"), {}, env_);
        ASSERT_TRUE(waitUntil(
            [&] { return !X11::property32(c_, root(), "_NET_SUPPORTING_WM_CHECK").empty(); },
            15000))
            << "the window manager did not come up";
        ASSERT_TRUE(e2e::waitForWindowManager(c_, 15000)) << "the window manager manages nothing";
    }

    xcb_window_t root() { return X11::rootWindow(c_); }

    // Runs a tool on the test's display and waits for it.
    bool run(const QString& program, const QStringList& args) {
        QProcess p;
        p.setProcessEnvironment(env_);
        p.start(program, args);
        return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit &&
               p.exitCode() == 0;
    }

    QProcess& startVorlix(const QString& scale = QString()) {
        QProcessEnvironment env = env_;
        if (!scale.isEmpty()) env.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
        return procs_.start(binary_, {}, env);
    }

    // A viewable top-level client (or child of the root) whose name is given, in root pixels.
    std::optional<Found> findWindow(const char* name) {
        std::vector<xcb_window_t> windows;
        for (uint32_t w : X11::property32(c_, root(), "_NET_CLIENT_LIST", 1024))
            windows.push_back(w);
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(c_, xcb_query_tree(c_, root()), nullptr), &std::free);
        if (tree) {
            const xcb_window_t* kids = xcb_query_tree_children(tree.get());
            windows.insert(windows.end(), kids, kids + xcb_query_tree_children_length(tree.get()));
        }
        for (xcb_window_t w : windows) {
            if (windowName(w) != name) continue;
            std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attrs(
                xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, w), nullptr),
                &std::free);
            if (!attrs || attrs->map_state != XCB_MAP_STATE_VIEWABLE) continue;
            std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> g(
                xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w), nullptr), &std::free);
            std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> at(
                xcb_translate_coordinates_reply(c_, xcb_translate_coordinates(c_, w, root(), 0, 0),
                                                nullptr),
                &std::free);
            if (!g || !at) continue;
            return Found{w, QRect(at->dst_x, at->dst_y, g->width, g->height)};
        }
        return std::nullopt;
    }

    std::string windowName(xcb_window_t w) {
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> r(
            xcb_get_property_reply(
                c_, xcb_get_property(c_, 0, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 0, 64), nullptr),
            &std::free);
        if (!r) return {};
        return std::string(static_cast<const char*>(xcb_get_property_value(r.get())),
                           size_t(xcb_get_property_value_length(r.get())));
    }

    Found waitForWindow(const char* name, QProcess& owner) {
        std::optional<Found> f;
        waitUntil(
            [&] {
                f = findWindow(name);
                return f.has_value() || owner.state() == QProcess::NotRunning;
            },
            15000);
        return f.value_or(Found{});
    }

    // How much of a window's width is on the screen: the server shows no image of the rest.
    int shownWidth(const Found& f) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        return std::max(0, std::min(f.rect.width(), int(screen->width_in_pixels) - f.rect.left()));
    }

    // Columns of the strip right of its middle that differ from the bar's ground, as the
    // left and right ends of the drawn items on screen; gaps of a few pixels do not split an
    // item.
    std::vector<std::pair<int, int>> drawnItems(const Found& strip) {
        const int w = shownWidth(strip), h = strip.rect.height();
        std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> img(
            xcb_get_image_reply(c_,
                                xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, strip.window, 0, 0,
                                              uint16_t(w), uint16_t(h), ~0u),
                                nullptr),
            &std::free);
        std::vector<std::pair<int, int>> runs;
        if (!img || xcb_get_image_data_length(img.get()) != w * h * 4) return runs;
        const auto* px = reinterpret_cast<const uint32_t*>(xcb_get_image_data(img.get()));
        auto differs = [](uint32_t a, uint32_t b) {
            for (int shift : {0, 8, 16})
                if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > 8) return true;
            return false;
        };
        const int mid = w / 2;
        for (int x = mid + 1; x < w; ++x) {
            bool drawn = false;
            for (int y = 0; y < h - 2 && !drawn; ++y)
                drawn = differs(px[y * w + x], px[y * w + mid]);
            if (!drawn) continue;
            if (!runs.empty() && x - runs.back().second <= 10)
                runs.back().second = x;
            else
                runs.push_back({x, x});
        }
        return runs;
    }

    // Clicks the rightmost item of the strip and returns the calendar that drops down.
    Found clickRightmostItem(const Found& strip, QProcess& vorlix) {
        std::vector<std::pair<int, int>> items;
        waitUntil(
            [&] {
                items = drawnItems(strip);
                return !items.empty();
            },
            15000);
        if (items.empty()) {
            ADD_FAILURE() << "nothing is drawn in the strip";
            return {};
        }
        clicked_ = items.back();

        const int x = strip.rect.left() + (clicked_.first + clicked_.second) / 2;
        const int y = strip.rect.top() + strip.rect.height() / 2;
        EXPECT_TRUE(run(QStringLiteral("xdotool"),
                        {QStringLiteral("mousemove"), QString::number(x), QString::number(y),
                         QStringLiteral("click"), QStringLiteral("1")}));
        return waitForWindow("Vorlix", vorlix);
    }

    // A tint2 panel with a clock, placed and sized by the given lines of its configuration.
    QProcess& startTint2(const QByteArray& placement) {
        const QString rc = QDir(dir_.path()).filePath(QStringLiteral("tint2rc"));
        QFile f(rc);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            f.write("panel_items = C\n" + placement +
                    "panel_layer = top\n"
                    "panel_dock = 0\n"
                    "strut_policy = follow_size\n"
                    "autohide = 0\n"
                    "wm_menu = 0\n"
                    "panel_background_id = 1\n"
                    "background_color = #2d3a4a 100\n"
                    "time1_format = %H:%M\n");
            f.close();
        }
        return procs_.start(QStringLiteral("tint2"), {QStringLiteral("-c"), rc}, env_);
    }

    // The viewable children of the root with their frames: what a user sees without a window
    // manager, menus and drop-downs included.
    std::vector<Found> shownTopLevels() {
        std::vector<Found> shown;
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(c_, xcb_query_tree(c_, root()), nullptr), &std::free);
        if (!tree) return shown;
        const xcb_window_t* kids = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attrs(
                xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, kids[i]),
                                                nullptr),
                &std::free);
            if (!attrs || attrs->map_state != XCB_MAP_STATE_VIEWABLE) continue;
            shown.push_back(Found{kids[i], X11::rootGeometry(c_, kids[i])});
        }
        return shown;
    }

    // Whether anything but the bar's ground is drawn in the strip's columns [x0, x1].
    bool drawnBetween(const Found& strip, int x0, int x1) {
        const int w = shownWidth(strip), h = strip.rect.height();
        std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> img(
            xcb_get_image_reply(c_,
                                xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, strip.window, 0, 0,
                                              uint16_t(w), uint16_t(h), ~0u),
                                nullptr),
            &std::free);
        if (!img || xcb_get_image_data_length(img.get()) != w * h * 4) return false;
        const auto* px = reinterpret_cast<const uint32_t*>(xcb_get_image_data(img.get()));
        const uint32_t ground = px[(h / 2) * w + w / 2];
        for (int y = 0; y < h - 2; ++y)
            for (int x = x0; x <= x1 && x < w; ++x)
                if (std::abs(int(px[y * w + x] & 0xff) - int(ground & 0xff)) > 40) return true;
        return false;
    }

    Processes procs_;
    QTemporaryDir dir_;
    QString binary_;
    QString display_;
    QProcessEnvironment env_;
    xcb_connection_t* c_ = nullptr;
    std::pair<int, int> clicked_;  // strip columns of the clicked item
};

TEST_F(ScreensOnX, AtScaleTwoTheStripReservesItsDeviceHeightAndAClickDropsTheCalendar) {
    startX(2560, 1600);
    if (HasFatalFailure()) return;
    QProcess& vorlix = startVorlix(QStringLiteral("2"));
    const Found strip = waitForWindow("Vorlix menu bar", vorlix);
    ASSERT_NE(strip.window, xcb_window_t(XCB_NONE)) << vorlix.readAllStandardError().constData();
    const int deviceHeight = 2 * StripLayout::kHeight;
    EXPECT_EQ(strip.rect, QRect(0, 0, 2560, deviceHeight));
    const auto strut = X11::property32(c_, strip.window, "_NET_WM_STRUT_PARTIAL");
    ASSERT_EQ(strut.size(), 12u);
    EXPECT_EQ(strut[2], uint32_t(deviceHeight));
    EXPECT_EQ(strut[9], 2559u);

    // The pointer comes in device pixels; the click must still find the item.
    const Found calendar = clickRightmostItem(strip, vorlix);
    ASSERT_NE(calendar.window, xcb_window_t(XCB_NONE)) << "no calendar dropped down";
    EXPECT_EQ(calendar.rect.top(), deviceHeight);
    // Under the item: left-aligned with it, or right-aligned when it would pass the edge.
    EXPECT_LE(calendar.rect.left(), clicked_.first);
    EXPECT_GE(calendar.rect.right(), clicked_.second);
    EXPECT_LE(calendar.rect.right(), 2559);

    // Ended by the desktop at this scale and with the calendar shown, it ends cleanly.
    ASSERT_EQ(vorlix.state(), QProcess::Running);
    vorlix.terminate();
    ASSERT_TRUE(vorlix.waitForFinished(5000));
    EXPECT_EQ(vorlix.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(vorlix.exitCode(), 0) << vorlix.readAllStandardError().constData();
}

TEST_F(ScreensOnX, BelowAnotherTopPanelBothStayVisible) {
    if (!installed("tint2")) GTEST_SKIP() << "tint2 is not installed";
    startX(1280, 800);
    if (HasFatalFailure()) return;
    QProcess& panel = startTint2(
        "panel_size = 100% 30\n"
        "panel_position = top center horizontal\n");
    const Found tint2 = waitForWindow("tint2", panel);
    ASSERT_NE(tint2.window, xcb_window_t(XCB_NONE)) << "the panel did not come up";
    ASSERT_TRUE(waitUntil(
        [&] {
            const auto s = X11::property32(c_, tint2.window, "_NET_WM_STRUT_PARTIAL");
            return s.size() == 12 && s[2] == 30;
        },
        15000))
        << "the panel reserves no top strut";

    QProcess& vorlix = startVorlix();
    const Found strip = waitForWindow("Vorlix menu bar", vorlix);
    ASSERT_NE(strip.window, xcb_window_t(XCB_NONE)) << vorlix.readAllStandardError().constData();
    EXPECT_EQ(strip.rect, QRect(0, 30, 1280, StripLayout::kHeight));
    const auto strut = X11::property32(c_, strip.window, "_NET_WM_STRUT_PARTIAL");
    ASSERT_EQ(strut.size(), 12u);
    EXPECT_EQ(strut[2], uint32_t(30 + StripLayout::kHeight));
    // The panel is where it was and still shown.
    const auto stillThere = findWindow("tint2");
    ASSERT_TRUE(stillThere.has_value());
    EXPECT_EQ(stillThere->rect, tint2.rect);
    // The work area starts under both.
    EXPECT_TRUE(waitUntil(
        [&] {
            const auto area = X11::property32(c_, root(), "_NET_WORKAREA");
            return area.size() >= 4 && area[1] == uint32_t(30 + StripLayout::kHeight);
        },
        15000));

    const Found calendar = clickRightmostItem(strip, vorlix);
    ASSERT_NE(calendar.window, xcb_window_t(XCB_NONE)) << "no calendar dropped down";
    EXPECT_EQ(calendar.rect.top(), 30 + StripLayout::kHeight);

    // The panel goes: the strip moves up to the top edge and reserves only its own band.
    panel.terminate();
    ASSERT_TRUE(panel.waitForFinished(5000));
    EXPECT_TRUE(waitUntil(
        [&] {
            const auto f = findWindow("Vorlix menu bar");
            return f && f->rect.top() == 0;
        },
        15000))
        << "the strip did not move up";
    EXPECT_TRUE(waitUntil(
        [&] {
            const auto s = X11::property32(c_, strip.window, "_NET_WM_STRUT_PARTIAL");
            return s.size() == 12 && s[2] == uint32_t(StripLayout::kHeight);
        },
        15000));
}

TEST_F(ScreensOnX, BesideAVerticalPanelOnTheLeftTheStripStandsRightOfIt) {
    if (!installed("tint2")) GTEST_SKIP() << "tint2 is not installed";
    startX(1280, 800);
    if (HasFatalFailure()) return;
    QProcess& panel = startTint2(
        "panel_size = 100% 40\n"
        "panel_position = center left vertical\n");
    const Found tint2 = waitForWindow("tint2", panel);
    ASSERT_NE(tint2.window, xcb_window_t(XCB_NONE)) << "the panel did not come up";
    ASSERT_TRUE(waitUntil(
        [&] {
            const auto s = X11::property32(c_, tint2.window, "_NET_WM_STRUT_PARTIAL");
            return s.size() == 12 && s[0] == 40;
        },
        15000))
        << "the panel reserves no left strut";
    ASSERT_EQ(tint2.rect, QRect(0, 0, 40, 800));

    QProcess& vorlix = startVorlix();
    const Found strip = waitForWindow("Vorlix menu bar", vorlix);
    ASSERT_NE(strip.window, xcb_window_t(XCB_NONE)) << vorlix.readAllStandardError().constData();
    // Right of the panel, to the screen's right edge, reserving only its own columns.
    EXPECT_EQ(strip.rect, QRect(40, 0, 1240, StripLayout::kHeight));
    const auto strut = X11::property32(c_, strip.window, "_NET_WM_STRUT_PARTIAL");
    ASSERT_EQ(strut.size(), 12u);
    EXPECT_EQ(strut[2], uint32_t(StripLayout::kHeight));
    EXPECT_EQ(strut[8], 40u);
    EXPECT_EQ(strut[9], 1279u);
    const auto stillThere = findWindow("tint2");
    ASSERT_TRUE(stillThere.has_value());
    EXPECT_EQ(stillThere->rect, tint2.rect);

    // The items stand at the strip's right end, on screen, and drop the calendar under them.
    const Found calendar = clickRightmostItem(strip, vorlix);
    ASSERT_NE(calendar.window, xcb_window_t(XCB_NONE)) << "no calendar dropped down";
    EXPECT_LT(strip.rect.left() + clicked_.second, 1280);
    EXPECT_EQ(calendar.rect.top(), StripLayout::kHeight);
    EXPECT_LE(calendar.rect.left(), strip.rect.left() + clicked_.first);
    EXPECT_GE(calendar.rect.right(), strip.rect.left() + clicked_.second);
    EXPECT_LE(calendar.rect.right(), 1279);

    // The panel goes: the strip takes the whole width again.
    panel.terminate();
    ASSERT_TRUE(panel.waitForFinished(5000));
    EXPECT_TRUE(waitUntil(
        [&] {
            const auto f = findWindow("Vorlix menu bar");
            return f && f->rect == QRect(0, 0, 1280, StripLayout::kHeight);
        },
        15000))
        << "the strip did not widen to the left edge";
}

// Without a window manager that honours the strip's place: the test moves the strip itself,
// then does what some window managers do, putting it into a frame of its own elsewhere and
// moving that frame without telling the window inside. Menus and the calendar must open under
// their items wherever the strip really stands.
TEST_F(ScreensOnX, MenusAndTheCalendarOpenUnderTheStripWhereverItReallyStands) {
    startX(1280, 800, false);
    if (HasFatalFailure()) return;
    QProcess& vorlix = startVorlix();
    Found strip = waitForWindow("Vorlix menu bar", vorlix);
    ASSERT_NE(strip.window, xcb_window_t(XCB_NONE)) << vorlix.readAllStandardError().constData();
    ASSERT_EQ(strip.rect, QRect(0, 0, 1280, StripLayout::kHeight));
    ASSERT_TRUE(waitUntil([&] { return drawnBetween(strip, 8, 30); }, 15000))
        << "the menus are not drawn";

    auto xdotool = [&](QStringList args) { return run(QStringLiteral("xdotool"), args); };
    auto click = [&](QPoint at) {
        EXPECT_TRUE(
            xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                     QStringLiteral("click"), QStringLiteral("1")}));
    };
    auto stripAt = [&](QPoint at) {
        return waitUntil([&] { return X11::rootGeometry(c_, strip.window).topLeft() == at; }, 5000);
    };
    // Opens the File menu and the calendar from the strip where it stands now, and closes them.
    auto popupsOpenUnderTheStrip = [&](const char* where) {
        SCOPED_TRACE(where);
        strip.rect = X11::rootGeometry(c_, strip.window);
        const QPoint corner = strip.rect.topLeft();
        // The program has heard of the move before the click.
        ASSERT_TRUE(e2e::pingAnswered(display_, strip.window)) << "the program does not answer";

        std::vector<xcb_window_t> before;
        for (const Found& f : shownTopLevels()) before.push_back(f.window);
        click(corner + QPoint(20, StripLayout::kHeight / 2));
        Found menu;
        const bool opened = waitUntil(
            [&] {
                for (const Found& f : shownTopLevels())
                    if (std::find(before.begin(), before.end(), f.window) == before.end() &&
                        windowName(f.window) != "Vorlix") {
                        menu = f;
                        return true;
                    }
                return false;
            },
            5000);
        EXPECT_TRUE(opened) << "the File menu did not open";
        if (opened) {
            EXPECT_NEAR(menu.rect.top(), corner.y() + StripLayout::kHeight, 3)
                << "the File menu opened at " << menu.rect.x() << "," << menu.rect.y();
            EXPECT_GE(menu.rect.left(), corner.x());
            EXPECT_LE(menu.rect.left(), corner.x() + 20);
            xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
            EXPECT_TRUE(waitUntil(
                [&] {
                    const auto shown = shownTopLevels();
                    return std::none_of(shown.begin(), shown.end(),
                                        [&](const Found& f) { return f.window == menu.window; });
                },
                5000))
                << "the File menu did not close";
        }

        std::vector<std::pair<int, int>> items;
        waitUntil(
            [&] {
                items = drawnItems(strip);
                return !items.empty();
            },
            5000);
        ASSERT_FALSE(items.empty()) << "nothing is drawn in the strip";
        const QPoint item(corner.x() + (items.back().first + items.back().second) / 2,
                          corner.y() + StripLayout::kHeight / 2);
        click(item);
        QRect dropped;
        const bool under = waitUntil(
            [&] {
                const auto f = findWindow("Vorlix");
                dropped = f ? f->rect : QRect();
                return f && f->rect.top() == corner.y() + StripLayout::kHeight &&
                       f->rect.left() <= corner.x() + items.back().first &&
                       f->rect.right() >= corner.x() + items.back().second;
            },
            5000);
        EXPECT_TRUE(under) << "the calendar opened at " << dropped.x() << "," << dropped.y()
                           << ", not under the item at " << item.x() << "," << item.y();
        // A click on the item closes the selection again.
        click(item);
        EXPECT_TRUE(waitUntil(
            [&] {
                const auto f = findWindow("Vorlix");
                return !f || !f->rect.intersects(QRect(0, 0, 1280, 800));
            },
            5000))
            << "the calendar stayed open";
    };

    // Moved after it was mapped, as a window manager may move a dock.
    const uint32_t moved[] = {0, 400};
    xcb_configure_window(c_, strip.window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, moved);
    xcb_flush(c_);
    ASSERT_TRUE(stripAt(QPoint(0, 400)));
    popupsOpenUnderTheStrip("moved down");

    // Put into a frame that does not start at the screen's corner, as a reparenting window
    // manager does; the strip comes back to the root when this connection ends.
    const xcb_window_t frame = xcb_generate_id(c_);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, frame, root(), 24, 300, 1280, StripLayout::kHeight,
                      0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_map_window(c_, frame);
    xcb_change_save_set(c_, XCB_SET_MODE_INSERT, strip.window);
    xcb_reparent_window(c_, strip.window, frame, 0, 0);
    xcb_flush(c_);
    ASSERT_TRUE(stripAt(QPoint(24, 300)));
    popupsOpenUnderTheStrip("in a frame");

    // The frame moves; the window inside hears nothing of it.
    const uint32_t frameMoved[] = {12, 560};
    xcb_configure_window(c_, frame, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, frameMoved);
    xcb_flush(c_);
    ASSERT_TRUE(stripAt(QPoint(12, 560)));
    popupsOpenUnderTheStrip("with its frame moved");

    ASSERT_EQ(vorlix.state(), QProcess::Running);
    vorlix.terminate();
    ASSERT_TRUE(vorlix.waitForFinished(5000));
    EXPECT_EQ(vorlix.exitCode(), 0) << vorlix.readAllStandardError().constData();
}

TEST_F(ScreensOnX, TheStripFollowsThePrimaryMonitorAndTornOffWindowsStayOnSome) {
    if (!installed("xrandr")) GTEST_SKIP() << "xrandr is not installed";
    startX(2560, 800);
    if (HasFatalFailure()) return;
    auto xrandr = [&](QStringList args) { return run(QStringLiteral("xrandr"), args); };
    // Two monitors side by side, the primary one on the right; that one has the server's
    // output, so the left one can go.
    const bool made = xrandr({QStringLiteral("--setmonitor"), QStringLiteral("L"),
                              QStringLiteral("1280/340x800/270+0+0"), QStringLiteral("none")}) &&
                      xrandr({QStringLiteral("--setmonitor"), QStringLiteral("*R"),
                              QStringLiteral("1280/340x800/270+1280+0"), QStringLiteral("screen")});
    auto stripAt = [&](const QRect& where) {
        return waitUntil(
            [&] {
                const auto f = findWindow("Vorlix menu bar");
                return f && f->rect == where;
            },
            15000);
    };
    auto xdotool = [&](QStringList args) { return run(QStringLiteral("xdotool"), args); };
    if (!made) GTEST_SKIP() << "this X server makes no monitors";

    QProcess& vorlix = startVorlix();
    const Found strip = waitForWindow("Vorlix menu bar", vorlix);
    ASSERT_NE(strip.window, xcb_window_t(XCB_NONE)) << vorlix.readAllStandardError().constData();
    EXPECT_EQ(strip.rect, QRect(1280, 0, 1280, StripLayout::kHeight));
    auto strut = X11::property32(c_, strip.window, "_NET_WM_STRUT_PARTIAL");
    ASSERT_EQ(strut.size(), 12u);
    EXPECT_EQ(strut[8], 1280u);
    EXPECT_EQ(strut[9], 2559u);

    // The drop-down opens on the strip's monitor, under the strip.
    const Found calendar = clickRightmostItem(strip, vorlix);
    ASSERT_NE(calendar.window, xcb_window_t(XCB_NONE)) << "no calendar dropped down";
    EXPECT_GE(calendar.rect.left(), 1280) << "the calendar is not on the strip's monitor";
    EXPECT_EQ(calendar.rect.top(), StripLayout::kHeight);

    // Torn off by its body and left on the other monitor.
    const QPoint body = calendar.rect.topLeft() + QPoint(100, 190);
    xdotool({QStringLiteral("mousemove"), QString::number(body.x()), QString::number(body.y()),
             QStringLiteral("mousedown"), QStringLiteral("1")});
    // Each step is taken once the window has followed the one before.
    for (int x : {body.x() - 50, body.x() - 400, 900, 500, 400}) {
        xdotool({QStringLiteral("mousemove"), QString::number(x), QStringLiteral("300")});
        const QPoint step(x - body.x(), 300 - body.y());
        EXPECT_TRUE(waitUntil(
            [&] {
                return X11::rootGeometry(c_, calendar.window).topLeft() ==
                       calendar.rect.topLeft() + step;
            },
            5000))
            << "the calendar did not follow the pointer";
    }
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    const std::string torn = tornOffTitle();
    QRect tornOff;
    ASSERT_TRUE(waitUntil(
        [&] {
            const auto f = findWindow(torn.c_str());
            tornOff = f ? f->rect : QRect();
            return f && f->rect.right() < 1280;
        },
        15000))
        << "the calendar was not torn off onto the left monitor";

    // The left monitor goes: the window left off every monitor comes onto the primary one.
    ASSERT_TRUE(xrandr({QStringLiteral("--delmonitor"), QStringLiteral("L")}));
    QRect back;
    EXPECT_TRUE(waitUntil(
        [&] {
            const auto f = findWindow(torn.c_str());
            back = f ? f->rect : QRect();
            return f && QRect(1280, 0, 1280, 800).contains(f->rect);
        },
        15000))
        << "the torn-off window stayed off every monitor";
    EXPECT_TRUE(stripAt(QRect(1280, 0, 1280, StripLayout::kHeight)));

    // A new monitor on the left becomes the primary one: the strip goes there and reserves it,
    // and the torn-off window stays where it is.
    ASSERT_TRUE(xrandr({QStringLiteral("--setmonitor"), QStringLiteral("*L"),
                        QStringLiteral("1280/340x800/270+0+0"), QStringLiteral("none")}));
    EXPECT_TRUE(stripAt(QRect(0, 0, 1280, StripLayout::kHeight)))
        << "the strip stayed on the old primary monitor";
    EXPECT_TRUE(waitUntil(
        [&] {
            strut = X11::property32(c_, strip.window, "_NET_WM_STRUT_PARTIAL");
            return strut.size() == 12 && strut[8] == 0 && strut[9] == 1279;
        },
        15000));
    // The drop-down, opened after that, drops only once the program has dealt with the change.
    const Found dropped =
        clickRightmostItem(Found{strip.window, QRect(0, 0, 1280, StripLayout::kHeight)}, vorlix);
    ASSERT_NE(dropped.window, xcb_window_t(XCB_NONE)) << "no calendar dropped down";
    const auto stayed = findWindow(torn.c_str());
    ASSERT_TRUE(stayed.has_value());
    EXPECT_EQ(stayed->rect, back);
}

}  // namespace screens_e2e
