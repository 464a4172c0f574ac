#pragma once

#include <QMetaObject>
#include <QPointer>
#include <vector>

#include "platform/StripBackend.h"

class QWidget;

namespace platform {

class StripWidget;

// The real strip: a frameless dock window across the top of the primary screen, MenuBarHeightMBS()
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
    // The on-strip overlays, painted over the items in this order.
    const std::vector<OverlayWindow*>& layers() const { return layers_; }

  protected:
    void layoutChanged() override;

  private:
    friend class StripLayerView;
    friend class MenuBarWatcher;
    void fitMenuBar();
    friend class StripWidget;
    friend class PanelWatcher;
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
