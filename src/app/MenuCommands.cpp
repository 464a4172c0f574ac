/*
 * Carries out the menu commands: web pages and outside programs go through platform::Desktop,
 * while the About window is made and shown here. The menu bar and the About window are held by
 * QPointer, which turns null when they are destroyed. The date-and-time command walks the list
 * from datetimePrograms until one program starts.
 */
#include "app/MenuCommands.h"

#include <QCoreApplication>
#include <QUrl>

#include "app/AboutWindow.h"
#include "app/AppMenuBar.h"
#include "platform/Desktop.h"
#include "settings/Site.h"
#include "statusbar/PreferencesAccess.h"

void MenuCommands::setMenuBar(AppMenuBar* bar) {
    menuBar_ = bar;
}

AppMenuBar* MenuCommands::menuBar() const {
    return menuBar_;
}

AboutWindow* MenuCommands::aboutWindow() const {
    return about_;
}

void MenuCommands::showPreferences() {
    // With no show callback set, the command does nothing.
    if (const auto& show = PreferencesAccess::instance().show) show();
}

void MenuCommands::openHomePage() {
    platform::Desktop::current().ShowURL(QUrl(Site::address()));
}

void MenuCommands::openOnlineHelp() {
    platform::Desktop::current().ShowURL(
        QUrl(Site::address() + QStringLiteral("/vorlix/details#faq")));
}

void MenuCommands::showAbout() {
    // A window that still exists is used again. show() alone would not bring an already visible
    // one to the front, hence the two calls after it.
    if (!about_) about_ = new AboutWindow();
    about_->show();
    about_->raise();
    about_->activateWindow();
}

void MenuCommands::openDonationPage() {
    platform::Desktop::current().ShowURL(
        QUrl(Site::address() + QStringLiteral("/vorlix#donations")));
}

void MenuCommands::quit() {
    // Our windows go with the loop; nothing of ours stays behind.
    if (about_) about_->close();
    // exit only tells the event loop to end, so control still returns to the caller.
    QCoreApplication::exit(0);
}

void MenuCommands::openDateTimeSettings() {
    // First found wins.
    const QStringList desktops =
        qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // A false answer moves on to the next program; when none succeeds, the command ends silently.
    for (const auto& [program, arguments] : datetimePrograms(desktops)) {
        if (platform::Desktop::current().runProgram(program, arguments, false)) return;
    }
}

QList<QPair<QString, QStringList>> MenuCommands::datetimePrograms(const QStringList& desktops) {
    // Each desktop's own date-and-time settings as Debian ships them (the desktop named as its
    // menu entry's OnlyShowIn names it); the generic one last.
    struct Candidate {
        const char* desktop;
        const char* program;
        const char* argument;
    };
    static const Candidate candidates[] = {
        {"GNOME", "gnome-control-center", "datetime"},    // gnome-control-center
        {"KDE", "systemsettings", "kcm_clock"},           // systemsettings, plasma-desktop
        {"X-Cinnamon", "cinnamon-settings", "calendar"},  // cinnamon
        {"MATE", "mate-time-admin", nullptr},             // mate-control-center
        {"LXQt", "lxqt-admin-time", nullptr},             // lxqt-admin
        {"Budgie", "budgie-control-center", "datetime"},  // budgie-control-center
        {nullptr, "time-admin", nullptr},                 // gnome-system-tools
    };
    // Matches go into first and the remaining candidates into rest in table order. "ubuntu:GNOME",
    // for example, matches nothing for "ubuntu" and then puts gnome-control-center ahead of
    // systemsettings and the others.
    QList<QPair<QString, QStringList>> first;
    QList<QPair<QString, QStringList>> rest;
    // The running desktop's own first, in the order XDG_CURRENT_DESKTOP names them.
    for (const QString& d : desktops) {
        for (const Candidate& c : candidates) {
            // The generic entry has no desktop name, so it is skipped here and ends up last
            // through rest.
            if (c.desktop && d.compare(QLatin1String(c.desktop), Qt::CaseInsensitive) == 0)
                first.append({QLatin1String(c.program),
                              c.argument ? QStringList{QLatin1String(c.argument)} : QStringList()});
        }
    }
    for (const Candidate& c : candidates) {
        QPair<QString, QStringList> entry{
            QLatin1String(c.program),
            c.argument ? QStringList{QLatin1String(c.argument)} : QStringList()};
        // Program and arguments are compared together, so an entry already in first is not tried
        // again from rest.
        if (!first.contains(entry)) rest.append(entry);
    }
    return first + rest;
}
