/*
 * Stands in for the desktop in tests: calls are stored in order and nothing is opened, started or
 * shown.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <vector>

#include "platform/Desktop.h"

namespace platform {

// Records what was asked of it.
class FakeDesktop : public Desktop {
  public:
    struct Run {
        QString program;
        QStringList arguments;
        bool wait = false;
    };
    bool ShowURL(const QUrl& url) override {
        urls.push_back(url);
        return true;
    }
    // The run is recorded even when programsPresent is false, so a test can play a missing program
    // and still see what was tried.
    bool runProgram(const QString& program, const QStringList& arguments, bool wait) override {
        runs.push_back({program, arguments, wait});
        return programsPresent;
    }
    void MsgBox(const QString& text) override { messages.push_back(text); }

    std::vector<QUrl> urls;
    std::vector<Run> runs;
    std::vector<QString> messages;
    bool programsPresent = true;
};

}  // namespace platform
