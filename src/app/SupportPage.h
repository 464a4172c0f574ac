#pragma once

#include <QString>

// The maker's support page, where a user reports a bug or asks for a feature. Its address
// carries the running version and, for a bug, the build's platform and the system it runs on.
class SupportPage {
  public:
    // Opens the page for a bug report (true) or a feature request (false) in the browser.
    void reportBug(bool isBug);
    // The platform word of this build, worked out once and kept.
    QString getPlatform();
    bool isMacOSPanther();
    // The text the system reports as its version ("Debian GNU/Linux 12 (bookworm)").
    QString systemVersion() const;

    // The pieces of the support-page address, for tests.
    static QString supportAddress(bool isBug, const QString& version, const QString& platform,
                                  const QString& systemVersion);
    static QString platformFor(qint64 executableBytes);

  private:
    QString appType;
};
