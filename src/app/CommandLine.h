#pragma once

#include <QString>
#include <QStringList>

// The program takes no settings on its command line; it only answers --help and --version,
// which must work without a display.
class CommandLine {
  public:
    enum class Action { Run, Help, Version, Error };

    // Reads the arguments after the program name.
    explicit CommandLine(const QStringList& arguments);

    Action action() const { return action_; }
    // What to print: the help or version text on standard output, or the error (without the
    // program name) on standard error.
    QString text() const { return text_; }

    static QString helpText();
    static QString versionText();

    // Exit statuses of a run that ends before the bar is shown.
    static constexpr int kUsageError = 2;
    static constexpr int kNoDisplay = 1;
    static constexpr int kMissingFiles = 1;
    static constexpr int kWriteError = 1;

  private:
    Action action_ = Action::Run;
    QString text_;
};
