#pragma once

#include <QKeySequence>
#include <QString>
#include <memory>

namespace platform {

// The Command key of the Mac is Ctrl here.
class Keyboard {
  public:
    virtual ~Keyboard() = default;
    // Whether the Command key (Ctrl) is down at this moment.
    virtual bool AsyncCommandKey() = 0;

    static Keyboard& current();
    // nullptr restores the system keyboard.
    static void install(std::shared_ptr<Keyboard> keyboard);

    // A shortcut written with "Cmd" ("Cmd+Q") as Qt's key sequence with Ctrl.
    static QKeySequence shortcut(const QString& text);
};

// Asks the X server for the modifier state; without X11, Qt's own query.
class SystemKeyboard : public Keyboard {
  public:
    bool AsyncCommandKey() override;
};

}  // namespace platform
