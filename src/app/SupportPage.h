#pragma once

#include <QString>

// The maker's support page, where a user reports a bug or asks for a feature. Its address
// carries the running version and, for a bug, the build's processor and the system it runs on.
class SupportPage {
  public:
    // Opens the page for a bug report (true) or a feature request (false) in the browser.
    void reportBug(bool isBug);
    // The processor architecture the program is built for ("x86_64", "arm64").
    QString getPlatform();
    // The system as a bug report names it: distribution, kernel and processor
    // ("Debian GNU/Linux 12 (bookworm), linux 6.1.0-18-amd64, x86_64").
    QString systemVersion() const;

    // The pieces of the support-page address, for tests.
    static QString supportAddress(bool isBug, const QString& version, const QString& platform,
                                  const QString& systemVersion);

  private:
    QString appType;
};
