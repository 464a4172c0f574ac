/*
 * Stands in for the real strip by keeping a list of live overlays and passing clicks straight to
 * items. Each view from createOverlayView adds its overlay when built and removes it when
 * destroyed, so the returned pointer's lifetime decides what overlays() shows.
 */
#include "support/FakeStrip.h"

#include <QMenuBar>
#include <algorithm>

#include "platform/OverlayView.h"
#include "platform/StatusBarItem.h"

namespace platform {

// Tracks an overlay for the fake strip's list for as long as the overlay lives.
class FakeOverlayView : public OverlayView {
  public:
    FakeOverlayView(FakeStrip& strip, OverlayWindow& overlay) : strip_(strip), overlay_(&overlay) {
        strip_.overlays_.push_back(overlay_);
    }
    ~FakeOverlayView() override {
        auto& v = strip_.overlays_;
        // Compacting with remove keeps the remaining overlays in creation order.
        v.erase(std::remove(v.begin(), v.end(), overlay_), v.end());
    }
    void overlayChanged(const OverlayWindow&) override {}

  private:
    // The destructor writes to this strip's list, so the strip must outlive its views.
    FakeStrip& strip_;
    OverlayWindow* overlay_;
};

FakeStrip::FakeStrip(int screenWidth, int leftMenusWidth)
    : screenWidth_(screenWidth), leftMenusWidth_(leftMenusWidth) {}

FakeStrip::~FakeStrip() = default;

void FakeStrip::setScreenWidth(int width) {
    // Stored before relayout() so that a layout reading screenWidth() gets the new width.
    screenWidth_ = width;
    relayout();
}

void FakeStrip::setLeftMenusWidth(int width) {
    leftMenusWidth_ = width;
    relayout();
}

std::unique_ptr<OverlayView> FakeStrip::createOverlayView(OverlayWindow& overlay) {
    return std::make_unique<FakeOverlayView>(*this, overlay);
}

void FakeStrip::press(StatusBarItem* item) {
    // A null or not yet created item is ignored without failing the test.
    if (item && item->isCreated()) item->raiseAction();
}

void FakeStrip::doubleClick(StatusBarItem* item) {
    if (item && item->isCreated()) item->raiseDoubleAction();
}

}  // namespace platform
