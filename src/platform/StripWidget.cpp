#include "platform/StripWidget.h"

#include <QGuiApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <QWindow>

#include "platform/OverlayWindow.h"
#include "platform/Screens.h"
#include "platform/StatusBarItem.h"
#include "platform/Strip.h"
#include "platform/StripLayout.h"
#include "platform/X11.h"

namespace platform {

StripWidget::StripWidget(Strip& strip)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus),
      strip_(strip) {
    setAttribute(Qt::WA_X11NetWmWindowTypeDock);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The bar is never the active window, and its items still show their tool tips.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle(QStringLiteral("Vorlix menu bar"));
    setMouseTracking(false);
    place();
}

bool StripWidget::place() {
    QScreen* s = QGuiApplication::primaryScreen();
    const QRect g = s ? s->geometry() : QRect(0, 0, 1024, 768);
    const double scale = s ? s->devicePixelRatio() : 1.0;
    StripLayout::Reserved reserved;
    if (xcb_connection_t* c = X11::connection(); c && s) {
        const xcb_screen_iterator_t root = xcb_setup_roots_iterator(xcb_get_setup(c));
        reserved = StripLayout::reservedOn(
            Screens::nativeGeometry(s), root.rem ? int(root.data->width_in_pixels) : 0,
            X11::strutsOfOthers(c, static_cast<xcb_window_t>(internalWinId())),
            Screens::toDevice(StripLayout::kHeight, scale));
    }
    StripLayout::Stand st = StripLayout::stand(g, scale, reserved);
    if (s) st.strutSpan &= Screens::nativeGeometry(s);  // exact where rounding overshoots
    const bool changed = st.topLeft != stand_.topLeft || st.strutSpan != stand_.strutSpan ||
                         st.strutBottom != stand_.strutBottom || width() != st.width;
    stand_ = st;
    if (windowHandle() && s && windowHandle()->screen() != s) windowHandle()->setScreen(s);
    setFixedSize(st.width, StripLayout::kHeight);
    // Moved even to where it seems to be: only a window that was placed tells the window
    // manager its position, and one that did not is put wherever the manager likes.
    move(st.topLeft);
    tellScreens();
    return changed;
}

void StripWidget::positionReported(QPoint at) {
    if (reported_ && *reported_ == at) return;
    reported_ = at;
    tellScreens();
}

void StripWidget::tellScreens() {
    // Where the window system last said the strip is, once it has; until then where it asked.
    SystemScreens::setStripFrame(
        QRect(reported_.value_or(stand_.topLeft), QSize(stand_.width, StripLayout::kHeight)));
}

void StripWidget::markAsDock() {
    xcb_connection_t* c = X11::connection();
    if (!c) return;
    X11::setDockProperties(c, static_cast<xcb_window_t>(winId()), stand_.strutSpan,
                           stand_.strutBottom);
}

void StripWidget::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect r = rect();
    const QRect dirty = event->rect();
    // A light bar with a faint sheen and a hairline at the bottom edge; only what changed is
    // painted again, so a tick costs the width of the items it redrew.
    QLinearGradient bg(r.topLeft(), r.bottomLeft());
    bg.setColorAt(0.0, QColor(0xfb, 0xfb, 0xfc));
    bg.setColorAt(1.0, QColor(0xee, 0xef, 0xf1));
    p.fillRect(dirty, bg);
    // A filled row rather than a line: a line is centred on the row's top edge, which on a
    // scaled screen puts it half a pixel high and one device pixel short of the right end.
    if (dirty.bottom() >= r.bottom())
        p.fillRect(QRect(dirty.left(), r.bottom(), dirty.width(), 1), QColor(0xc6, 0xc8, 0xcc));

    for (const StatusBarItem* item : strip_.items()) {
        const QRect drawn = strip_.drawnRect(item);
        if (!drawn.intersects(dirty)) continue;
        const QRect f = strip_.frameOf(item);
        const QImage& img = item->image();
        // Centred in the item's length, as a menu-bar item draws its image. An image drawn for
        // the screen's scale goes to the device pixels one to one. What lies outside the
        // repainted part is clipped away.
        const QSize size = img.deviceIndependentSize().toSize();
        const QPoint at(f.left() + (f.width() - size.width()) / 2,
                        f.top() + (f.height() - size.height()) / 2);
        p.save();
        p.setClipRect(drawn);
        p.drawImage(at, img);
        p.restore();
    }
    for (const OverlayWindow* layer : strip_.layers()) {
        if (!layer->isVisible()) continue;
        if (!layer->frame().intersects(dirty)) continue;
        p.setOpacity(layer->Transparency());
        p.drawImage(layer->frame().topLeft(), layer->shownImage());
        p.setOpacity(1.0);
    }
    strip_.firstPainted();
}

void StripWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    QToolTip::hideText();
    // The handler may run a polling loop until the button is up; the strip draws no pressed state.
    if (!strip_.pressAt(event->position().toPoint())) QWidget::mousePressEvent(event);
}

void StripWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(event);
    if (!strip_.doubleClickAt(event->position().toPoint())) QWidget::mouseDoubleClickEvent(event);
}

bool StripWidget::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        StatusBarItem* item = strip_.itemAt(help->pos());
        if (item && !item->toolTip().isEmpty()) {
            QToolTip::showText(help->globalPos(), Strip::toolTipMarkup(item->toolTip()), this,
                               strip_.frameOf(item));
            strip_.toolTipShown(item, help->globalPos());
        } else {
            QToolTip::hideText();
            strip_.toolTipShown(nullptr, QPoint());
        }
        return true;
    }
    return QWidget::event(event);
}

}  // namespace platform
