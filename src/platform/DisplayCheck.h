#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Whether DISPLAY leads to an X11 screen, asked where Qt's xcb platform would otherwise abort
// or crash the program. Each problem is one line for the user that says an X11 display is
// needed, names DISPLAY and says why.
class DisplayCheck {
  public:
    // What the name alone shows, without a connection: unset, not a display name, or naming no
    // screen. Empty when it names one.
    static QString nameProblem(const QByteArray& display);
    // The name, then a connection: no server answers there, or the server has no such screen.
    // Empty when a connection to the screen opens.
    static QString problem(const QByteArray& display);
    // The same for the DISPLAY of the environment.
    static QString problem();
};

}  // namespace platform
