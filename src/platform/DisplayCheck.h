#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Whether an X server answers at DISPLAY, asked before Qt starts: Qt's xcb platform aborts
// the program when it finds none.
class DisplayCheck {
  public:
    // Empty when a connection to the display opens; otherwise why not, in one line for the
    // user that says an X11 display is needed and names DISPLAY.
    static QString problem(const QByteArray& display);
    // The same for the DISPLAY of the environment.
    static QString problem();
};

}  // namespace platform
