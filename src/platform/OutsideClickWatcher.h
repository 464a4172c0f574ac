#pragma once

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <functional>

namespace platform {

// Hears a mouse button pressed anywhere on the screen outside the program's own windows, as a
// menu notices the click that should close it. Window managers differ in what such a click
// does to the keyboard focus (a click on the bare desktop moves it under some and leaves it
// where it was under others), so the focus alone cannot tell; the press itself is heard
// through XInput 2 raw button events on the root window, which reach us whoever holds the
// pointer and take nothing from the program the click was meant for.
class OutsideClickWatcher : public QAbstractNativeEventFilter {
  public:
    static OutsideClickWatcher& instance();

    // Runs onOutsideClick from the event loop at each press of a button (not the wheel)
    // outside our windows, until stop(). False when the server cannot tell (no X11, no
    // XInput 2); a later call replaces the function.
    bool start(std::function<void()> onOutsideClick);
    void stop();
    bool watching() const { return watching_; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    OutsideClickWatcher() = default;
    bool select(bool on);
    void judgeLater(xcb_connection_t* c, xcb_timestamp_t time);
    void noteOwnPress(xcb_connection_t* c, xcb_window_t window, int x, int y, xcb_timestamp_t time);
    void judge(xcb_timestamp_t time);

    bool watching_ = false;
    bool installed_ = false;
    uint8_t opcode_ = 0;
    // A raw press is judged once the events it came with are in: a window of ours that the
    // press went to hears it before the check sent to marker_ comes back.
    xcb_window_t marker_ = XCB_NONE;
    xcb_atom_t markerType_ = XCB_NONE;
    xcb_timestamp_t ownPress_ = 0;  // the last press one of our windows got
    xcb_timestamp_t judged_ = 0;    // the last press judged
    std::function<void()> onOutsideClick_;
};

}  // namespace platform
