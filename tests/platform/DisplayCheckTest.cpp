/*
 * Checks that a display name is judged first by its spelling alone and then by whether a server
 * answers. Each rejected spelling must give a one-line message naming the cause, while a
 * well-formed name passes the first stage whether or not its screen exists.
 */
#include <gtest/gtest.h>

#include <QFileInfo>

#include "platform/DisplayCheck.h"

using platform::DisplayCheck;

TEST(DisplayCheck, TheNameAloneTellsWhatLeadsToNoScreen) {
    const struct {
        const char* display;
        const char* why;  // nullptr: the name is fine
    } cases[] = {
        {"", "DISPLAY is not set"},
        {"foo", "DISPLAY=foo is not a display name"},
        {":0.x", "DISPLAY=:0.x is not a display name"},
        {":0.", "DISPLAY=:0. is not a display name"},
        {":0.-1", "DISPLAY=:0.-1 names no screen"},
        {":0", nullptr},
        {":0.0", nullptr},
        {":3.5", nullptr},  // only the server can say it has no screen 5
        {"unix:0", nullptr},
        {"otherhost:10.1", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.display);
        const QString problem = DisplayCheck::nameProblem(c.display);
        if (!c.why) {
            EXPECT_TRUE(problem.isEmpty()) << qPrintable(problem);
            continue;
        }
        EXPECT_TRUE(problem.startsWith(QLatin1String("an X11 display is needed, but ")))
            << qPrintable(problem);
        EXPECT_TRUE(problem.contains(QLatin1String(c.why))) << qPrintable(problem);
        EXPECT_FALSE(problem.contains(QLatin1Char('\n')));
        // The full check must report a bad spelling in the same words; well-formed names skip
        // this, as their result depends on which servers are running.
        EXPECT_EQ(DisplayCheck::problem(c.display), problem);
    }
}

TEST(DisplayCheck, ADisplayNoServerAnswersIsNamed) {
    // Counting up past numbers that have a socket file leaves a display no local server has one
    // for.
    int n = 9917;
    while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))) ++n;
    const QByteArray dead = ":" + QByteArray::number(n);
    EXPECT_EQ(DisplayCheck::problem(dead),
              QStringLiteral("an X11 display is needed, but none answers at DISPLAY=") + dead);
}
