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
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "XServer.h"
#include "platform/X11.h"

// The drop-down and the selection under the window managers users run, each on an X server of
// its own: what task lists and pagers are told of our windows, a click on the bare desktop, a
// window manager or tool that takes the drop-down away, and a compositor over the parked
// drop-down. The window managers, the compositor and the pointer are the ordinary programs; a
// test skips when one is not installed.

using namespace platform;

namespace wm_e2e {

using e2e::waitUntil;

bool installed(const char* tool) {
    return !QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty();
}

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// A viewable window and where it stands, in root pixels.
struct Found {
    xcb_window_t window = XCB_NONE;
    QRect rect;
};

struct Pixels {
    QRect rect;
    std::vector<uint32_t> px;  // 0xRRGGBB, row by row
    uint32_t at(int x, int y) const {
        return px[size_t((y - rect.top()) * rect.width() + (x - rect.left()))];
    }
};

bool near(uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > 8) return false;
    return true;
}

const char kSettings[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<plist version=\"1.0\"><dict>\n"
    "<key>time</key><dict><key>showText</key><true/><key>showIcon</key><true/>"
    "<key>format</key><string>24:MM</string><key>textRight</key><false/>"
    "<key>iconRight</key><false/></dict>\n"
    "<key>date</key><dict><key>showText</key><true/><key>showIcon</key><true/></dict>\n"
    "<key>miscellaneous</key><dict><key>updateCheckPeriod</key><string>never</string></dict>\n"
    "</dict></plist>\n";

class DesktopOnX : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool", GetParam()})
            if (!installed(tool)) GTEST_SKIP() << tool << " is not installed";
        binary_ = QString::fromLocal8Bit(qgetenv("VORLIX_BINARY"));
        if (binary_.isEmpty())
            binary_ =
                QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("vorlix"));
        if (!QFile::exists(binary_)) GTEST_SKIP() << "the program is not built (VORLIX_BINARY)";
        ASSERT_TRUE(dir_.isValid());
    }
    void TearDown() override {
        for (auto it = procs_.rbegin(); it != procs_.rend(); ++it) e2e::stopProcess(**it);
        if (c_) xcb_disconnect(c_);
    }

    QProcess& start(const QString& program, const QStringList& args) {
        procs_.push_back(std::make_unique<QProcess>());
        QProcess& p = *procs_.back();
        p.setProcessEnvironment(env_);
        p.start(program, args);
        p.waitForStarted(5000);
        return p;
    }

    // An X server, the window manager of the test, then the program with two groups of items.
    void startDesktop(bool compositor = false) {
        procs_.push_back(std::make_unique<QProcess>());
        const int n = e2e::startXvfb(*procs_.back(), 1280, 800);
        ASSERT_GE(n, 0) << "could not start Xvfb";
        const QString display = QStringLiteral(":%1").arg(n);
        c_ = xcb_connect(display.toLatin1().constData(), nullptr);
        ASSERT_TRUE(c_ && !xcb_connection_has_error(c_));
        // The window managers keep their settings under HOME: a fresh one, as a new user has.
        env_ = e2e::displayEnvironment(display, dir_.path());
        // No wallpaper: the style's background would only bring up a message window.
        QDir(dir_.path()).mkpath(QStringLiteral(".fluxbox"));
        writeFile(QStringLiteral(".fluxbox/overlay"), "background: none\n");
        writeFile(QStringLiteral("com.quelmont.vorlix.plist"), kSettings);

        start(QString::fromLatin1(GetParam()), {});
        ASSERT_TRUE(waitUntil(
            [&] { return !X11::property32(c_, root(), "_NET_SUPPORTING_WM_CHECK").empty(); },
            15000))
            << "the window manager did not come up";
        ASSERT_TRUE(e2e::waitForWindowManager(c_, 15000)) << "the window manager manages nothing";
        if (compositor) start(QStringLiteral("xcompmgr"), {QStringLiteral("-c")});

        QProcess& vorlix = start(binary_, {});
        strip_ = waitFor([&] { return findWindow("Vorlix menu bar"); }, 15000);
        ASSERT_NE(strip_.window, xcb_window_t(XCB_NONE))
            << vorlix.readAllStandardError().constData();
        // The right half of the strip holds the two groups, each a text and an icon, the gap
        // between them; the strip is drawn when two looks a moment apart agree.
        ASSERT_TRUE(waitUntil(
            [&] {
                const auto seen = drawnGroups();
                QThread::msleep(300);
                groups_ = drawnGroups();
                return groups_.size() == 2 && groups_ == seen &&
                       std::all_of(groups_.begin(), groups_.end(),
                                   [](const auto& g) { return g.second - g.first > 40; });
            },
            15000))
            << "the two groups of items did not show";
        const int y = strip_.rect.center().y();
        rightItem_ = QPoint((groups_.back().first + groups_.back().second) / 2, y);
        gap_ = QPoint((groups_.front().second + groups_.back().first) / 2, y);
    }

    void writeFile(const QString& name, const char* text) {
        QFile f(QDir(dir_.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    xcb_window_t root() { return X11::rootWindow(c_); }

    bool xdotool(const QStringList& args) {
        QProcess p;
        p.setProcessEnvironment(env_);
        p.start(QStringLiteral("xdotool"), args);
        return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit &&
               p.exitCode() == 0;
    }
    void moveTo(QPoint at) {
        xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
    }
    void clickAt(QPoint at) {
        xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                 QStringLiteral("click"), QStringLiteral("1")});
    }

    std::string windowName(xcb_window_t w) {
        Reply<xcb_get_property_reply_t> r(
            xcb_get_property_reply(
                c_, xcb_get_property(c_, 0, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 0, 64), nullptr),
            &std::free);
        if (!r) return {};
        return std::string(static_cast<const char*>(xcb_get_property_value(r.get())),
                           size_t(xcb_get_property_value_length(r.get())));
    }

    // A viewable window of that name among the window manager's clients and the root's
    // children (where windows the window manager leaves alone stand).
    std::optional<Found> findWindow(const std::string& name) {
        std::vector<xcb_window_t> windows;
        for (uint32_t w : X11::property32(c_, root(), "_NET_CLIENT_LIST", 1024))
            windows.push_back(w);
        Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(c_, xcb_query_tree(c_, root()), nullptr), &std::free);
        if (tree) {
            const xcb_window_t* kids = xcb_query_tree_children(tree.get());
            windows.insert(windows.end(), kids, kids + xcb_query_tree_children_length(tree.get()));
        }
        for (xcb_window_t w : windows) {
            if (windowName(w) != name || !X11::isViewable(c_, w)) continue;
            Reply<xcb_get_geometry_reply_t> g(
                xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w), nullptr), &std::free);
            Reply<xcb_translate_coordinates_reply_t> at(
                xcb_translate_coordinates_reply(c_, xcb_translate_coordinates(c_, w, root(), 0, 0),
                                                nullptr),
                &std::free);
            if (g && at) return Found{w, QRect(at->dst_x, at->dst_y, g->width, g->height)};
        }
        return std::nullopt;
    }

    template <typename F>
    Found waitFor(F find, int timeoutMs) {
        std::optional<Found> f;
        waitUntil(
            [&] {
                f = find();
                return f.has_value();
            },
            timeoutMs);
        return f.value_or(Found{});
    }
    std::optional<Found> dropDown() { return findWindow("Vorlix"); }
    bool dropDownGone(int timeoutMs) {
        return waitUntil([&] { return !dropDown().has_value(); }, timeoutMs);
    }

    // What the screen shows there (under a compositor, what it draws); or, of one window, what
    // that window holds, in its own coordinates.
    Pixels grab(QRect r, xcb_window_t w = XCB_NONE) {
        if (w == XCB_NONE) r &= QRect(0, 0, 1280, 800);
        Pixels p{r, {}};
        Reply<xcb_get_image_reply_t> img(
            xcb_get_image_reply(
                c_,
                xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, w == XCB_NONE ? root() : w,
                              int16_t(r.x()), int16_t(r.y()), uint16_t(r.width()),
                              uint16_t(r.height()), ~0u),
                nullptr),
            &std::free);
        if (!img || xcb_get_image_data_length(img.get()) != r.width() * r.height() * 4) return p;
        const auto* px = reinterpret_cast<const uint32_t*>(xcb_get_image_data(img.get()));
        p.px.reserve(size_t(r.width() * r.height()));
        for (int i = 0; i < r.width() * r.height(); ++i) p.px.push_back(px[i] & 0xffffff);
        return p;
    }

    // The drawn runs of the strip right of its middle, split where 30 columns stand empty:
    // the two groups of items, left and right of the gap kept for other programs.
    std::vector<std::pair<int, int>> drawnGroups() {
        const QRect r(QPoint(0, 0), strip_.rect.size());
        const Pixels p = grab(r, strip_.window);
        std::vector<std::pair<int, int>> runs;
        if (p.px.empty()) return runs;
        const int mid = r.center().x();
        for (int x = mid + 1; x <= r.right(); ++x) {
            bool drawn = false;
            for (int y = r.top(); y < r.bottom() - 1 && !drawn; ++y)
                drawn = !near(p.at(x, y), p.at(mid, y));
            if (!drawn) continue;
            const int onScreen = strip_.rect.left() + x;
            if (!runs.empty() && onScreen - runs.back().second <= 30)
                runs.back().second = onScreen;
            else
                runs.push_back({onScreen, onScreen});
        }
        return runs;
    }

    // A point of the bare desktop: no window of anyone's under it.
    QPoint bareDesktop() {
        for (QPoint p : {QPoint(640, 500), QPoint(300, 650), QPoint(1000, 400), QPoint(100, 200),
                         QPoint(900, 700)}) {
            moveTo(p);
            Reply<xcb_query_pointer_reply_t> q(
                xcb_query_pointer_reply(c_, xcb_query_pointer(c_, root()), nullptr), &std::free);
            if (q && q->child == XCB_NONE) return p;
        }
        ADD_FAILURE() << "no point of the bare desktop found";
        return QPoint(640, 500);
    }

    // Two clicks on the strip closer than the double-click time make a double click, also with
    // a click elsewhere between them, which the program never hears of.
    Found openDropDown() {
        if (lastOpen_.isValid() && lastOpen_.elapsed() < 600)
            QThread::msleep(600 - lastOpen_.elapsed());
        clickAt(rightItem_);
        lastOpen_.start();
        return waitFor([&] { return dropDown(); }, 5000);
    }

    std::vector<std::unique_ptr<QProcess>> procs_;
    QTemporaryDir dir_;
    QString binary_;
    QProcessEnvironment env_;
    xcb_connection_t* c_ = nullptr;
    Found strip_;
    std::vector<std::pair<int, int>> groups_;
    QPoint rightItem_, gap_;
    QElapsedTimer lastOpen_;
};

bool has(const std::vector<uint32_t>& atoms, xcb_atom_t a) {
    return std::find(atoms.begin(), atoms.end(), a) != atoms.end();
}

// The drop-down is a drop-down menu to the desktop: no task, no pager entry. Whatever takes it
// away (a window manager that minimises it, a tool that unmaps it), the next open shows it.
// A torn-off window may be a task, named by its month.
TEST_P(DesktopOnX, TheDropDownIsNoTaskAndComesBackAfterBeingTakenAway) {
    startDesktop();
    if (HasFatalFailure()) return;
    const Found down = openDropDown();
    ASSERT_NE(down.window, xcb_window_t(XCB_NONE)) << "no calendar dropped down";
    EXPECT_EQ(down.rect.top(), strip_.rect.bottom() + 1);

    const auto types = X11::property32(c_, down.window, "_NET_WM_WINDOW_TYPE");
    EXPECT_TRUE(has(types, X11::atom(c_, "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU")));
    EXPECT_FALSE(has(types, X11::atom(c_, "_NET_WM_WINDOW_TYPE_NORMAL")));
    const auto states = X11::property32(c_, down.window, "_NET_WM_STATE");
    EXPECT_TRUE(has(states, X11::atom(c_, "_NET_WM_STATE_SKIP_TASKBAR")));
    EXPECT_TRUE(has(states, X11::atom(c_, "_NET_WM_STATE_SKIP_PAGER")));
    // What task lists and pagers list.
    EXPECT_FALSE(has(X11::property32(c_, root(), "_NET_CLIENT_LIST", 1024), down.window));

    for (const char* takeAway : {"windowminimize", "windowunmap"}) {
        SCOPED_TRACE(takeAway);
        const auto shown = dropDown();
        ASSERT_TRUE(shown.has_value());
        xdotool({QString::fromLatin1(takeAway), QString::number(shown->window)});
        QThread::msleep(300);
        clickAt(bareDesktop());
        ASSERT_TRUE(dropDownGone(3000));
        EXPECT_NE(openDropDown().window, xcb_window_t(XCB_NONE))
            << "the next open did not show the drop-down";
    }

    // Torn off by its body, it becomes a task of its own named by its month.
    const auto shown = dropDown();
    ASSERT_TRUE(shown.has_value());
    const QPoint body = shown->rect.topLeft() + QPoint(100, 190);
    xdotool({QStringLiteral("mousemove"), QString::number(body.x()), QString::number(body.y()),
             QStringLiteral("mousedown"), QStringLiteral("1")});
    // Each step is taken once the window has followed the one before.
    for (int i = 1; i <= 8; ++i) {
        const QPoint step(-60 * i, 30 * i);
        moveTo(body + step);
        EXPECT_TRUE(waitUntil(
            [&] {
                return X11::rootGeometry(c_, shown->window).topLeft() ==
                       shown->rect.topLeft() + step;
            },
            5000))
            << "the drop-down did not follow the pointer";
    }
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    const QDate today = QDate::currentDate();
    const std::string month = (QLocale(QLocale::English).standaloneMonthName(today.month()) +
                               QLatin1Char(' ') + QString::number(today.year()))
                                  .toStdString();
    const Found torn = waitFor([&] { return findWindow(month); }, 5000);
    ASSERT_NE(torn.window, xcb_window_t(XCB_NONE)) << "no torn-off window named " << month;
    EXPECT_TRUE(waitUntil(
        [&] { return has(X11::property32(c_, root(), "_NET_CLIENT_LIST", 1024), torn.window); },
        5000));
}

// A click on the bare desktop ends the selection, whether or not the window manager moves the
// keyboard focus for it: the drop-down goes and the strip shows its items unhighlighted.
TEST_P(DesktopOnX, AClickOnTheBareDesktopEndsTheSelection) {
    startDesktop();
    if (HasFatalFailure()) return;
    const QRect band(groups_.back().first, strip_.rect.top(),
                     groups_.back().second - groups_.back().first + 1, strip_.rect.height());
    const std::vector<uint32_t> plain = grab(band).px;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NE(openDropDown().window, xcb_window_t(XCB_NONE)) << "no calendar dropped down";
        EXPECT_TRUE(waitUntil([&] { return grab(band).px != plain; }, 3000))
            << "the group was not highlighted";
        clickAt(bareDesktop());
        EXPECT_TRUE(dropDownGone(3000)) << "the drop-down stayed after the click";
        EXPECT_TRUE(waitUntil([&] { return grab(band).px == plain; }, 3000))
            << "the highlight stayed after the click";
    }
}

// The drop-down takes the keyboard while it is open; when it closes, the window that had the
// keyboard has it again, as after a menu.
TEST_P(DesktopOnX, TheKeyboardGoesBackWhereItWasWhenTheDropDownCloses) {
    startDesktop();
    if (HasFatalFailure()) return;
    // Another program's window, with the keyboard.
    const xcb_window_t other = xcb_generate_id(c_);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, other, root(), 100, 300, 300, 200, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, other, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 5,
                        "Other");
    xcb_map_window(c_, other);
    xcb_flush(c_);
    ASSERT_TRUE(waitUntil([&] { return X11::isViewable(c_, other); }, 5000));
    ASSERT_TRUE(waitUntil(
        [&] {
            X11::setInputFocus(c_, other);
            return X11::inputFocus(c_) == other;
        },
        5000));

    ASSERT_NE(openDropDown().window, xcb_window_t(XCB_NONE)) << "no calendar dropped down";
    EXPECT_TRUE(waitUntil([&] { return X11::inputFocus(c_) != other; }, 3000))
        << "the drop-down did not take the keyboard";
    xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    ASSERT_TRUE(dropDownGone(3000)) << "Escape did not close the drop-down";
    EXPECT_TRUE(waitUntil([&] { return X11::inputFocus(c_) == other; }, 3000))
        << "the keyboard did not go back to the window that had it";
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, DesktopOnX,
                         ::testing::Values("openbox", "icewm", "fluxbox"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

class CompositedDesktopOnX : public DesktopOnX {};

// Over the gap between the groups the drop-down is parked: under a compositor, which keeps a
// picture and a shadow of every window it draws, nothing of it may stay on the screen.
TEST_P(CompositedDesktopOnX, TheParkedDropDownShowsNothing) {
    if (!installed("xcompmgr")) GTEST_SKIP() << "xcompmgr is not installed";
    startDesktop(true);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(waitUntil([&] { return X11::compositingManagerRunning(c_); }, 10000))
        << "the compositor did not come up";
    // Where the drop-down hangs, with room for a shadow around it, below the strip (whose own
    // shadow may fall there): as it looks before anything dropped down.
    const int width = 200;
    const QRect around(rightItem_.x() - width - 40, strip_.rect.bottom() + 1, 2 * width + 80,
                       width + 40);
    const Pixels before = grab(around);
    ASSERT_FALSE(before.px.empty());
    const Found down = openDropDown();
    ASSERT_NE(down.window, xcb_window_t(XCB_NONE)) << "no calendar dropped down";
    ASSERT_TRUE(around.contains(down.rect.adjusted(-20, 0, 20, 20)));
    auto bare = [&] {
        const Pixels p = grab(around);
        return p.px.size() == before.px.size() &&
               std::equal(p.px.begin(), p.px.end(), before.px.begin(), near);
    };
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        for (int i = 1; i <= 5; ++i) moveTo(rightItem_ + (gap_ - rightItem_) * i / 5);
        EXPECT_TRUE(waitUntil(bare, 2000)) << "the parked drop-down still shows";
        moveTo(rightItem_);
        EXPECT_TRUE(waitUntil([&] { return !bare(); }, 2000)) << "the drop-down did not return";
    }
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, CompositedDesktopOnX, ::testing::Values("openbox"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace wm_e2e
