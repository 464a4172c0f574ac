#pragma once

#include <cstdint>

// A window that drops down from a menu-bar element, placed by the top-left corner of its
// content in main-screen coordinates.
class StatusWindow {
  public:
    virtual ~StatusWindow() = default;
    // Moves the window to (left, top) and shows it before returning.
    virtual void show(int32_t top, int32_t left) = 0;
    // Moves the window at once and shows it at the next pass of the event loop.
    virtual void asyncShow(int32_t top, int32_t left) = 0;
    virtual void hide() = 0;
    virtual int32_t getWidth() = 0;
};
