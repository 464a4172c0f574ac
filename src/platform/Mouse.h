#pragma once

#include <QPoint>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

// The mouse as our click-and-hold and drag loops read it: the position on the main screen (origin
// top left) and whether the left button is down, both at the moment of the call.
class Mouse {
  public:
    virtual ~Mouse() = default;
    virtual QPoint position() = 0;
    virtual bool buttonDown() = 0;
    int MouseX() { return position().x(); }
    int MouseY() { return position().y(); }
    bool MouseDown() { return buttonDown(); }

    // Hearing of motion, for loops that follow the pointer: while listening (and only when the
    // mouse can tell), equal motion counts mean the pointer stayed where it was, and
    // onNextMotion runs its function once at the next motion. Listening is counted: every
    // listen(true) wants its listen(false).
    virtual bool listen(bool on) {
        (void)on;
        return false;
    }
    virtual bool hearsMotion() const { return false; }
    virtual uint64_t motionCount() const { return 0; }
    virtual void onNextMotion(std::function<void()> f) { (void)f; }

    static Mouse& current();
    // nullptr restores the system mouse.
    static void install(std::shared_ptr<Mouse> mouse);
};

// Asks the X server (xcb_query_pointer); without X11, Qt's idea of the cursor and buttons.
// While it listens for motion, the position is asked again only after the pointer moved.
class SystemMouse : public Mouse {
  public:
    QPoint position() override;
    bool buttonDown() override;
    bool listen(bool on) override;
    bool hearsMotion() const override;
    uint64_t motionCount() const override;
    void onNextMotion(std::function<void()> f) override;

  private:
    bool known_ = false;
    QPoint last_;
    uint64_t countAtLast_ = 0;
};

}  // namespace platform
