#pragma once

#include <memory>

namespace platform {

// The keyboard's modifier state, as the bar reads it: Ctrl held at a press on a bar item starts a
// drag of the item.
class Keyboard {
  public:
    virtual ~Keyboard() = default;
    // Whether Ctrl is down at this moment.
    virtual bool ctrlKeyDown() = 0;

    static Keyboard& current();
    // nullptr restores the system keyboard.
    static void install(std::shared_ptr<Keyboard> keyboard);
};

// Asks the X server for the modifier state; without X11, Qt's own query.
class SystemKeyboard : public Keyboard {
  public:
    bool ctrlKeyDown() override;
};

}  // namespace platform
