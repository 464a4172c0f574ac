#pragma once

#include <QImage>
#include <QTimer>
#include <vector>

#include "StatusFixture.h"
#include "platform/EventLoop.h"
#include "platform/OverlayWindow.h"
#include "statusbar/DragOverlay.h"
#include "statusbar/StatusWindow.h"
#include "support/FakeMouse.h"
#include "support/FakeTicks.h"

// A drop-down window that records where it was asked to show.
class FakeWindow : public StatusWindow {
  public:
    explicit FakeWindow(int width = 150) : width(width) {}
    void show(int32_t top, int32_t left) override { place(top, left, false); }
    void asyncShow(int32_t top, int32_t left) override { place(top, left, true); }
    void hide() override {
        visible = false;
        ++hides;
    }
    int32_t getWidth() override { return width; }

    int width;
    bool visible = false;
    int shows = 0;
    int hides = 0;
    bool lastAsync = false;
    QPoint topLeft;  // (left, top) of the last show

  private:
    void place(int32_t top, int32_t left, bool async) {
        visible = true;
        ++shows;
        lastAsync = async;
        topLeft = QPoint(left, top);
    }
};

// An element with a drop-down window of the test's choosing, counting how drags end.
class WindowedProbe : public ProbeElement {
  public:
    explicit WindowedProbe(int width, std::shared_ptr<StatusWindow> window = nullptr)
        : ProbeElement(width), window(std::move(window)) {
        // Opaque drawing, so the highlight and the drag image show where the element is.
        painter = [](platform::Graphics& g, bool) {
            g.setForeColor(0x000000);
            g.fillRect(0, 0, g.width(), g.height());
        };
    }
    std::shared_ptr<StatusWindow> window;
    int moved = 0;
    int removed = 0;

  protected:
    std::shared_ptr<StatusWindow> Event_getWindow(bool) override { return window; }
    void Event_moved() override { ++moved; }
    void Event_removed() override { ++removed; }
};

// Adds a scripted mouse and tick counter to the status fixture; polling loops do not wait.
class SelectionFixture : public StatusFixture {
  protected:
    void SetUp() override {
        StatusFixture::SetUp();
        mouse = std::make_shared<platform::FakeMouse>();
        platform::Mouse::install(mouse);
        ticks = std::make_shared<platform::FakeTicks>(1000, 0);
        platform::TickCounter::install(ticks);
        platform::setYieldInterval(0);
    }
    void TearDown() override {
        StatusFixture::TearDown();
        platform::setYieldInterval(10);
        platform::TickCounter::install(nullptr);
        platform::Mouse::install(nullptr);
    }

    std::shared_ptr<WindowedProbe> add(bool right, int width = 10,
                                       std::shared_ptr<StatusWindow> window = nullptr) {
        auto e = std::make_shared<WindowedProbe>(width, std::move(window));
        StatusBar::addItem(e, right);
        return e;
    }
    // The middle of a slot, on the strip.
    static QPoint over(const std::shared_ptr<StatusProxy>& slot) {
        return QPoint(slot->Left() + slot->Width() / 2, 10);
    }
    // Presses the slot with the mouse where it is and the button then following the script.
    void press(const std::shared_ptr<StatusProxy>& slot, QPoint at,
               std::initializer_list<platform::FakeMouse::Step> steps) {
        mouse->set(at, true);
        mouse->script(steps);
        strip->press(slot.get());
    }
    // Opacity of the highlight layer at a point of the strip.
    static int highlightAlpha(int x) {
        const auto& overlay = StatusBar::state().overlay;
        return qAlpha(overlay->shownImage().pixel(x, 10));
    }

    std::shared_ptr<platform::FakeMouse> mouse;
    std::shared_ptr<platform::FakeTicks> ticks;
};
