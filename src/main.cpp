#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QIcon>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "VorlixConfig.h"
#include "app/App.h"
#include "app/AppMenuBar.h"
#include "app/BundleFiles.h"
#include "app/CommandLine.h"
#include "platform/DisplayCheck.h"
#include "platform/DisplayLoss.h"
#include "platform/FontDatabaseWarmUp.h"
#include "platform/Resources.h"
#include "platform/SingleInstance.h"
#include "platform/StripBackend.h"
#include "preferences/PreferencesWindow.h"

namespace {

int gSignalPipe[2] = {-1, -1};

void onTerminate(int) {
    const char c = 1;
    // Only an async-signal-safe write here; the loop does the quitting.
    [[maybe_unused]] const ssize_t n = ::write(gSignalPipe[1], &c, 1);
}

// Ctrl+C or a plain kill ends the run through the event loop, so the bar leaves the screen
// the same way as with Quit.
void quitOnSignals(QApplication& app) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gSignalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&app] {
        char c;
        [[maybe_unused]] const ssize_t n = ::read(gSignalPipe[0], &c, 1);
        app.quit();
    });
    struct sigaction sa {};
    sa.sa_handler = onTerminate;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
}

// Answers --help and --version, and refuses a wrong command line or a missing display, all
// before Qt starts: Qt would take its own options and abort without a display. -1: run.
int answerBeforeStart(int argc, char** argv, bool offscreen) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine line(arguments);
    switch (line.action()) {
        case CommandLine::Action::Help:
        case CommandLine::Action::Version:
            // A text that did not reach its reader (a full disk, a closed pipe) is a failure.
            if (std::fputs(qPrintable(line.text()), stdout) < 0 || std::fflush(stdout) != 0 ||
                std::ferror(stdout)) {
                std::fprintf(stderr, "vorlix: cannot write to standard output: %s\n",
                             std::strerror(errno));
                return CommandLine::kWriteError;
            }
            return 0;
        case CommandLine::Action::Error:
            std::fprintf(stderr, "vorlix: %s\n", qPrintable(line.text()));
            return CommandLine::kUsageError;
        case CommandLine::Action::Run:
            break;
    }
    if (offscreen) return -1;
    // A name that leads to no screen is known without a connection; a server that does not
    // answer, or lacks the screen, only Qt's failure below tells.
    const QString problem = platform::DisplayCheck::nameProblem(qgetenv("DISPLAY"));
    if (problem.isEmpty()) return -1;
    std::fprintf(stderr, "vorlix: %s\n", qPrintable(problem));
    return CommandLine::kNoDisplay;
}

// While Qt connects to the display its messages wait here. Connecting first ourselves would cost
// a second handshake with the X server at every start; instead, only when Qt gives up does the
// program ask why, and a display that does not answer ends it with one line, not an abort.
QStringList gStartMessages;
QtMessageHandler gQtHandler = nullptr;

void holdStartMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        gStartMessages << qFormatLogMessage(type, context, text);
        return;
    }
    const QString problem = platform::DisplayCheck::problem();
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "vorlix: %s\n", qPrintable(problem));
        std::fflush(stderr);
        ::_exit(CommandLine::kNoDisplay);
    }
    for (const QString& held : gStartMessages) std::fprintf(stderr, "%s\n", qPrintable(held));
    gQtHandler(type, context, text);
}

}  // namespace

int main(int argc, char** argv) {
    // The bar is an X11 dock window; on Wayland it runs through XWayland. Headless runs
    // (benchmarks) may still ask for the offscreen platform.
    const bool offscreen = qgetenv("QT_QPA_PLATFORM") == "offscreen";
    if (const int status = answerBeforeStart(argc, argv, offscreen); status >= 0) return status;
    if (!offscreen) qputenv("QT_QPA_PLATFORM", "xcb");
    // Our windows are small and change a few pixels at a time: sending them over the socket
    // costs less than a shared-memory image, whose every reuse waits for a server round trip.
    qputenv("QT_XCB_NO_MITSHM", "1");
    gQtHandler = qInstallMessageHandler(holdStartMessages);
    QApplication qapp(argc, argv);
    const platform::FontDatabaseWarmUp fontDatabase;
    qInstallMessageHandler(gQtHandler);
    for (const QString& held : std::as_const(gStartMessages))
        std::fprintf(stderr, "%s\n", qPrintable(held));
    gStartMessages.clear();
    // Without its pictures every icon would be blank: say so once instead of starting.
    if (const QString missing = platform::Resources::problem(BundleFiles::pictures());
        !missing.isEmpty()) {
        std::fprintf(stderr, "vorlix: %s\n", qPrintable(missing));
        return CommandLine::kMissingFiles;
    }
    QApplication::setApplicationName(QStringLiteral(VORLIX_APP_NAME));
    QApplication::setApplicationVersion(QStringLiteral(VORLIX_VERSION));
    // Lets the desktop match our windows to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.quelmont.vorlix"));
    // Closing the About or another window never ends the program; only Quit does.
    QApplication::setQuitOnLastWindowClosed(false);

    platform::SingleInstance lock;
    if (!lock.tryLock()) {
        std::fputs("Vorlix is already running.\n", stderr);
        return 1;
    }
    quitOnSignals(qapp);

    App app;
    PreferencesWindow::installAccess();
    // The menus come once the strip is on screen with its items: nothing can reach them before
    // that, and making them is a good part of start-up.
    platform::StripBackend::current()->afterFirstPaint([&app] {
        auto* bar = new AppMenuBar;
        app.installMenuBar(bar);
        platform::StripBackend::current()->setMenuBar(bar);
    });
    // A server that goes away (a logout, a crash) ends the run as Quit does, less what would
    // talk to the server: the work stops, the lock goes, one line says why. The strip exists
    // by now, so the exit is caught before anything of static lifetime is torn down.
    platform::DisplayLoss::watch([&app, &lock] {
        app.stop();
        lock.unlock();
        std::fprintf(stderr, "vorlix: the X server at DISPLAY=%s went away\n",
                     qgetenv("DISPLAY").constData());
    });
    // Looking the icon up in the theme takes longer than drawing the bar; no window that shows
    // it can be open before the bar is up.
    platform::StripBackend::current()->afterFirstPaint([] {
        QApplication::setWindowIcon(
            QIcon::fromTheme(QStringLiteral("com.quelmont.vorlix"),
                             QIcon(platform::Resources::path(QStringLiteral("Vorlix.png")))));
    });
    QObject::connect(&qapp, &QGuiApplication::applicationStateChanged, &qapp,
                     [&app](Qt::ApplicationState state) {
                         if (state != Qt::ApplicationActive) app.Event_Deactivate();
                     });
    app.Event_Open();
    const int status = qapp.exec();
    platform::DisplayLoss::stopWatching();
    return status;
}
