#include "app/SupportPage.h"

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
    return url + QStringLiteral("&platform=") + enc(platform) + QStringLiteral("&system=") +
           enc(systemVersion);
}

void SupportPage::reportBug(bool isBug) {
    const QString address = supportAddress(isBug, QStringLiteral(VORLIX_VERSION),
                                           isBug ? getPlatform() : QString(), systemVersion());
    platform::Desktop::current().ShowURL(QUrl::fromEncoded(address.toLatin1()));
}

QString SupportPage::getPlatform() {
    // The processor the program was built for, which is what a fault depends on.
    if (appType.isEmpty()) appType = QSysInfo::buildCpuArchitecture();
    return appType;
}

QString SupportPage::systemVersion() const {
    // The distribution, the kernel and the machine's own processor, which may differ from the
    // one the program was built for (a 32-bit build on a 64-bit system).
    return QStringLiteral("%1, %2 %3, %4")
        .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion(),
             QSysInfo::currentCpuArchitecture());
}
