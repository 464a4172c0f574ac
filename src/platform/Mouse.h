#pragma once

#include <QPoint>
#include <deque>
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

    static Mouse& current();
    // nullptr restores the system mouse.
    static void install(std::shared_ptr<Mouse> mouse);
};

// Asks the X server (xcb_query_pointer); without X11, Qt's idea of the cursor and buttons.
class SystemMouse : public Mouse {
  public:
    QPoint position() override;
    bool buttonDown() override;
};

// A scripted mouse. Each read of the button takes the next step of the script, if any, so a
// loop that polls the button once per pass sees one step per pass; after the last step the
// mouse stays where that step left it.
class FakeMouse : public Mouse {
  public:
    struct Step {
        QPoint pos;
        bool down = false;
        int ticks = 0;  // the installed FakeTicks moves on by this much when the step is taken
    };

    QPoint position() override { return pos_; }
    bool buttonDown() override;
    void set(QPoint pos, bool down) {
        pos_ = pos;
        down_ = down;
    }
    void script(std::initializer_list<Step> steps) { steps_.insert(steps_.end(), steps); }
    void clearScript() { steps_.clear(); }
    size_t stepsLeft() const { return steps_.size(); }
    int buttonReads() const { return reads_; }

  private:
    QPoint pos_;
    bool down_ = false;
    std::deque<Step> steps_;
    int reads_ = 0;
};

}  // namespace platform
