/*
 * Checks which date and time programs App tries, and in what order, for a given list of desktops.
 * The table test asks App::datetimePrograms directly, while the fixture test runs the whole
 * command against a fake desktop and reads the recorded attempts.
 */
#include <gtest/gtest.h>

#include "app/App.h"
#include "support/AppFixture.h"

namespace {

// Splits at colons, so "Budgie:GNOME" stands for two desktops and an empty string for none. Each
// program is joined with its arguments into one string for easy comparison.
QStringList programs(const QString& desktops) {
    QStringList out;
    for (const auto& [program, arguments] :
         App::datetimePrograms(desktops.split(QLatin1Char(':'), Qt::SkipEmptyParts)))
        out << (QStringList{program} + arguments).join(QLatin1Char(' '));
    return out;
}

}  // namespace

TEST(DateTimePrograms, TheRunningDesktopsOwnComesFirstThenEveryOtherOnce) {
    const QStringList all{"gnome-control-center datetime",
                          "systemsettings kcm_clock",
                          "cinnamon-settings calendar",
                          "mate-time-admin",
                          "lxqt-admin-time",
                          "budgie-control-center datetime",
                          "time-admin"};
    EXPECT_EQ(programs(QString()), all);
    const struct {
        const char* desktops;
        const char* first;
    } cases[] = {
        {"LXQt", "lxqt-admin-time"},
        {"KDE", "systemsettings kcm_clock"},
        {"X-Cinnamon", "cinnamon-settings calendar"},
        {"MATE", "mate-time-admin"},
        {"Budgie:GNOME", "budgie-control-center datetime"},
        {"ubuntu:GNOME", "gnome-control-center datetime"},
        {"lxqt", "lxqt-admin-time"},
        {"XFCE", "gnome-control-center datetime"},
    };
    for (const auto& c : cases) {
        const QStringList got = programs(QLatin1String(c.desktops));
        EXPECT_EQ(got.value(0), QLatin1String(c.first)) << c.desktops;
        // Sorting both lists takes the order out of the comparison, so a program lost or listed
        // twice still shows.
        QStringList sortedGot = got, sortedAll = all;
        sortedGot.sort();
        sortedAll.sort();
        EXPECT_EQ(sortedGot, sortedAll) << c.desktops;
    }
    // Both desktops of a layered session come before the rest, in the session's order.
    EXPECT_EQ(programs(QStringLiteral("Budgie:GNOME")).mid(0, 2),
              (QStringList{"budgie-control-center datetime", "gnome-control-center datetime"}));
}

class DateTimeSettings : public AppFixture {};

TEST_F(DateTimeSettings, TheCommandTriesTheSessionsOwnProgramFirst) {
    const QByteArray saved = qgetenv("XDG_CURRENT_DESKTOP");
    qputenv("XDG_CURRENT_DESKTOP", "LXQt");
    App a;
    // With no program present each attempt fails and the command goes on to the next, which is how
    // all seven end up in runs.
    desktop->programsPresent = false;
    a.datetime();
    // Restored before the first ASSERT, which would leave the function early on failure.
    qputenv("XDG_CURRENT_DESKTOP", saved);
    ASSERT_FALSE(desktop->runs.empty());
    EXPECT_EQ(desktop->runs[0].program, QStringLiteral("lxqt-admin-time"));
    EXPECT_TRUE(desktop->runs[0].arguments.isEmpty());
    EXPECT_EQ(desktop->runs.size(), 7u);
}
