#pragma once

#include <QAbstractNativeEventFilter>
#include <QPoint>
#include <cstdint>
#include <vector>

class QWidget;

namespace platform {

// Moves a top-level window on the X server behind Qt's back, and keeps the server's notice of
// the move from Qt. Qt answers every notice of a move with questions to the server (where the
// window now stands, what frame it has), each a round trip that wakes the program twice; for a
// window that is put out of sight and brought back to the very place Qt knows, Qt has nothing
// to learn. Qt's idea of the window's place stays where it was.
class QuietMove : public QAbstractNativeEventFilter {
  public:
    static QuietMove& instance();

    // Moves the window's top-left corner to a point in root-window pixels; false when there
    // is no X server or the window has none yet.
    bool moveTo(QWidget* w, QPoint native);
    // Brings the window back to where Qt has it.
    bool moveBack(QWidget* w);
    // Where Qt has the window, in root-window pixels; false when that is not known for certain
    // (a fractional scale), and the window had better be moved through Qt.
    static bool qtPlace(const QWidget* w, QPoint& native);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    QuietMove() = default;
    struct Expected {
        uint32_t window;
        int16_t x, y;
    };
    // The notices still to come for our own moves, oldest first.
    std::vector<Expected> expected_;
    bool installed_ = false;
};

}  // namespace platform
