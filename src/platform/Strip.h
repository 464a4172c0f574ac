#pragma once

#include <QImage>
#include <QMetaObject>
#include <QPointer>
#include <QRect>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/StripBackend.h"

class QWidget;

namespace platform {

class PlaceWatcher;
class StripWidget;

// The real strip: a frameless dock window across the top of the primary screen, menuBarHeight()
// high, reserving its space under X11, with the application's menus at the left and the status
// items at the right. It shows itself when the first item or the menus arrive.
class Strip : public StripBackend {
  public:
    Strip();
    ~Strip() override;

    // The bar goes into the strip's window (its Qt parent becomes the strip) and its actions'
    // shortcuts work in every window of the program, as a menu bar's do.
    void setMenuBar(QMenuBar* bar) override;
    QMenuBar* menuBar() const override;
    int screenWidth() const override;
    int leftMenusWidth() const override;

    std::unique_ptr<OverlayView> createOverlayView(OverlayWindow& overlay) override;
    void itemImageChanged(StatusBarItem* item) override;
    void itemToolTipChanged(StatusBarItem* item) override;

    void show();
    QWidget* widget() const;
    // Runs f once the strip has first been painted (at once after that), so start-up work that
    // nothing on screen needs waits until the bar is up.
    void afterFirstPaint(std::function<void()> f) override;
    static constexpr int kFirstPaintWaitMs = 1000;
    // An item's tool tip as the tool-tip window is given it: plain text, escaped.
    static QString toolTipMarkup(const QString& text);
    // The on-strip overlays, painted over the items in this order.
    const std::vector<OverlayWindow*>& layers() const { return layers_; }
    // Where the item's image is drawn, clipped to its frame; empty when it is not drawn.
    QRect drawnRect(const StatusBarItem* item) const;

  protected:
    void layoutChanged() override;

  private:
    friend class StripLayerView;
    friend class MenuBarWatcher;
    void fitMenuBar();
    void showMenuBar();
    friend class StripWidget;
    void firstPainted();
    // Repaints a part of the window, nothing for an empty rectangle.
    void repaint(const QRect& r);
    // The item whose tool tip is on screen, shown at a global position.
    void toolTipShown(const StatusBarItem* item, QPoint globalPos);

    // What each item last had on screen, so only what changed is painted again.
    struct Shown {
        QRect rect;
        QImage image;
    };
    std::unordered_map<const StatusBarItem*, Shown> shown_;
    bool painted_ = false;
    std::vector<std::function<void()>> waiting_;
    const StatusBarItem* tipItem_ = nullptr;
    QPoint tipPos_;
    friend class PanelWatcher;
    QPointer<PlaceWatcher> placeWatcher_;
    // Stands again on the primary screen, below other panels, and reserves its space anew.
    void screenChanged();
    void followPrimaryScreen();
    // A window left off every monitor (its monitor went) comes back onto the primary one.
    void bringBackStrayWindows();

    QPointer<StripWidget> widget_;
    QPointer<QMenuBar> menuBar_;
    QObject* filter_ = nullptr;
    std::vector<OverlayWindow*> layers_;
    std::vector<QMetaObject::Connection> screenConnections_;
};

}  // namespace platform
