#include "app/BundleFiles.h"

QStringList BundleFiles::pictures() {
    QStringList names = {
        // clock and calendar icon styles, digits
        QStringLiteral("clock6.pct"), QStringLiteral("clockMask6.pct"), QStringLiteral("icon1.png"),
        QStringLiteral("icon1-mask.png"), QStringLiteral("icon2.pct"),
        QStringLiteral("icon2-mask.pct"), QStringLiteral("icon3.pct"),
        QStringLiteral("icon3-mask.pct"), QStringLiteral("icon4.pct"),
        QStringLiteral("icon4-mask.pct"), QStringLiteral("numbers.pct"),
        // calendar windows, preferences preview, drag
        QStringLiteral("panel.png(image).pct"), QStringLiteral("panel.png(mask).pct"),
        QStringLiteral("arrow.png(mask).pct"), QStringLiteral("divider.png"),
        QStringLiteral("info.png"), QStringLiteral("shadow.png"), QStringLiteral("webcalmask.pct"),
        QStringLiteral("webcalmon.png"), QStringLiteral("poof.png"),
        // application icon
        QStringLiteral("Vorlix.icns"), QStringLiteral("Vorlix.png")};
    // weekday and month strips of every language
    for (const char* language : {"En", "Fr", "De", "It", "Es", "Nl", "No", "Pt"}) {
        names << QStringLiteral("days%1.pct").arg(QLatin1String(language))
              << QStringLiteral("months%1.pct").arg(QLatin1String(language));
    }
    return names;
}
