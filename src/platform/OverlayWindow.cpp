/*
 * Holds an overlay as two images: drawing goes into canvas_, and Flush() copies that to shown_, so
 * half-finished drawing stays apart from the flushed picture. Changes of frame, visibility,
 * opacity or flushed content end in changed(), which tells the view. Show() needs created_, which
 * Create() sets. Setters given the present value return early and leave the view alone.
 */
#include "platform/OverlayWindow.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/OverlayView.h"
#include "platform/Screens.h"
#include "platform/StripBackend.h"

namespace platform {

namespace {
// The canvas holds device pixels of the strip's screen, so what is drawn into it stays sharp.
QImage blank(QSize size) {
    // At scale 2 a 10 x 4 overlay gets a 20 x 8 image, and the ratio set on it lets painters keep
    // using logical units. Negative sizes are raised to 0.
    const double s = MenuBarScale();
    const QSize device = (QSizeF(size.expandedTo(QSize(0, 0))) * s).toSize();
    QImage img(device, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(s);
    img.fill(Qt::transparent);
    return img;
}
// Real coordinates become whole pixels by truncation toward zero, as in the picture code.
int whole(double v) {
    return static_cast<int>(std::trunc(v));
}
}  // namespace

QRect OverlayWindow::DrawingContext::toCanvas(double x, double y, double width,
                                              double height) const {
    // Flip from y upward at the bottom edge to y downward at the top edge.
    const int h = w_.frame_.height();
    // In a frame 100 high, y 10 and height 20 give the top 100 - 10 - 20 = 70. Each value is
    // truncated by itself, so 10.9 and 20.9 give 70 as well.
    return QRect(whole(x), h - whole(y) - whole(height), whole(width), whole(height));
}

void OverlayWindow::DrawingContext::ClearRect(double x, double y, double width, double height) {
    if (w_.canvas_.isNull()) return;
    QPainter p(&w_.canvas_);
    // Under the default mode a transparent fill would leave the old pixels standing.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.fillRect(toCanvas(x, y, width, height), Qt::transparent);
}

void OverlayWindow::DrawingContext::DrawPicture(const QImage& image, double x, double y,
                                                double width, double height) {
    if (w_.canvas_.isNull() || image.isNull()) return;
    QPainter p(&w_.canvas_);
    const QRect target = toCanvas(x, y, width, height);
    // Pixel art is enlarged block by block, never blurred; only a reduction is smoothed.
    const double scale = w_.canvas_.devicePixelRatio();
    // The target is in logical units, so it is scaled before the comparison: at scale 2 a width of
    // 10 covers 20 device pixels, and a 20-pixel image is not reduced.
    p.setRenderHint(QPainter::SmoothPixmapTransform, target.width() * scale < image.width() ||
                                                         target.height() * scale < image.height());
    p.drawImage(target, image);
}

void OverlayWindow::DrawingContext::Flush() {
    w_.shown_ = w_.canvas_.copy();
    ++w_.flushCount_;
    w_.changed();
}

OverlayWindow::OverlayWindow(Placement placement)
    : placement_(placement), strip_(StripBackend::current()) {
    view_ = strip_->createOverlayView(*this);
}

OverlayWindow::~OverlayWindow() {
    // The view may still look at us while it goes.
    view_.reset();
}

// An empty size returns -1 and leaves the overlay as it was. Otherwise it starts afresh, even when
// created before: hidden, opaque and blank, so Show() has to follow.
int OverlayWindow::Create(int left, int top, int width, int height) {
    if (width <= 0 || height <= 0) return -1;
    created_ = true;
    visible_ = false;
    opacity_ = 1.0;
    frame_ = QRect(left, top, width, height);
    canvas_ = blank(frame_.size());
    shown_ = canvas_;
    changed();
    return 0;
}

void OverlayWindow::Show() {
    if (!created_ || visible_) return;
    visible_ = true;
    changed();
}

void OverlayWindow::Hide() {
    if (!visible_) return;
    visible_ = false;
    changed();
}

void OverlayWindow::setLeft(int left) {
    if (left == frame_.left()) return;
    frame_.moveLeft(left);
    changed();
}

void OverlayWindow::setTop(int top) {
    if (top == frame_.top()) return;
    frame_.moveTop(top);
    changed();
}

void OverlayWindow::setWidth(int width) {
    if (width == frame_.width()) return;
    frame_.setWidth(width);
    resizeCanvas(frame_.size());
}

void OverlayWindow::setHeight(int height) {
    if (height == frame_.height()) return;
    frame_.setHeight(height);
    resizeCanvas(frame_.size());
}

void OverlayWindow::resizeCanvas(QSize size) {
    // Old pixels stay at the top left; what no longer fits is lost and new space is transparent.
    // Since drawing measures y from the bottom edge, kept content has another y after a change of
    // height. The flushed image is treated alike, so it survives without a new Flush().
    auto keep = [&](const QImage& old) {
        QImage img = blank(size);
        if (!old.isNull() && !img.isNull()) {
            QPainter p(&img);
            p.drawImage(0, 0, old);
        }
        return img;
    };
    canvas_ = keep(canvas_);
    shown_ = keep(shown_);
    changed();
}

void OverlayWindow::setTransparency(double opacity) {
    // Clamped before the comparison, so 1.5 on an opaque overlay is no change.
    opacity = std::clamp(opacity, 0.0, 1.0);
    if (opacity == opacity_) return;
    opacity_ = opacity;
    changed();
}

void OverlayWindow::changed() {
    if (view_) view_->overlayChanged(*this);
}

}  // namespace platform
