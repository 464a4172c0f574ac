#include "platform/Strip.h"

#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "platform/FloatingImageWindow.h"
#include "platform/OverlayView.h"
#include "platform/OverlayWindow.h"
#include "platform/StripLayout.h"
#include "platform/StripWidget.h"
#include "platform/X11.h"

namespace platform {

namespace {
// Widgets may only go while the application is still there; at the very end they are left to
// the process's exit.
template <class W>
void dispose(QPointer<W>& w) {
    if (w && QCoreApplication::instance()) delete w.data();
}

void applicationWideShortcuts(const QList<QAction*>& actions) {
    for (QAction* a : actions) {
        a->setShortcutContext(Qt::ApplicationShortcut);
        if (QMenu* m = a->menu()) applicationWideShortcuts(m->actions());
    }
}

const char* kMenuBarStyle = R"(
QMenuBar { background: transparent; border: none; padding: 0px; spacing: 0px; font-size: 13px; }
QMenuBar::item { background: transparent; color: #1d1d1f; padding: 1px 8px; margin: 1px 1px;
                 border-radius: 4px; }
QMenuBar::item:selected, QMenuBar::item:pressed { background: rgba(0, 0, 0, 0.10); }
QMenu { background: #fbfbfc; border: 1px solid #c6c8cc; padding: 4px 0px; }
QMenu::item { padding: 4px 24px 4px 18px; color: #1d1d1f; }
QMenu::item:selected { background: #2f6fdb; color: white; border-radius: 3px; margin: 0px 4px; }
QMenu::item:disabled { color: #a0a0a6; }
QMenu::separator { height: 1px; background: #dcdde0; margin: 4px 8px; }
)";
}  // namespace

// The highlight layer: the strip paints it over the items.
class StripLayerView : public OverlayView {
  public:
    StripLayerView(Strip& strip, OverlayWindow& overlay) : strip_(strip), overlay_(&overlay) {
        strip_.layers_.push_back(overlay_);
    }
    ~StripLayerView() override {
        auto& v = strip_.layers_;
        v.erase(std::remove(v.begin(), v.end(), overlay_), v.end());
        if (strip_.widget_) strip_.widget_->update();
    }
    void overlayChanged(const OverlayWindow&) override {
        if (strip_.widget_) strip_.widget_->update();
    }

  private:
    Strip& strip_;
    OverlayWindow* overlay_;
};

// A floating overlay's own window, made when it is first shown.
class FloatingView : public OverlayView {
  public:
    ~FloatingView() override { dispose(window_); }
    void overlayChanged(const OverlayWindow& overlay) override {
        if (!window_) {
            if (!overlay.isVisible()) return;
            window_ = new FloatingImageWindow;
        }
        window_->follow(overlay);
    }

  private:
    QPointer<FloatingImageWindow> window_;
};

// Fits the hosted menu bar again when its menus change.
class MenuBarWatcher : public QObject {
  public:
    MenuBarWatcher(Strip& strip, QObject* parent) : QObject(parent), strip_(strip) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::ActionAdded:
            case QEvent::ActionChanged:
            case QEvent::ActionRemoved:
            case QEvent::FontChange:
            case QEvent::StyleChange:
                QTimer::singleShot(0, this, [this] { strip_.fitMenuBar(); });
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    Strip& strip_;
};

// Hears the root window's properties that tell of other panels coming, going or changing the
// space they reserve, and has the strip stand again once they settle.
class PanelWatcher : public QObject, public QAbstractNativeEventFilter {
  public:
    PanelWatcher(Strip& strip, QObject* parent) : QObject(parent), strip_(strip) {
        settle_.setSingleShot(true);
        settle_.setInterval(100);
        QObject::connect(&settle_, &QTimer::timeout, this, [this] { strip_.screenChanged(); });
        xcb_connection_t* c = X11::connection();
        if (!c) return;
        root_ = X11::rootWindow(c);
        workArea_ = X11::atom(c, "_NET_WORKAREA");
        clients_ = X11::atom(c, "_NET_CLIENT_LIST");
        X11::watchRootProperties(c);
        QCoreApplication::instance()->installNativeEventFilter(this);
        installed_ = true;
    }
    ~PanelWatcher() override {
        if (installed_ && QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        auto* e = static_cast<xcb_generic_event_t*>(message);
        if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        auto* p = reinterpret_cast<xcb_property_notify_event_t*>(e);
        if (p->window == root_ && (p->atom == workArea_ || p->atom == clients_)) settle_.start();
        return false;
    }

  private:
    Strip& strip_;
    QTimer settle_;
    bool installed_ = false;
    xcb_window_t root_ = XCB_NONE;
    xcb_atom_t workArea_ = XCB_NONE;
    xcb_atom_t clients_ = XCB_NONE;
};

Strip::Strip() {
    widget_ = new StripWidget(*this);
    filter_ = new MenuBarWatcher(*this, widget_);
    new PanelWatcher(*this, widget_);
    if (auto* app = qGuiApp) {
        QObject::connect(app, &QGuiApplication::primaryScreenChanged, widget_, [this] {
            followPrimaryScreen();
            screenChanged();
        });
        QObject::connect(app, &QGuiApplication::screenAdded, widget_, [this] { screenChanged(); });
        // The removed screen is still listed while the signal is on its way.
        QObject::connect(app, &QGuiApplication::screenRemoved, widget_, [this] {
            QTimer::singleShot(0, widget_, [this] {
                screenChanged();
                bringBackStrayWindows();
            });
        });
    }
    followPrimaryScreen();
}

void Strip::followPrimaryScreen() {
    for (const auto& c : screenConnections_) QObject::disconnect(c);
    screenConnections_.clear();
    QScreen* s = QGuiApplication::primaryScreen();
    if (!s || !widget_) return;
    screenConnections_.push_back(
        QObject::connect(s, &QScreen::geometryChanged, widget_, [this] { screenChanged(); }));
    screenConnections_.push_back(QObject::connect(s, &QScreen::availableGeometryChanged, widget_,
                                                  [this] { screenChanged(); }));
}

void Strip::bringBackStrayWindows() {
    QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary) return;
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == widget_ || !w->isVisible() || w->windowType() == Qt::ToolTip) continue;
        const QRect f = w->frameGeometry();
        // A window that some monitor shows at least a quarter of stays where the user put it;
        // one that is off every monitor, or only peeks in at an edge, comes onto the primary.
        qint64 shown = 0;
        for (const QScreen* s : screens) {
            const QRect i = s->geometry().intersected(f);
            shown = std::max(shown, qint64(i.width()) * i.height());
        }
        if (4 * shown >= qint64(f.width()) * f.height()) continue;
        const QRect a = primary->availableGeometry();
        const int x = std::clamp(f.left(), a.left(), std::max(a.left(), a.right() + 1 - f.width()));
        const int y = std::clamp(f.top(), a.top(), std::max(a.top(), a.bottom() + 1 - f.height()));
        w->move(x, y);
    }
}

Strip::~Strip() {
    dispose(widget_);
}

void Strip::setMenuBar(QMenuBar* bar) {
    if (menuBar_ == bar) return;
    if (menuBar_ && menuBar_->parent() == widget_) menuBar_->hide();
    menuBar_ = bar;
    if (bar && widget_) {
        bar->setNativeMenuBar(false);
        bar->setParent(widget_);
        bar->setStyleSheet(QString::fromLatin1(kMenuBarStyle));
        applicationWideShortcuts(bar->actions());
        bar->installEventFilter(filter_);
        bar->show();
        fitMenuBar();
    }
    relayout();
    show();
}

void Strip::fitMenuBar() {
    if (!menuBar_ || menuBar_->parent() != widget_) return;
    // The size is only right once the style sheet has been applied.
    menuBar_->ensurePolished();
    const QRect want(6, 0, menuBar_->sizeHint().width(), StripLayout::kHeight - 1);
    if (menuBar_->geometry() == want) return;
    menuBar_->setGeometry(want);
    relayout();
}

QMenuBar* Strip::menuBar() const {
    return menuBar_;
}

int Strip::screenWidth() const {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 1024;
}

int Strip::leftMenusWidth() const {
    return menuBar_ && menuBar_->isVisibleTo(widget_) ? menuBar_->geometry().right() + 1 : 0;
}

std::unique_ptr<OverlayView> Strip::createOverlayView(OverlayWindow& overlay) {
    if (overlay.placement() == OverlayWindow::Placement::OnStrip)
        return std::make_unique<StripLayerView>(*this, overlay);
    return std::make_unique<FloatingView>();
}

void Strip::itemImageChanged(StatusBarItem*) {
    if (widget_) widget_->update();
}

void Strip::itemToolTipChanged(StatusBarItem*) {}

void Strip::show() {
    if (!widget_ || widget_->isVisible()) return;
    widget_->place();
    widget_->winId();  // the native window must exist before it gets its dock properties
    widget_->markAsDock();
    widget_->show();
    widget_->markAsDock();
}

QWidget* Strip::widget() const {
    return widget_;
}

void Strip::layoutChanged() {
    show();
    if (widget_) widget_->update();
}

void Strip::screenChanged() {
    if (!widget_) return;
    if (!widget_->place()) return;
    if (widget_->isVisible()) widget_->markAsDock();
    relayout();
}

}  // namespace platform
