/*
 * Builds the options drop-down and carries out the row chosen from it. The row text is the only
 * link between the two halves: run returns the chosen action's text and mnuOptions_Action compares
 * it with the literals used in rows, so a row must be reworded in both places. Rows that act on
 * the application need a live CalendarHost and do nothing without one, while the web rows work
 * either way.
 */
#include "calendar/OptionsMenu.h"

#include <QAction>
#include <QMenu>
#include <QUrl>

#include "calendar/CalendarHost.h"
#include "platform/Desktop.h"
#include "settings/Site.h"
#include "statusbar/StatusBar.h"

namespace OptionsMenu {

QStringList rows() {
    return {QStringLiteral("About Vorlix"),
            QStringLiteral("Quelmont..."),
            QStringLiteral("Make a Donation..."),
            QString(),
            QStringLiteral("Preferences..."),
            QStringLiteral("Open Date && Time..."),
            QString(),
            QStringLiteral("Online Help..."),
            QStringLiteral("Report a Bug..."),
            QStringLiteral("Request a Feature..."),
            QString(),
            QStringLiteral("Quit Vorlix")};
}

void mnuOptions_Action(const QString& item) {
    CalendarHost* app = CalendarHost::instance();
    // The path is appended as it stands, so it brings its own leading slash; an empty path opens
    // the site address itself.
    auto open = [](const QString& path) {
        platform::Desktop::current().ShowURL(QUrl(Site::address() + path));
    };
    if (item == QLatin1String("About Vorlix")) {
        if (app) {
            app->bringToFront();
            app->showAbout();
        }
    } else if (item == QLatin1String("Quelmont...")) {
        open(QString());
    } else if (item == QLatin1String("Make a Donation...")) {
        open(QStringLiteral("/vorlix#donations"));
    } else if (item == QLatin1String("Preferences...")) {
        if (app) {
            app->bringToFront();
            app->showPreferences();
        }
    } else if (item == QLatin1String("Open Date && Time...")) {
        if (app) app->datetime({});
    } else if (item == QLatin1String("Online Help...")) {
        open(QStringLiteral("/vorlix/details#faq"));
    } else if (item == QLatin1String("Report a Bug...")) {
        if (app) app->reportBug(true);
    } else if (item == QLatin1String("Request a Feature...")) {
        if (app) app->reportBug(false);
    } else if (item == QLatin1String("Quit Vorlix")) {
        if (app) app->quit();
    }
    // Whatever was chosen, the drop-down goes; a torn-off window stays where it is.
    StatusBar::setSelected(false, nullptr);
}

QString run(const QStringList& rowTexts, QPoint at) {
    // The menu owns its actions and exec blocks until it closes, so the chosen text must be copied
    // out before the menu goes out of scope.
    QMenu menu;
    for (const QString& text : rowTexts) {
        if (text.isEmpty())
            menu.addSeparator();
        else
            menu.addAction(text);  // Qt shows "&&" as a single "&", as the rows intend
    }
    const QAction* chosen = menu.exec(at);
    return chosen ? chosen->text() : QString();
}

}  // namespace OptionsMenu
