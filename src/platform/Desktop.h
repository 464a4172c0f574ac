#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>
#include <vector>

namespace platform {

// Services of the desktop: web pages, fixed helper programs and message boxes.
class Desktop {
  public:
    virtual ~Desktop() = default;
    // Opens a page in the user's browser; true when the desktop took it.
    virtual bool ShowURL(const QUrl& url) = 0;
    // Starts a program found on PATH with an argument vector, never through a shell; a program
    // that is not there is silently skipped (false). With wait, returns once it has ended.
    virtual bool runProgram(const QString& program, const QStringList& arguments,
                            bool wait = false) = 0;
    virtual void MsgBox(const QString& text) = 0;

    static Desktop& current();
    // nullptr restores the system desktop.
    static void install(std::shared_ptr<Desktop> desktop);
};

class SystemDesktop : public Desktop {
  public:
    bool ShowURL(const QUrl& url) override;
    bool runProgram(const QString& program, const QStringList& arguments, bool wait) override;
    void MsgBox(const QString& text) override;
};

}  // namespace platform
