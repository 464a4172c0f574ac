#include "platform/FontDatabaseWarmUp.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>

namespace platform {

FontDatabaseWarmUp::FontDatabaseWarmUp() {
    if (!qGuiApp) return;
    // The family is read here, on the thread that owns the application's font.
    const QString family = QGuiApplication::font().family();
    thread_ = std::thread([family] {
        QFontDatabase::families();
        // Measuring is what matches the family and finds its fallbacks; the image only gives
        // the measurement a resolution.
        const QImage surface(1, 1, QImage::Format_ARGB32_Premultiplied);
        QFont font(family);
        font.setPixelSize(12);
        QFontMetricsF(font, &surface).horizontalAdvance(QStringLiteral("0"));
    });
}

FontDatabaseWarmUp::~FontDatabaseWarmUp() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace platform
