#pragma once

#include <QPoint>
#include <QRect>
#include <functional>
#include <memory>
#include <vector>

class QMenuBar;

namespace platform {

class OverlayView;
class OverlayWindow;
class StatusBarItem;

// What the status items stand on: the strip across the top of the screen. It keeps the items
// in the order they were created and their frames, laid out again at once after any change.
// The program uses the real Strip; tests install a FakeStrip.
class StripBackend {
  public:
    virtual ~StripBackend();

    // The installed strip; the real one is made on first use when none was installed.
    static std::shared_ptr<StripBackend> current();
    // Installs a strip for items and overlays made from now on; nullptr goes back to making the
    // real one on next use. Items already made stay on their strip.
    static void install(std::shared_ptr<StripBackend> strip);

    // The application's menus at the strip's left end. The strip does not own the bar.
    virtual void setMenuBar(QMenuBar* bar) = 0;
    virtual QMenuBar* menuBar() const = 0;

    // Runs f once the strip is on screen; a strip that shows nothing runs it at once.
    virtual void afterFirstPaint(std::function<void()> f) { f(); }

    // The strip's width, across which the items are laid out.
    virtual int screenWidth() const = 0;
    // Width taken by the menus at the left end; items do not reach into it.
    virtual int leftMenusWidth() const = 0;

    // Called by the items.
    void addItem(StatusBarItem* item);
    void removeItem(StatusBarItem* item);
    void itemLengthChanged(StatusBarItem* item);
    virtual void itemImageChanged(StatusBarItem* item) { (void)item; }
    virtual void itemToolTipChanged(StatusBarItem* item) { (void)item; }
    virtual std::unique_ptr<OverlayView> createOverlayView(OverlayWindow& overlay) = 0;

    // Items in creation order and their frames (origin top left of the main screen).
    const std::vector<StatusBarItem*>& items() const { return items_; }
    QRect frameOf(const StatusBarItem* item) const;
    // The item whose frame holds the point; items of width 0 and those that do not fit are
    // never hit.
    StatusBarItem* itemAt(QPoint p) const;

    // Delivers a left-button press or a double click at a point to the item there; true when an
    // item took it.
    bool pressAt(QPoint p);
    bool doubleClickAt(QPoint p);

  protected:
    // Lays the items out again; calls layoutChanged().
    void relayout();
    virtual void layoutChanged() {}

  private:
    struct Placed {
        QRect rect;
        bool fits = true;
    };
    std::vector<StatusBarItem*> items_;
    std::vector<Placed> frames_;
};

}  // namespace platform
