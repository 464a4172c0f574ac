#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>

#include "platform/Localization.h"

int main(int argc, char** argv) {
    // Headless by default; a test that needs a real X server starts its own.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Words and fonts are pinned so that text and pixel checks are stable.
    platform::Localization::setLanguage(QStringLiteral("en"));
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans")));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
