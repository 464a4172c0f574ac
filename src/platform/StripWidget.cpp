#include "platform/StripWidget.h"

#include <QGuiApplication>
#include <QHelpEvent>
#include <QMouseEvent>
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
    int reserved = 0;
    if (xcb_connection_t* c = X11::connection(); c && s) {
        const QRect n = Screens::nativeGeometry(s);
        reserved = X11::topReservedByOthers(c, static_cast<xcb_window_t>(internalWinId()), n.left(),
                                            n.right());
    }
    StripLayout::Stand st = StripLayout::stand(g, scale, reserved);
    if (s) st.strutSpan = Screens::nativeGeometry(s);  // exact where rounding overshoots
    const bool changed = st.topLeft != stand_.topLeft || st.strutSpan != stand_.strutSpan ||
                         st.strutBottom != stand_.strutBottom || width() != g.width();
    stand_ = st;
    SystemScreens::setStripInset(st.inset);
    if (windowHandle() && s && windowHandle()->screen() != s) windowHandle()->setScreen(s);
    setFixedSize(g.width(), StripLayout::kHeight);
    // Moved even to where it seems to be: only a window that was placed tells the window
    // manager its position, and one that did not is put wherever the manager likes.
    move(st.topLeft);
    return changed;
}

void StripWidget::markAsDock() {
    xcb_connection_t* c = X11::connection();
    if (!c) return;
    X11::setDockProperties(c, static_cast<xcb_window_t>(winId()), stand_.strutSpan,
                           stand_.strutBottom);
}

void StripWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    // A light bar with a faint sheen and a hairline at the bottom edge.
    QLinearGradient bg(r.topLeft(), r.bottomLeft());
    bg.setColorAt(0.0, QColor(0xfb, 0xfb, 0xfc));
    bg.setColorAt(1.0, QColor(0xee, 0xef, 0xf1));
    p.fillRect(r, bg);
    // A filled row rather than a line: a line is centred on the row's top edge, which on a
    // scaled screen puts it half a pixel high and one device pixel short of the right end.
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), QColor(0xc6, 0xc8, 0xcc));

    const auto& items = strip_.items();
    for (const StatusBarItem* item : items) {
        const QRect f = strip_.frameOf(item);
        const QImage& img = item->image();
        if (f.width() <= 0 || img.isNull() || f.left() < strip_.leftMenusWidth()) continue;
        // Centred in the item's length, as a menu-bar item draws its image. An image drawn for
        // the screen's scale goes to the device pixels one to one.
        const QSize size = img.deviceIndependentSize().toSize();
        const QPoint at(f.left() + (f.width() - size.width()) / 2,
                        f.top() + (f.height() - size.height()) / 2);
        p.save();
        p.setClipRect(f);
        p.drawImage(at, img);
        p.restore();
    }
    for (const OverlayWindow* layer : strip_.layers()) {
        if (!layer->isVisible()) continue;
        p.setOpacity(layer->Transparency());
        p.drawImage(layer->frame().topLeft(), layer->shownImage());
        p.setOpacity(1.0);
    }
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
        // The text comes from formats the user typed: shown as written, never read as markup.
        // A tool tip has no plain-text mode, so it goes escaped, on one line as plain text is.
        if (item && !item->toolTip().isEmpty())
            QToolTip::showText(help->globalPos(),
                               QStringLiteral("<p style='white-space:pre'>") +
                                   item->toolTip().toHtmlEscaped() + QStringLiteral("</p>"),
                               this, strip_.frameOf(item));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

}  // namespace platform
