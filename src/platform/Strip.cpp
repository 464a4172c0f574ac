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
#include <QToolTip>
#include <algorithm>
#include <cstring>

#include "platform/FloatingImageWindow.h"
#include "platform/OverlayView.h"
#include "platform/OverlayWindow.h"
#include "platform/Screens.h"
#include "platform/StatusBarItem.h"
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
// The smallest rectangle holding every pixel in which two pictures of one size differ.
QRect differingRect(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.depth() != 32 || b.depth() != 32) return a.rect() | b.rect();
    int top = -1, bottom = -1, left = a.width(), right = -1;
    const int bytes = a.width() * 4;
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        if (std::memcmp(ra, rb, bytes) == 0) continue;
        if (top < 0) top = y;
        bottom = y;
        int x0 = 0;
        while (ra[x0] == rb[x0]) ++x0;
        int x1 = a.width() - 1;
        while (ra[x1] == rb[x1]) --x1;
        left = std::min(left, x0);
        right = std::max(right, x1);
    }
    return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// A rectangle of an image's pixels in the image's own (logical) units, rounded outward.
QRect logical(const QRect& pixels, const QImage& image) {
    const double dpr = image.devicePixelRatio();
    if (pixels.isEmpty() || dpr == 1.0) return pixels;
    return QRectF(pixels.x() / dpr, pixels.y() / dpr, pixels.width() / dpr, pixels.height() / dpr)
        .toAlignedRect();
}

// The smallest rectangle holding every pixel that is not fully transparent.
QRect coveredRect(const QImage& image) {
    if (image.isNull()) return QRect();
    QImage clear(image.size(), image.format());
    clear.fill(Qt::transparent);
    return differingRect(image, clear);
}
}  // namespace

// The highlight layer: the strip paints it over the items. Only what a change touches is
// painted again: the pixels that differ while the layer stays where it is, else what it
// covered before and covers now.
class StripLayerView : public OverlayView {
  public:
    StripLayerView(Strip& strip, OverlayWindow& overlay) : strip_(strip), overlay_(&overlay) {
        strip_.layers_.push_back(overlay_);
    }
    ~StripLayerView() override {
        auto& v = strip_.layers_;
        v.erase(std::remove(v.begin(), v.end(), overlay_), v.end());
        strip_.repaint(painted_);
    }
    void overlayChanged(const OverlayWindow& overlay) override {
        const bool visible = overlay.isVisible() && overlay.Transparency() > 0;
        const QImage& image = overlay.shownImage();
        QRect now = visible
                        ? logical(coveredRect(image), image).translated(overlay.frame().topLeft())
                        : QRect();
        if (visible && visible_ && overlay.frame() == frame_ &&
            overlay.Transparency() == opacity_ && image.size() == image_.size() &&
            image.format() == image_.format() &&
            image.devicePixelRatio() == image_.devicePixelRatio()) {
            const QRect changed = logical(differingRect(image, image_), image);
            if (!changed.isEmpty()) strip_.repaint(changed.translated(frame_.topLeft()));
        } else {
            strip_.repaint(painted_ | now);
        }
        visible_ = visible;
        frame_ = overlay.frame();
        opacity_ = overlay.Transparency();
        image_ = image;
        painted_ = now;
    }

  private:
    Strip& strip_;
    OverlayWindow* overlay_;
    // What the strip last showed of the layer.
    bool visible_ = false;
    QRect frame_;
    double opacity_ = 1.0;
    QImage image_;
    QRect painted_;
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
        const std::vector<xcb_atom_t> watched =
            X11::atoms(c, {"_NET_WORKAREA", "_NET_CLIENT_LIST"});
        workArea_ = watched[0];
        clients_ = watched[1];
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

// Hears where the window system puts the strip: after it is mapped, whenever it or a frame a
// window manager put it in moves, and when it is put into another frame. What drops down from
// the strip is placed from there, not from where the strip asked to stand, which a window
// manager may have ignored.
class PlaceWatcher : public QObject, public QAbstractNativeEventFilter {
  public:
    PlaceWatcher(StripWidget& widget) : QObject(&widget), widget_(widget) {
        check_.setSingleShot(true);
        check_.setInterval(0);
        QObject::connect(&check_, &QTimer::timeout, this, [this] { check(); });
        settled_.setSingleShot(true);
        settled_.setInterval(kSettleMs);
        QObject::connect(&settled_, &QTimer::timeout, this, [this] { check(); });
        if (!X11::connection()) return;
        QCoreApplication::instance()->installNativeEventFilter(this);
        installed_ = true;
    }
    ~PlaceWatcher() override {
        if (installed_ && QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        xcb_window_t w = XCB_NONE;
        switch (e->response_type & 0x7f) {
            case XCB_CONFIGURE_NOTIFY:
                w = reinterpret_cast<const xcb_configure_notify_event_t*>(e)->window;
                break;
            case XCB_REPARENT_NOTIFY:
                w = reinterpret_cast<const xcb_reparent_notify_event_t*>(e)->window;
                break;
            case XCB_MAP_NOTIFY:
                w = reinterpret_cast<const xcb_map_notify_event_t*>(e)->window;
                break;
            default:
                return false;
        }
        const auto self = static_cast<xcb_window_t>(widget_.internalWinId());
        if (w != XCB_NONE &&
            (w == self || std::find(frames_.begin(), frames_.end(), w) != frames_.end()))
            check_.start();
        return false;
    }

    // Looks again a moment after the strip asked for a place: a window manager that ignores the
    // request sends nothing, and Qt would go on believing the strip stands where it asked.
    void checkAfterPlacing() {
        if (installed_) settled_.start();
    }
    static constexpr int kSettleMs = 250;

  private:
    void check() {
        xcb_connection_t* c = X11::connection();
        const auto self = static_cast<xcb_window_t>(widget_.internalWinId());
        if (!c || self == XCB_NONE) return;
        // A frame moving says nothing to the window inside it, so the frames are heard too.
        const std::vector<xcb_window_t> frames = X11::ancestors(c, self);
        for (xcb_window_t w : frames_)
            if (std::find(frames.begin(), frames.end(), w) == frames.end())
                X11::watchStructure(c, w, false);
        for (xcb_window_t w : frames)
            if (std::find(frames_.begin(), frames_.end(), w) == frames_.end())
                X11::watchStructure(c, w, true);
        frames_ = frames;
        const QRect device = X11::rootGeometry(c, self);
        if (device.isEmpty()) return;
        const QPoint at = Screens::logicalCornerFromNative(device.topLeft());
        widget_.positionReported(at);
        // Qt places the menus from where it believes the window stands; a window manager that
        // moves the frame without saying so leaves it believing the old place. Told once for
        // each place, so a belief that rounds differently cannot start a loop.
        if (widget_.geometry().topLeft() == at) {
            told_ = QRect();
        } else if (device != told_) {
            told_ = device;
            X11::tellOwnWindow(c, self, device);
        }
    }

    StripWidget& widget_;
    QTimer check_;
    QTimer settled_;
    bool installed_ = false;
    std::vector<xcb_window_t> frames_;
    QRect told_;
};

Strip::Strip() {
    widget_ = new StripWidget(*this);
    filter_ = new MenuBarWatcher(*this, widget_);
    new PanelWatcher(*this, widget_);
    placeWatcher_ = new PlaceWatcher(*widget_);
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
        bar->hide();
        bar->setParent(widget_);
        applicationWideShortcuts(bar->actions());
        // Styling the menus is a good part of start-up; the items come first, the menus a
        // moment later.
        afterFirstPaint([this, menus = QPointer<QMenuBar>(bar)] {
            if (menus && menus == menuBar_) showMenuBar();
        });
    }
    relayout();
    show();
}

void Strip::showMenuBar() {
    if (!menuBar_ || menuBar_->parent() != widget_) return;
    menuBar_->setStyleSheet(QString::fromLatin1(kMenuBarStyle));
    menuBar_->installEventFilter(filter_);
    menuBar_->show();
    fitMenuBar();
}

void Strip::afterFirstPaint(std::function<void()> f) {
    if (painted_ || !widget_) {
        f();
        return;
    }
    if (waiting_.empty()) {
        // A strip that is never painted (no display shows it) still gets there.
        QTimer::singleShot(kFirstPaintWaitMs, widget_, [this] { firstPainted(); });
    }
    waiting_.push_back(std::move(f));
}

void Strip::firstPainted() {
    if (painted_) return;
    painted_ = true;
    // After the paint has reached the screen, not inside it.
    QTimer::singleShot(0, widget_, [this] {
        auto waiting = std::move(waiting_);
        waiting_.clear();
        for (auto& f : waiting) f();
    });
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
    // The strip's own width: other panels at the sides take the rest of the monitor.
    if (widget_ && widget_->stand().width > 0) return widget_->stand().width;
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

QRect Strip::drawnRect(const StatusBarItem* item) const {
    const QRect f = frameOf(item);
    const QImage& img = item->image();
    if (f.width() <= 0 || img.isNull() || f.left() < leftMenusWidth()) return QRect();
    // Centred in the item's length, as a menu-bar item draws its image.
    const QSize size = img.deviceIndependentSize().toSize();
    const QPoint at(f.left() + (f.width() - size.width()) / 2,
                    f.top() + (f.height() - size.height()) / 2);
    return QRect(at, size) & f;
}

void Strip::repaint(const QRect& r) {
    if (widget_ && !r.isEmpty()) widget_->update(r);
}

void Strip::itemImageChanged(StatusBarItem* item) {
    Shown& was = shown_[item];
    const QRect now = drawnRect(item);
    // A redraw that came out the same as what is on screen costs no paint.
    if (now == was.rect && item->image() == was.image) return;
    repaint(was.rect | now);
    was.rect = now;
    was.image = item->image();
}

void Strip::itemToolTipChanged(StatusBarItem* item) {
    // A tool tip on screen follows its item's text.
    if (item != tipItem_ || !QToolTip::isVisible() || !widget_) return;
    if (item->toolTip().isEmpty()) {
        QToolTip::hideText();
        tipItem_ = nullptr;
    } else if (const QString shown = toolTipMarkup(item->toolTip()); shown != QToolTip::text()) {
        QToolTip::showText(tipPos_, shown, widget_, frameOf(item));
    }
}

QString Strip::toolTipMarkup(const QString& text) {
    // The text comes from formats the user typed: shown as written, never read as markup.
    // A tool tip has no plain-text mode, so it goes escaped, on one line as plain text is.
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() +
           QStringLiteral("</p>");
}

void Strip::toolTipShown(const StatusBarItem* item, QPoint globalPos) {
    tipItem_ = item;
    tipPos_ = globalPos;
}

void Strip::show() {
    if (!widget_ || widget_->isVisible()) return;
    widget_->place();
    // The native window must exist before it gets its dock properties, and have them before
    // it is mapped, when the window manager reads them. Qt's own show leaves them as they are
    // (it adds its states to ours), so they are not written again: each write would make Qt
    // ask the server for the window's states before the strip's first paint.
    widget_->winId();
    widget_->markAsDock();
    widget_->show();
    if (placeWatcher_) placeWatcher_->checkAfterPlacing();
}

QWidget* Strip::widget() const {
    return widget_;
}

void Strip::layoutChanged() {
    show();
    // Items that moved, changed width or left: what they showed and what they show now.
    std::unordered_map<const StatusBarItem*, Shown> now;
    for (const StatusBarItem* item : items()) {
        Shown s{drawnRect(item), item->image()};
        const auto was = shown_.find(item);
        if (was == shown_.end())
            repaint(s.rect);
        else if (was->second.rect != s.rect || was->second.image != s.image)
            repaint(was->second.rect | s.rect);
        now.emplace(item, std::move(s));
    }
    for (const auto& [item, s] : shown_)
        if (!now.count(item)) repaint(s.rect);
    shown_ = std::move(now);
    if (tipItem_ && !shown_.count(tipItem_)) tipItem_ = nullptr;
}

void Strip::screenChanged() {
    if (!widget_) return;
    if (!widget_->place()) return;
    if (widget_->isVisible()) widget_->markAsDock();
    if (placeWatcher_) placeWatcher_->checkAfterPlacing();
    relayout();
}

}  // namespace platform
