/*
 * Holds the one installed desktop and implements the system version with Qt. Callers reach it
 * through current, and install swaps the object behind it.
 */
#include "platform/Desktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>

namespace platform {

namespace {
std::shared_ptr<Desktop>& installed() {
    static std::shared_ptr<Desktop> desktop = std::make_shared<SystemDesktop>();
    return desktop;
}
}  // namespace

Desktop& Desktop::current() {
    return *installed();
}

void Desktop::install(std::shared_ptr<Desktop> desktop) {
    // The old desktop is released here, so a reference taken earlier from current is valid only
    // while something else still owns it.
    installed() = desktop ? std::move(desktop) : std::make_shared<SystemDesktop>();
}

bool SystemDesktop::ShowURL(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

bool SystemDesktop::runProgram(const QString& program, const QStringList& arguments, bool wait) {
    // Only a bare name looked up on PATH: no path from elsewhere decides what runs.
    if (program.isEmpty() || program.contains(QLatin1Char('/'))) return false;
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) return false;
    if (!wait) return QProcess::startDetached(path, arguments);
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(path, arguments);
    // From here true means the program ended without crashing; its exit code is not looked at. The
    // wait has no time limit and blocks the calling thread.
    if (!p.waitForStarted()) return false;
    p.waitForFinished(-1);
    return p.exitStatus() == QProcess::NormalExit;
}

void SystemDesktop::MsgBox(const QString& text) {
    QMessageBox box;
    // Without this Qt would guess the format and could render markup in the text.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.exec();
}

}  // namespace platform
