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

}  // namespace platform
