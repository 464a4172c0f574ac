#pragma once

#include <QMenuBar>
#include <QPointer>
#include <vector>

#include "platform/StripBackend.h"

namespace platform {

// A strip without widgets for tests: it lays items out like the real one and lets a test
// press or double-click an item and read frames, images, tool tips and overlays.
class FakeStrip : public StripBackend {
  public:
    explicit FakeStrip(int screenWidth = 1280, int leftMenusWidth = 0);
    ~FakeStrip() override;

    void setMenuBar(QMenuBar* bar) override { menuBar_ = bar; }
    QMenuBar* menuBar() const override { return menuBar_; }
    int screenWidth() const override { return screenWidth_; }
    int leftMenusWidth() const override { return leftMenusWidth_; }
    void setScreenWidth(int width);
    void setLeftMenusWidth(int width);

    std::unique_ptr<OverlayView> createOverlayView(OverlayWindow& overlay) override;
    // Overlays made while this strip was installed and still alive, oldest first.
    const std::vector<OverlayWindow*>& overlays() const { return overlays_; }

    // Clicks as the real strip delivers them.
    void press(StatusBarItem* item);
    void doubleClick(StatusBarItem* item);
    // How often the layout was computed; lets a test see that nothing changed.
    int layoutCount() const { return layoutCount_; }

  protected:
    void layoutChanged() override { ++layoutCount_; }

  private:
    friend class FakeOverlayView;
    int screenWidth_;
    int leftMenusWidth_;
    QPointer<QMenuBar> menuBar_;
    std::vector<OverlayWindow*> overlays_;
    int layoutCount_ = 0;
};

}  // namespace platform
