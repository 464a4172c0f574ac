#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>
#include <functional>

// What the end-to-end tests share: waiting for a condition, stopping a process they started,
// and an X server of their own.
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

// Stops a process we started by its id: politely first, then for good.
inline void stopProcess(QProcess& p) {
    if (p.state() == QProcess::NotRunning) return;
    p.terminate();
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished(3000);
    }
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

}  // namespace e2e
