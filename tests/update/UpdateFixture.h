#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

#include "platform/Resources.h"
#include "support/FakeDesktop.h"
#include "support/SettingsFolder.h"
#include "update/CurlHttpSocket.h"
#include "update/UpdateSocket.h"
#include "update/UpdateWindow.h"

// The application named and versioned as a release would be, a fake desktop, a temporary
// settings folder, and no update window or redirected service left behind.
class UpdateFixture : public SettingsFolder {
  protected:
    void SetUp() override {
        SettingsFolder::SetUp();
        oldName = QCoreApplication::applicationName();
        oldVersion = QCoreApplication::applicationVersion();
        QCoreApplication::setApplicationName(QStringLiteral("Vorlix"));
        QCoreApplication::setApplicationVersion(QStringLiteral("1.2"));
        desktop = std::make_shared<platform::FakeDesktop>();
        platform::Desktop::install(desktop);
    }
    void TearDown() override {
        // A check a test left running ends here, so the next test starts its own.
        QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit");
        // Deleted, not closed: a window left open by a test stores nothing.
        delete UpdateWindow::existing();
        // Back to the refused local port the test main sets, never the real service.
        UpdateSocket::setServiceAddress(QStringLiteral("http://127.0.0.1:9/rpc"));
        CurlHttpSocket::setProgram(QString());
        CurlHttpSocket::setTimeLimit(0);
        platform::Desktop::install(nullptr);
        QCoreApplication::setApplicationName(oldName);
        QCoreApplication::setApplicationVersion(oldVersion);
        SettingsFolder::TearDown();
    }

    std::shared_ptr<platform::FakeDesktop> desktop;

  private:
    QString oldName, oldVersion;
};
