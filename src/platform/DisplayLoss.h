#pragma once

#include <functional>

namespace platform {

// Ends the program our way when the X server goes away (a logout, a crashed server). Qt's X11
// plugin would call exit() from inside the event loop: the program's own shutdown never runs
// (its lock stays behind) and the exit handlers destroy windows of static lifetime against a
// dead connection and a half torn-down Qt, which crashes. Qt logs a warning on the main thread
// just before it exits; the first message logged there once the connection has broken is taken
// as the sign. Should that warning be silenced by logging rules, the exit itself is caught.
class DisplayLoss {
  public:
    // Starts watching. Once the connection is gone, `shutDown` runs once on the main thread, and
    // then the process ends with status 1 without returning to Qt: nothing is drawn and no X
    // request is made after that. Call once every object of static lifetime that holds windows
    // exists, so that the exit is caught before their destructors run.
    static void watch(std::function<void()> shutDown);
    // The run ended by its own shutdown: an exit from now on is none of this.
    static void stopWatching();
    // Whether the connection to the X server has broken (false off X11).
    static bool connectionBroken();

    // Seams for tests: whether the connection has broken, and how the process ends (by default
    // the standard streams are flushed and the process ends at once, no exit handler run).
    static void setConnectionProbe(std::function<bool()> probe);
    static void setEnd(std::function<void(int status)> end);
    // Tests: stops watching and puts the seams back.
    static void reset();
};

}  // namespace platform
