#pragma once

#include <xcb/xcb.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#include "platform/EventLoop.h"
#include "platform/X11.h"

// What the end-to-end tests share: waiting for a condition or for a window of theirs to be
// shown, stopping a process they started, and an X server of their own.
namespace e2e {

inline bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs) return false;
        QThread::msleep(30);
    }
    return true;
}

// Shows a window of this process and runs its loop until the server has exposed it, at most
// 10 s; false when it never was.
inline bool showExposed(QWidget& window) {
    window.show();
    QElapsedTimer t;
    t.start();
    while (!window.windowHandle()->isExposed() && t.elapsed() < 10000)
        platform::processEventsBriefly();
    return window.windowHandle()->isExposed();
}

// Stops a process we started by its id: politely first, then for good.
inline void stopProcess(QProcess& p) {
    if (p.state() == QProcess::NotRunning) return;
    p.terminate();
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished(3000);
    }
}

// This process's environment for a program on the given display, with a fresh private folder
// as its home, settings and runtime folder, as a new user has, and Qt's offscreen mode off.
inline QProcessEnvironment displayEnvironment(const QString& display, const QString& folder) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("HOME"), folder);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return env;
}

// Starts Xvfb of the given size in proc and answers the display it took, or -1 (proc is then
// stopped). The server picks a free display itself and names it once it takes connections, so
// parallel tests never race for one; it must not reset when its last client leaves, or the next
// test would find it refusing connections for a moment.
inline int startXvfb(QProcess& proc, int width, int height) {
    proc.start(QStringLiteral("Xvfb"),
               {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(width).arg(height),
                QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
    if (!proc.waitForStarted(5000)) return -1;
    QByteArray out;
    waitUntil(
        [&] {
            proc.waitForReadyRead(20);
            out += proc.readAllStandardOutput();
            return out.contains('\n') || proc.state() != QProcess::Running;
        },
        10000);
    bool ok = false;
    const int display = out.trimmed().toInt(&ok);
    if (!ok || proc.state() != QProcess::Running) {
        stopProcess(proc);
        return -1;
    }
    return display;
}

// Whether the program that made window w has read every event the X server queued for it
// before this call: Qt answers a _NET_WM_PING as it reads it, and the server hands each client
// its events in order. The answer is sent to the root window for a window manager, so this
// works only on a server without one: for the moment of the ping this connection stands in.
inline bool pingAnswered(const QString& display, xcb_window_t w, int timeoutMs = 5000) {
    xcb_connection_t* c = xcb_connect(display.toLatin1().constData(), nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return false;
    }
    const auto atom = [c](const char* name) {
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : XCB_NONE;
        free(r);
        return a;
    };
    bool answered = false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
    xcb_generic_error_t* taken = xcb_request_check(
        c, xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &mask));
    if (!taken) {
        const xcb_atom_t ping = atom("_NET_WM_PING");
        xcb_client_message_event_t e{};
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = w;
        e.type = atom("WM_PROTOCOLS");
        e.data.data32[0] = ping;
        e.data.data32[1] = static_cast<uint32_t>(std::rand()) | 1u;
        e.data.data32[2] = w;
        xcb_send_event(c, 0, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
        xcb_flush(c);
        waitUntil(
            [&] {
                while (xcb_generic_event_t* ev = xcb_poll_for_event(c)) {
                    const auto* m = reinterpret_cast<xcb_client_message_event_t*>(ev);
                    if ((ev->response_type & 0x7f) == XCB_CLIENT_MESSAGE &&
                        m->data.data32[0] == ping && m->data.data32[1] == e.data.data32[1])
                        answered = true;
                    free(ev);
                }
                return answered || xcb_connection_has_error(c);
            },
            timeoutMs);
    }
    free(taken);
    xcb_disconnect(c);
    return answered;
}

// Waits until the window manager of the display manages new windows: a probe window it is
// asked to map is shown and framed or named among its clients, and is let go again when the
// probe is destroyed. A check window alone does not say so much: openbox sets it while still
// starting up, and a request it reads then waits unhandled until some later event reaches it,
// so a window mapped in that moment stays unshown. The probe therefore nudges the window
// manager with a property change on the root while it waits, as a desktop's traffic would.
inline bool waitForWindowManager(xcb_connection_t* c, int timeoutMs) {
    namespace X11 = platform::X11;
    const xcb_window_t root = X11::rootWindow(c);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_atom_t nudge = X11::atom(c, "_VORLIX_TEST_NUDGE");
    const xcb_window_t probe = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_map_window(c, probe);
    auto poke = [&] {
        xcb_change_property(c, XCB_PROP_MODE_APPEND, root, nudge, XCB_ATOM_CARDINAL, 32, 0,
                            nullptr);
        xcb_flush(c);
    };
    auto listed = [&] {
        const auto clients = X11::property32(c, root, "_NET_CLIENT_LIST", 1024);
        return std::find(clients.begin(), clients.end(), probe) != clients.end();
    };
    auto framed = [&] {
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, probe), nullptr), &std::free);
        return tree && tree->parent != root;
    };
    const bool managed = waitUntil(
        [&] {
            poke();
            return X11::isViewable(c, probe) && (framed() || listed());
        },
        timeoutMs);
    xcb_destroy_window(c, probe);
    const bool released = waitUntil(
        [&] {
            poke();
            return !listed();
        },
        timeoutMs);
    xcb_delete_property(c, root, nudge);
    xcb_flush(c);
    return managed && released;
}

}  // namespace e2e
