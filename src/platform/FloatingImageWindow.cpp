#include "platform/FloatingImageWindow.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QPainter>

#include "platform/OverlayWindow.h"
#include "platform/Screens.h"
#include "platform/X11.h"

namespace platform {

FloatingImageWindow::FloatingImageWindow(Compositing compositing)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus |
                           Qt::X11BypassWindowManagerHint) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (compositing == Compositing::Detect) {
        xcb_connection_t* c = X11::connection();
        // Without an X server there is nobody to ask; offscreen composes like a compositor.
        composited_ = !c || X11::compositingManagerRunning(c);
    } else {
        composited_ = compositing == Compositing::Composited;
    }
    if (composited_) setAttribute(Qt::WA_TranslucentBackground);
}

void FloatingImageWindow::follow(const OverlayWindow& overlay) {
    if (!overlay.isVisible()) {
        hide();
        return;
    }
    image_ = overlay.shownImage();
    opacity_ = overlay.Transparency();
    setGeometry(overlay.frame().translated(Screens::current().origin()));
    if (composited_) {
        setWindowOpacity(opacity_);
    } else if (!image_.isNull()) {
        // No compositor: cut the window to the picture's shape instead of blending. The mask
        // is in the window's logical pixels, the picture may hold device ones. A picture with
        // nothing opaque (the poof's faint last frames) shows nothing: an empty shape would
        // mean no shape at all, the whole square.
        QImage picture = image_;
        if (image_.devicePixelRatio() != 1.0) {
            picture = image_.scaled(overlay.frame().size(), Qt::IgnoreAspectRatio,
                                    Qt::FastTransformation);
            picture.setDevicePixelRatio(1.0);
        }
        const QRegion shape(QBitmap::fromImage(picture.createAlphaMask()));
        if (shape.isEmpty()) {
            hide();
            return;
        }
        setMask(shape);
    }
    if (!isVisible()) show();
    raise();
    update();
}

void FloatingImageWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (composited_) {
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(rect(), Qt::transparent);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    } else {
        // The picture usually floats over the strip; its ground stands in for what is behind.
        p.fillRect(rect(), QColor(0xf2, 0xf3, 0xf5));
        p.setOpacity(opacity_);
    }
    p.drawImage(0, 0, image_);
}

}  // namespace platform
