#include <QDir>
#include <QTimer>

#include "CalendarFixture.h"
#include "calendar/CurrentCalendar.h"
#include "calendar/LegacyCalendar.h"

// Not a check: writes both renderings, with and without week numbers, to the folder in
// VORLIX_SHOTS, for looking at them. Run with --gtest_also_run_disabled_tests.
TEST_F(CalendarFixture, DISABLED_WriteScreenshots) {
    const QString dir = qEnvironmentVariable("VORLIX_SHOTS", QDir::tempPath());
    for (bool legacy : {false, true})
        for (bool weeks : {false, true}) {
            auto* w = make(legacy, true, weeks);
            mouse->set(QPoint(-300 + 60, 0 + 100), false);  // hover over a day
            const QString name =
                QStringLiteral("%1/cal-%2-%3")
                    .arg(dir, legacy ? QStringLiteral("legacy") : QStringLiteral("new"),
                         weeks ? QStringLiteral("weeks") : QStringLiteral("plain"));
            QImage shot = legacy ? static_cast<LegacyCalendar*>(w)->composite()
                                 : static_cast<CurrentCalendar*>(w)->composite();
            shot.scaled(400, 400).save(name + QStringLiteral(".png"));
            w->getPreview().save(name + QStringLiteral("-preview.png"));
        }
}

// Not a check: shows both windows on a real display for a few seconds (VORLIX_LOOK_MS), for
// driving them by hand or with xdotool.
TEST(CalendarLook, DISABLED_ShowOnDisplay) {
    auto current = CalendarFactory::make(false, true, false);
    auto legacy = CalendarFactory::make(true, false, true);
    current->show(22, 40);
    legacy->show(22, 300);
    QTimer::singleShot(qEnvironmentVariableIntValue("VORLIX_LOOK_MS"), qApp,
                       [] { QCoreApplication::quit(); });
    QCoreApplication::exec();
}
