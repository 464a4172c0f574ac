/*
 * Detects a broken X connection from two places, a Qt message handler and an atexit hook, and both
 * lead to endRun. They share one State, whose watching flag arms them and is cleared before the
 * shutdown runs, so it cannot start twice. The probe and end functions, when set, replace the real
 * connection check and process exit.
 */
#include "platform/DisplayLoss.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QThread>
#include <cstdio>
#include <cstdlib>

#include "platform/X11.h"

namespace platform {

namespace {

struct State {
    std::function<void()> shutDown;
    std::function<bool()> probe;
    std::function<void(int)> end;
    QtMessageHandler previous = nullptr;
    bool watching = false;
    bool exitHookSet = false;
};

State& state() {
    static State s;
    return s;
}

// False once the application object is gone, so neither hook acts after that.
bool onMainThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

bool broken() {
    const State& s = state();
    return s.probe ? s.probe() : DisplayLoss::connectionBroken();
}

void endRun() {
    State& s = state();
    s.watching = false;  // once: a message from the shutdown itself goes on as usual
    if (s.shutDown) s.shutDown();
    if (s.end) {
        s.end(1);
        return;
    }
    // _exit does not flush stdio buffers, so output still held there would be lost.
    std::fflush(nullptr);
    ::_exit(1);
}

void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    State& s = state();
    // Qt's own line about the broken connection is replaced by the shutdown's.
    if (s.watching && onMainThread() && broken()) {
        // With a replaced end function this returns, and the message is dropped rather than passed
        // on.
        endRun();
        return;
    }
    if (s.previous) s.previous(type, context, text);
}

void onExit() {
    if (state().watching && onMainThread() && broken()) endRun();
}

}  // namespace

void DisplayLoss::watch(std::function<void()> shutDown) {
    State& s = state();
    s.shutDown = std::move(shutDown);
    s.watching = true;
    // Installed once: a second install would return onMessage itself as the previous handler, and
    // forwarding would then recurse without end.
    if (!s.previous) s.previous = qInstallMessageHandler(onMessage);
    // Registered after the state and every static object made so far, so it runs before
    // their destructors.
    if (!s.exitHookSet) s.exitHookSet = std::atexit(onExit) == 0;
}

void DisplayLoss::stopWatching() {
    state().watching = false;
}

bool DisplayLoss::connectionBroken() {
    xcb_connection_t* c = X11::connection();
    return c && xcb_connection_has_error(c) != 0;
}

void DisplayLoss::setConnectionProbe(std::function<bool()> probe) {
    state().probe = std::move(probe);
}

void DisplayLoss::setEnd(std::function<void(int)> end) {
    state().end = std::move(end);
}

void DisplayLoss::reset() {
    State& s = state();
    s.watching = false;
    s.shutDown = nullptr;
    s.probe = nullptr;
    s.end = nullptr;
    // The atexit hook cannot be withdrawn, so exitHookSet stays as it is; the hook does nothing
    // while watching is false.
    if (s.previous) {
        qInstallMessageHandler(s.previous);
        s.previous = nullptr;
    }
}

}  // namespace platform
