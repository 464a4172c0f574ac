#include "statusbar/DragOverlay.h"

#include "platform/EventLoop.h"
#include "platform/PictureCache.h"
#include "platform/Ticks.h"
#include "statusbar/StatusItem.h"
#include "statusbar/StatusProxy.h"

DragOverlay::DragOverlay() : platform::OverlayWindow(Placement::Floating) {}

const QImage& DragOverlay::poofSprite() {
    // Read at the first poof, not at start-up, where it would only delay the strip. Without
    // the sprite a removal still works; it just vanishes without the animation.
    if (!spriteLoaded) {
        spriteLoaded = true;
        if (auto picture = platform::PictureCache::get(QStringLiteral("poof.png")))
            sprite = picture->toImage();
    }
    return sprite;
}

void DragOverlay::set(const std::shared_ptr<StatusProxy>& slot) {
    if (!slot) return;
    auto item = slot->getItem();
    if (!item) return;
    const int width = item->getWidth();
    const int height = item->getHeight();
    if (Create(slot->Left() + 4, slot->Top(), width, height) != 0) return;
    setTransparency(0.5);
    Show();
    auto ctx = Context();
    ctx.ClearRect(0, 0, width, height);
    ctx.DrawPicture(item->getCachedImage(), 0, 0, width, height);
    ctx.Flush();
}

void DragOverlay::playPoof() {
    auto ctx = Context();
    ctx.ClearRect(0, 0, Width(), Height());
    ctx.Flush();
    setTransparency(1);
    setLeft(Left() + (Width() - kFrameSize) / 2);
    setTop(Top() + (Height() - kFrameSize) / 2);
    setWidth(kFrameSize);
    setHeight(kFrameSize);
    const QImage& frames = poofSprite();
    platform::TickCounter& ticks = platform::TickCounter::current();
    const int spriteHeight = kFrameSize * kFrames;
    // The context counts y upward from the bottom edge: the sprite drawn at -40 n shows its
    // frame 4 - n, so n from 4 down to 0 plays it from the top frame to the bottom one.
    for (int n = kFrames - 1; n >= 0; --n) {
        const double y = -kFrameSize * n;
        ctx.ClearRect(0, y, kFrameSize, spriteHeight);
        ctx.DrawPicture(frames, 0, y, kFrameSize, spriteHeight);
        ctx.Flush();
        const int64_t start = ticks.Ticks();
        while (ticks.Ticks() - start < kFrameTicks) platform::processEventsBriefly();
    }
    Hide();
}
