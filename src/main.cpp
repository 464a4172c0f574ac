#include <QApplication>

#include "VorlixConfig.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral(VORLIX_APP_NAME));
    QApplication::setApplicationVersion(QStringLiteral(VORLIX_VERSION));
    return app.exec();
}
