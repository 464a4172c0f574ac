#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>

#include "platform/Localization.h"
#include "update/UpdateSocket.h"

int main(int argc, char** argv) {
    // Headless by default; a test that needs a real X server starts its own.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Words and fonts are pinned so that text and pixel checks are stable.
    platform::Localization::setLanguage(QStringLiteral("en"));
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans")));
    // An update check that a start-up in a test sets off is refused on this machine at once,
    // never sent to the real service.
    UpdateSocket::setServiceAddress(QStringLiteral("http://127.0.0.1:9/rpc"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
