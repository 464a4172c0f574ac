#include "statusbar/StatusBar.h"

#include "platform/OverlayWindow.h"
#include "platform/Screens.h"
#include "statusbar/StatusItem.h"
#include "statusbar/StatusProxy.h"
#include "statusbar/StatusTimer.h"

namespace StatusBar {

namespace {
template <typename F>
void forEachSlot(const std::shared_ptr<StatusProxy>& root, F f) {
    for (auto p = root; p; p = p->nextItem) f(p);
}
}  // namespace

State& state() {
    static State s;
    return s;
}

void reset() {
    State& s = state();
    forEachSlot(s.leftStack, [](const std::shared_ptr<StatusProxy>& p) { p->destructor(); });
    forEachSlot(s.rightStack, [](const std::shared_ptr<StatusProxy>& p) { p->destructor(); });
    // Let the elements go so their links clear, then drop the slots.
    forEachSlot(s.leftStack, [](const std::shared_ptr<StatusProxy>& p) { p->setItem(nullptr); });
    forEachSlot(s.rightStack, [](const std::shared_ptr<StatusProxy>& p) { p->setItem(nullptr); });
    s = State();
}

void initialise(int count) {
    State& s = state();
    if (s.overlay) return;
    platform::Screens& screen = platform::Screens::current();
    s.overlay =
        std::make_shared<platform::OverlayWindow>(platform::OverlayWindow::Placement::OnStrip);
    s.overlay->Create(screen.Left(), screen.Top(), screen.Width(), platform::MenuBarHeightMBS());
    const int screenWidth = screen.Width();
    s.rightMostPoint = screenWidth - 64;
    s.tmr = std::make_shared<StatusTimer>();
    s.leftStack = std::make_shared<StatusProxy>(false);
    s.rightStack = std::make_shared<StatusProxy>(true);
    auto lastLeft = s.leftStack;
    auto lastRight = s.rightStack;
    for (int i = 0; i < count; ++i) {
        lastLeft->nextItem = std::make_shared<StatusProxy>(false);
        lastLeft = lastLeft->nextItem;
        lastRight->nextItem = std::make_shared<StatusProxy>(true);
        lastRight = lastRight->nextItem;
    }
    // The strip lays itself out again after every change, so nothing needs restarting here.
}

void addItem(const std::shared_ptr<StatusItem>& item, bool right) {
    if (!item) return;
    State& s = state();
    if (!s.overlay) initialise(4);
    int limit = 0;
    int used = 0;
    forEachSlot(right ? s.leftStack : s.rightStack, [&](const std::shared_ptr<StatusProxy>& p) {
        if (!p->nextItem) return;
        ++limit;
        if (p->getItem()) ++used;
    });
    auto p = right ? s.rightStack : s.leftStack;
    while (p && used != limit) {
        if (!p->getItem()) {
            p->setItem(item);
            p->setVisible(true);
            return;
        }
        ++used;
        p = p->nextItem;
        if (!p || !p->nextItem) return;  // the spare last slot is never given an element
    }
}

void removeItem(const std::shared_ptr<StatusItem>& item) {
    if (!item) return;
    State& s = state();
    for (const auto& root : {s.rightStack, s.leftStack}) {
        for (auto p = root; p; p = p->nextItem) {
            if (p->getItem() == item) {
                compactItems(p);
                return;
            }
        }
    }
}

void compactItems(const std::shared_ptr<StatusProxy>& slot) {
    if (!slot) return;
    auto p = getRoot(slot);
    while (p && p != slot) p = p->nextItem;
    if (!p) return;
    for (; p->nextItem; p = p->nextItem) p->setItem(p->nextItem->getItem());
    p->setItem(nullptr);
}

std::vector<std::shared_ptr<StatusItem>> getItems() {
    State& s = state();
    std::vector<std::shared_ptr<StatusItem>> items;
    for (const auto& root : {s.rightStack, s.leftStack})
        forEachSlot(root, [&](const std::shared_ptr<StatusProxy>& p) {
            if (auto item = p->getItem()) items.push_back(item);
        });
    return items;
}

int getItemCount() {
    State& s = state();
    int n = 0;
    for (const auto& root : {s.rightStack, s.leftStack})
        forEachSlot(root, [&](const std::shared_ptr<StatusProxy>& p) {
            if (p->getItem()) ++n;
        });
    return n;
}

std::shared_ptr<StatusProxy> getRoot(const std::shared_ptr<StatusProxy>& slot) {
    return getRoot(slot && slot->isRight());
}

std::shared_ptr<StatusProxy> getRoot(bool right) {
    return right ? state().rightStack : state().leftStack;
}

// The selection and the drag come later: for now a click changes nothing.
void setSelected(bool selected, const std::shared_ptr<StatusProxy>& slot) {
    (void)slot;
    if (selected && !state().tmr) initialise(4);
}

bool isSelected() {
    const State& s = state();
    return s.tmr && s.tmr->Mode() > 0;
}

void updateSelection(bool async) {
    (void)async;
}

void updateOverlay() {
    State& s = state();
    if (!s.overlay) return;
    auto ctx = s.overlay->Context();
    ctx.ClearRect(0, 0, s.overlay->Width(), s.overlay->Height());
    if (s.selectedProxy) {
        platform::Screens& screen = platform::Screens::current();
        s.overlay->setTop(screen.Top());
        s.overlay->setLeft(screen.Left());
        for (auto p = s.selectedProxy; p; p = s.blockSelect ? p->nextItem : nullptr) {
            if (p->Width() == 0 || !p->getItem()) continue;
            const QImage image = p->getItem()->getCachedSelectedImage();
            ctx.DrawPicture(image, p->Left(), 0, image.width(), image.height());
        }
    }
    ctx.Flush();
}

void beginDrag(const std::shared_ptr<StatusProxy>& slot) {
    (void)slot;
}

}  // namespace StatusBar
