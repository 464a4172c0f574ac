#include "app/BundleFiles.h"

#include "platform/PictureCache.h"

QStringList BundleFiles::pictures() {
    // The clock and calendar icon styles' faces and pages, the digits and the weekday and month
    // strips of every language: the menu-bar icons draw them, at 1x, 2x and 3x.
    QStringList icons = {QStringLiteral("clock6.pct"), QStringLiteral("clockMask6.pct"),
                         QStringLiteral("icon1.png"),  QStringLiteral("icon1-mask.png"),
                         QStringLiteral("icon2.pct"),  QStringLiteral("icon2-mask.pct"),
                         QStringLiteral("icon3.pct"),  QStringLiteral("icon3-mask.pct"),
                         QStringLiteral("icon4.pct"),  QStringLiteral("icon4-mask.pct"),
                         QStringLiteral("numbers.pct")};
    for (const char* language : {"En", "Fr", "De", "It", "Es", "Nl", "No", "Pt"}) {
        icons << QStringLiteral("days%1.pct").arg(QLatin1String(language))
              << QStringLiteral("months%1.pct").arg(QLatin1String(language));
    }
    QStringList names = icons;
    for (int drawn : {2, 3})
        for (const QString& name : icons)
            names << platform::PictureCache::scaledFileName(name, drawn);
    // The calendar windows, the preferences preview, the drag's poof and the application icon.
    names << QStringLiteral("panel.png(image).pct") << QStringLiteral("panel.png(mask).pct")
          << QStringLiteral("arrow.png(mask).pct") << QStringLiteral("divider.png")
          << QStringLiteral("info.png") << QStringLiteral("shadow.png")
          << QStringLiteral("webcalmask.pct") << QStringLiteral("webcalmon.png")
          << QStringLiteral("poof.png") << QStringLiteral("Vorlix.icns")
          << QStringLiteral("Vorlix.png");
    return names;
}
