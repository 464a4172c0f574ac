#pragma once

#include <QAbstractNativeEventFilter>
#include <QPoint>
#include <cstdint>
#include <functional>

namespace platform {

// Hears from the X server when the pointer moves anywhere on the screen (XInput 2 raw motion
// on the root window, and motion over our own windows), so a loop that follows the pointer
// need not ask the server where it is while it has not moved, nor wake at all while it stays
// still.
class PointerMotion : public QAbstractNativeEventFilter {
  public:
    static PointerMotion& instance();

    // Listening is reference counted; true while the server tells us of motion.
    bool start();
    void stop();
    bool listening() const { return listening_; }
    // Motions heard since the program began; equal counts mean the pointer has not moved.
    uint64_t count() const { return count_; }
    // Runs f once, at the next motion heard; a later call replaces an earlier one.
    void onNextMotion(std::function<void()> f) { next_ = std::move(f); }
    // Where the last motion over one of our windows put the pointer, in root-window
    // coordinates; false when a motion elsewhere came after it, so the server must be asked.
    bool lastPosition(QPoint& root) const {
        if (positionKnown_) root = root_;
        return positionKnown_;
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    PointerMotion() = default;
    bool select(bool on);

    int users_ = 0;
    bool listening_ = false;
    bool installed_ = false;
    uint8_t opcode_ = 0;
    uint64_t count_ = 0;
    std::function<void()> next_;
    bool positionKnown_ = false;
    QPoint root_;
};

}  // namespace platform
