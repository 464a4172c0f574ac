#include "app/SupportPage.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSysInfo>
#include <QUrl>

#include "VorlixConfig.h"
#include "platform/Desktop.h"
#include "settings/Site.h"

QString SupportPage::supportAddress(bool isBug, const QString& version, const QString& platform,
                                    const QString& systemVersion) {
    // Every value is encoded: the system's version text is outside input, and a stray "&" or
    // "#" in it must not change what the address asks for.
    auto enc = [](const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    QString url =
        Site::address() + QStringLiteral("/support?product=Vorlix&version=") + enc(version);
    if (!isBug) return url + QStringLiteral("&severity=Feature%20Request");
    url += QStringLiteral("&platform=") + enc(platform) + QStringLiteral("&system=");
#if defined(Q_PROCESSOR_POWER)
    const QString suffix = QStringLiteral("%20PPC");
#else
    const QString suffix = QStringLiteral("%20Intel");
#endif
    const QString head = systemVersion.left(13);
    if (head.compare(QLatin1String("Mac OS X 10.3"), Qt::CaseInsensitive) == 0)
        return url + QStringLiteral("Mac%20OS%20X%2010.3");
    if (head.compare(QLatin1String("Mac OS X 10.4"), Qt::CaseInsensitive) == 0)
        return url + QStringLiteral("Mac%20OS%20X%2010.4") + suffix;
    if (head.compare(QLatin1String("Mac OS X 10.5"), Qt::CaseInsensitive) == 0)
        return url + QStringLiteral("Mac%20OS%20X%2010.5") + suffix;
    return url + enc(systemVersion);
}

void SupportPage::reportBug(bool isBug) {
    const QString address = supportAddress(isBug, QStringLiteral(VORLIX_VERSION),
                                           isBug ? getPlatform() : QString(), systemVersion());
    platform::Desktop::current().ShowURL(QUrl::fromEncoded(address.toLatin1()));
}

QString SupportPage::platformFor(qint64 executableBytes) {
    return executableBytes > 5 * 1048576 ? QStringLiteral("Universal") : QStringLiteral("PPC");
}

QString SupportPage::getPlatform() {
    if (appType.isEmpty()) {
        // An executable that cannot be measured counts as the small build.
        const QFileInfo exe(QCoreApplication::applicationFilePath());
        appType = platformFor(exe.exists() ? exe.size() : 0);
    }
    return appType;
}

bool SupportPage::isMacOSPanther() {
    static const bool isPanther =
        systemVersion().contains(QLatin1String("Mac OS X 10.3"), Qt::CaseInsensitive);
    return isPanther;
}

QString SupportPage::systemVersion() const {
    return QSysInfo::prettyProductName();
}
