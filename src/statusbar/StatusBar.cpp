/*
 * Keeps the menu bar's elements in two linked chains of slots and runs the selection and the drag
 * over them. The chains, highlight overlay, hover timer and drag image sit in one shared State.
 * Elements are handed from slot to slot while the slots stay linked as built, and the filled slots
 * are kept together from the root on. The mouse selects a whole group, and showWindow and
 * updateOverlay then follow selectedProxy. Opening a selection and dragging both wait in loops
 * that go on handling events, so the state can change in the middle of either.
 */
#include "statusbar/StatusBar.h"

#include <algorithm>

#include "platform/EventLoop.h"
#include "platform/Mouse.h"
#include "platform/OutsideClickWatcher.h"
#include "platform/OverlayWindow.h"
#include "platform/Screens.h"
#include "platform/Ticks.h"
#include "statusbar/DragOverlay.h"
#include "statusbar/HoverTimer.h"
#include "statusbar/StatusHost.h"
#include "statusbar/StatusItem.h"
#include "statusbar/StatusProxy.h"
#include "statusbar/StatusWindow.h"

namespace StatusBar {

namespace {
// Starts at the slot given, which may be a root or a later slot; a null pointer visits nothing.
template <typename F>
void forEachSlot(const std::shared_ptr<StatusProxy>& root, F f) {
    for (auto p = root; p; p = p->nextItem) f(p);
}
}  // namespace

State& state() {
    static State s;
    return s;
}

// The watcher stops first, so that no outside click can close a selection while the slots are
// being emptied. The slots must still be linked for the walks, so the State is replaced last.
void reset() {
    State& s = state();
    platform::OutsideClickWatcher::instance().stop();
    forEachSlot(s.leftStack, [](const std::shared_ptr<StatusProxy>& p) { p->collapse(); });
    forEachSlot(s.rightStack, [](const std::shared_ptr<StatusProxy>& p) { p->collapse(); });
    // Let the elements go so their links clear, then drop the slots.
    forEachSlot(s.leftStack, [](const std::shared_ptr<StatusProxy>& p) { p->setItem(nullptr); });
    forEachSlot(s.rightStack, [](const std::shared_ptr<StatusProxy>& p) { p->setItem(nullptr); });
    s = State();
}

// The overlay doubles as the mark that the bar exists, so a second call changes nothing, not even
// the number of slots.
void initialise(int count) {
    State& s = state();
    if (s.overlay) return;
    platform::Screens& screen = platform::Screens::current();
    s.overlay =
        std::make_shared<platform::OverlayWindow>(platform::OverlayWindow::Placement::OnStrip);
    s.overlay->Create(screen.Left(), screen.Top(), screen.Width(), platform::menuBarHeight());
    const int screenWidth = screen.Width();
    s.rightMostPoint = screenWidth - 64;
    // The program brings itself to the front when a window drops down.
    s.activateProgram = [] {
        if (StatusHost* app = StatusHost::instance()) app->bringToFront();
    };
    s.drag = std::make_shared<DragOverlay>();
    s.tmr = std::make_shared<HoverTimer>();
    s.leftStack = std::make_shared<StatusProxy>(false);
    s.rightStack = std::make_shared<StatusProxy>(true);
    auto lastLeft = s.leftStack;
    auto lastRight = s.rightStack;
    // Both roots exist already, so a count of 4 gives five slots a chain: four to fill and the
    // spare.
    for (int i = 0; i < count; ++i) {
        lastLeft->nextItem = std::make_shared<StatusProxy>(false);
        lastLeft = lastLeft->nextItem;
        lastRight->nextItem = std::make_shared<StatusProxy>(true);
        lastRight = lastRight->nextItem;
    }
    // The strip lays itself out again after every change, so nothing needs restarting here.
}

// Puts the element in the first empty slot of its side. The limit is on both chains together: with
// four usable slots, three elements on the left leave room for one on the right. Either chain
// could therefore take them all and still keep its spare. When the bar is full the element is not
// added, and the caller is not told.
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
    // The count starts with the other side's elements and grows by one for each filled slot passed
    // here, so it reaches the limit when the two chains together are full.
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

// The slot is first looked up in the current chain, so one that is no longer linked there changes
// nothing. With A, B, C in the chain and B's slot given, C moves into that slot and the slots
// after it end up empty.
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

// A null slot counts as a left one and gives the left root.
std::shared_ptr<StatusProxy> getRoot(const std::shared_ptr<StatusProxy>& slot) {
    return getRoot(slot && slot->isRight());
}

std::shared_ptr<StatusProxy> getRoot(bool right) {
    return right ? state().rightStack : state().leftStack;
}

namespace {
// Every slot of the left chain, then every slot of the right chain.
template <typename F>
void forEveryChain(F f) {
    const State& s = state();
    forEachSlot(s.leftStack, f);
    forEachSlot(s.rightStack, f);
}

// Both edges count: for a strip 24 high at the top of a screen starting at 0, y from 0 to 24 is
// over it.
bool overStrip(int y) {
    platform::Screens& screen = platform::Screens::current();
    return screen.Top() <= y && y <= screen.Top() + platform::menuBarHeight();
}
}  // namespace

// A call that asks for the present state returns at once, so closing twice does no harm. Opening
// does not return until the button is up, and by then the selection may have been closed again.
void setSelected(bool selected, const std::shared_ptr<StatusProxy>& slot) {
    State& s = state();
    if (selected == isSelected()) return;
    if (!selected) {
        platform::OutsideClickWatcher::instance().stop();
        s.overlay->Hide();
        s.tmr->setMode(platform::TimerMode::off);
        forEveryChain([](const std::shared_ptr<StatusProxy>& p) { p->setSelected(false); });
        // Cleared before the two calls below, which read it: with no selection, showWindow hides
        // the windows and updateOverlay leaves the strip without a highlight.
        s.selectedProxy = nullptr;
        showWindow(true);
        updateOverlay();
        return;
    }
    if (!s.tmr) initialise(4);
    // A click anywhere outside our windows ends the selection, as it ends a menu, whether or
    // not the desktop moves the keyboard focus for it.
    platform::OutsideClickWatcher::instance().start([] { setSelected(false, nullptr); });
    s.overlay->Show();
    if (s.tmr->Mode() == platform::TimerMode::off) s.tmr->run();
    platform::TickCounter& ticks = platform::TickCounter::current();
    platform::Mouse& mouse = platform::Mouse::current();
    const int64_t doubleTime = ticks.GetDblTime();
    const int64_t start = ticks.Ticks();
    while (mouse.MouseDown()) {
        // Something closed the selection while the button was held (the program lost the
        // focus, a second press arrived): the release must not bring it back.
        if (!isSelected()) return;
        updateSelection(false);
        platform::processEventsBriefly();
    }
    if (!isSelected()) return;
    // A short click leaves the selection open, a long press ends with the release. With a
    // double-click time of 500 ticks, a release after 300 keeps it open, while one after 800
    // closes it if a slot was passed in or no group is under the mouse.
    if (ticks.Ticks() - start <= doubleTime)
        updateSelection(true);
    else if (slot || !s.selectedProxy)
        setSelected(false, nullptr);
}

// False before the bar is built, when there is no timer yet.
bool isSelected() {
    const State& s = state();
    return s.tmr && s.tmr->Mode() != platform::TimerMode::off;
}

// Away from the strip the selection stays as it was, so the mouse can move down into the dropped
// window without closing it.
void updateSelection(bool async) {
    State& s = state();
    if (!s.overlay) return;
    platform::Mouse& mouse = platform::Mouse::current();
    if (!overStrip(mouse.MouseY())) return;
    blockUpdateSelection(async);
}

// Does the work of updateSelection without asking how high the mouse is; only its x position
// decides. The slots get their flag each time, but the window and highlight are touched only when
// the group changes.
void blockUpdateSelection(bool async) {
    State& s = state();
    if (!s.overlay) return;
    const auto old = s.selectedProxy;
    const int x = platform::Mouse::current().MouseX();
    const int screenWidth = platform::Screens::current().Width();
    s.selectedProxy = nullptr;
    for (const auto& root : {s.leftStack, s.rightStack}) {
        // These start values form an empty range, so a group without any width is never hit. Slots
        // at 1670 and 1700, each 30 wide, give 1670 up to but not including 1730; a gap between
        // two slots of a group counts as inside.
        int min = screenWidth;
        int max = 0;
        forEachSlot(root, [&](const std::shared_ptr<StatusProxy>& p) {
            if (p->getWidth() <= 0) return;
            min = std::min(min, p->Left());
            max = std::max(max, p->Left() + p->getWidth());
        });
        const bool inside = min <= x && x < max;
        if (inside) s.selectedProxy = root;
        forEachSlot(root, [&](const std::shared_ptr<StatusProxy>& p) { p->setSelected(inside); });
    }
    // Work follows what changes: the same slot or group, or still none, leaves the window and
    // the highlight as they are.
    if (s.selectedProxy == old) return;
    showWindow(async);
    updateOverlay();
}

// Clears the layer before drawing, so the highlight of the group left behind does not stay under
// the new one.
void updateOverlay() {
    State& s = state();
    if (!s.overlay) return;
    auto ctx = s.overlay->Context();
    ctx.ClearRect(0, 0, s.overlay->Width(), s.overlay->Height());
    if (s.selectedProxy) {
        platform::Screens& screen = platform::Screens::current();
        s.overlay->setTop(screen.Top());
        s.overlay->setLeft(screen.Left());
        // The strip widens when a panel beside it goes.
        s.overlay->setWidth(screen.Width());
        // The selection is a root, so this walk draws the whole group.
        for (auto p = s.selectedProxy; p; p = p->nextItem) {
            if (p->Width() == 0 || !p->getItem()) continue;
            const QImage image = p->getItem()->getCachedSelectedImage();
            // Its logical size: on a scaled screen the image holds more device pixels.
            const QSizeF size = image.deviceIndependentSize();
            ctx.DrawPicture(image, p->Left(), 0, size.width(), size.height());
        }
    }
    // Also reached with no selection, so that the cleared strip is flushed too.
    ctx.Flush();
}

// For a slot at 100 that is 30 wide, with a neighbour of 30 at 70, the group spans 70 to 130 and
// the result is -30 and 30. Starting from the slot itself means the band covers at least that
// slot.
std::pair<int, int> highlightBand(const StatusProxy& slot) {
    const int left = slot.Left();
    int min = left;
    int max = left + slot.getWidth();
    forEachSlot(getRoot(slot.isRight()), [&](const std::shared_ptr<StatusProxy>& p) {
        if (p->getWidth() <= 0) return;
        min = std::min(min, p->Left());
        max = std::max(max, p->Left() + p->getWidth());
    });
    return {min - left, max - left};
}

void showWindow(bool async) {
    State& s = state();
    const auto selected = s.selectedProxy;
    const std::shared_ptr<StatusWindow> window = selected ? selected->getWindow(false) : nullptr;
    // The selected window is left out of the hiding, since slots may share one window and it would
    // otherwise be hidden just before it is shown.
    forEveryChain([&](const std::shared_ptr<StatusProxy>& p) {
        auto other = p->getWindow(true);
        if (other && other != window) other->hide();
    });
    if (!window) return;
    if (s.activateProgram) s.activateProgram();
    const int top = platform::menuBarHeight();
    int left = selected->Left();
    int right = left + selected->getWidth();
    forEachSlot(selected, [&](const std::shared_ptr<StatusProxy>& p) {
        if (p->Width() == 0) return;
        left = std::min(left, p->Left());
        right = std::max(right, p->Left() + p->Width());
    });
    platform::Screens& screen = platform::Screens::current();
    // With a free area ending at 1920, a group from 1800 to 1900 and a window 240 wide, only 120
    // fit to the right, so the window starts at 1660.
    const int width = window->getWidth();
    // Right-aligned with the selection when it would pass the right edge of the free area.
    if (screen.AvailableLeft() + screen.AvailableWidth() - left < width) left = right - width;
    if (async)
        window->asyncShow(top, left);
    else
        window->show(top, left);
}

// Picks the chain by the mouse's x position, then walks from its root to the first slot whose
// middle lies left of the mouse. If there is none, the first empty slot or the last slot is the
// target, so a drop never leaves a hole.
std::shared_ptr<StatusProxy> getInsertPoint(const std::shared_ptr<StatusProxy>& dragged) {
    platform::Mouse& mouse = platform::Mouse::current();
    platform::Screens& screen = platform::Screens::current();
    if (mouse.MouseY() > screen.Top() + platform::menuBarHeight()) return nullptr;
    const int x = mouse.MouseX();
    // The right chain reaches 10 pixels past its left edge: with that edge at 1700, x of 1691 is
    // still on the right and 1690 on the left.
    auto p = getRoot(getLeftmostPoint() - 10 < x);
    while (p) {
        // The dragged slot is passed over; the one after it is looked at in its place.
        if (p == dragged) p = p->nextItem;
        if (!p) return nullptr;
        if (p->Left() + 4 + p->Width() / 2.0 < x) return p;
        if (!p->nextItem || !p->getItem()) return p;
        p = p->nextItem;
    }
    return nullptr;
}

// Also remembers the left edge of the right root while that slot takes space, to have a value to
// return once the group has none. The last slot in the chain with a length decides the result.
int getLeftmostPoint() {
    State& s = state();
    if (s.rightStack && s.rightStack->Length() > 0) s.rightMostPoint = s.rightStack->Left();
    int a = s.rightMostPoint;
    forEachSlot(s.rightStack, [&](const std::shared_ptr<StatusProxy>& p) {
        if (p->Length() > 0) a = p->Left();
    });
    return a;
}

void animateExpand(const std::shared_ptr<StatusProxy>& oldSlot,
                   const std::shared_ptr<StatusProxy>& newSlot,
                   const std::shared_ptr<StatusProxy>& dragged) {
    if (!dragged) return;
    const int width = dragged->getWidth();
    // A width of 30 moves in steps of 10, 20 and 30, the old slot shrinking as the new one grows.
    // Rounding can end the loop early, as a width of 32 also stops at 30; the setExpanded calls
    // below finish the move. The minimum of 1 keeps the loop from running forever on a very small
    // width.
    const int step = std::max(1, width / 3);
    for (int b = step; b <= width; b += step) {
        if (oldSlot) oldSlot->setLength(oldSlot->getWidth() + width - b);
        if (newSlot) newSlot->setLength(newSlot->getWidth() + b);
        platform::processEventsBriefly();
    }
    if (oldSlot) oldSlot->setExpanded(false, dragged);
    if (newSlot) newSlot->setExpanded(true, dragged);
}

namespace {
// Drops the dragged slot's element into its own chain just before the target.
void dropInChain(const std::shared_ptr<StatusProxy>& dragged,
                 const std::shared_ptr<StatusProxy>& target,
                 const std::shared_ptr<StatusItem>& item) {
    // Whichever of the two slots comes first from the root tells the direction of the move.
    auto p = getRoot(dragged);
    while (p && p != dragged && p != target) p = p->nextItem;
    if (!p) return;
    if (p == dragged) {
        // Moving left: the elements between close up toward the root.
        while (p->nextItem && p->nextItem != target) {
            p->setItem(p->nextItem->getItem());
            p = p->nextItem;
        }
        // With A, B, C, D and A dropped on D, the order becomes B, C, A, D. If the target directly
        // follows the dragged slot, nothing has moved and the element goes back where it was.
        p->setItem(item);
        return;
    }
    // Moving right: the elements from the target up to the dragged slot move one slot along.
    std::vector<std::shared_ptr<StatusProxy>> run;
    for (; p && p != dragged; p = p->nextItem) run.push_back(p);
    if (!p) return;
    run.push_back(dragged);
    // Copied from the far end, so each element is read before its slot is overwritten. With A, B,
    // C, D and D dropped on B, the order becomes A, D, B, C.
    for (size_t i = run.size() - 1; i > 0; --i) run[i]->setItem(run[i - 1]->getItem());
    run.front()->setItem(item);
}

// Drops the element into the other chain at the target, pushing that chain's elements along.
void dropInOtherChain(const std::shared_ptr<StatusProxy>& dragged,
                      const std::shared_ptr<StatusProxy>& target,
                      const std::shared_ptr<StatusItem>& item) {
    auto carried = item;
    // Each slot takes the carried element and gives up its own, until an empty slot takes the last
    // one. The limit in addItem leaves room for this.
    for (auto p = target; p && carried; p = p->nextItem) {
        auto held = p->getItem();
        p->setItem(carried);
        carried = held;
    }
    // Closes the hole in the old chain only after the element has its new slot.
    compactItems(dragged);
}
}  // namespace

// Hides the slot, opens a gap after it and moves that gap with the mouse until the button is
// released. The target at that moment decides between a move within the chain, a move to the other
// chain, and removal.
void beginDrag(const std::shared_ptr<StatusProxy>& slot) {
    State& s = state();
    // Only a slot with an element can be dragged, and it always has a spare after it.
    if (!slot || !slot->getItem() || !slot->nextItem || !s.drag) return;
    const auto dragged = slot;
    // Called for what it remembers, not for its result: the edge must be stored while the dragged
    // slot still takes space.
    getLeftmostPoint();
    s.drag->set(dragged);
    dragged->setVisible(false);
    dragged->nextItem->setExpanded(true, dragged);
    auto target = dragged->nextItem;
    platform::Mouse& mouse = platform::Mouse::current();
    // The grip point stays fixed during the drag: pressed at 1710 on an image at 1700, the offset
    // is 10, so a mouse at 1650 puts the image at 1640.
    const int dx = mouse.MouseX() - s.drag->Left();
    const int dy = mouse.MouseY() - s.drag->Top();
    while (mouse.MouseDown()) {
        if (getInsertPoint(dragged) != target) {
            auto old = target;
            target = getInsertPoint(dragged);
            animateExpand(old, target, dragged);
        }
        s.drag->setTop(mouse.MouseY() - dy);
        s.drag->setLeft(mouse.MouseX() - dx);
        platform::processEventsBriefly();
    }

    // Read after the loop, because events handled during the drag may have changed what the slot
    // holds; hence the null checks below.
    const auto item = dragged->getItem();
    if (target && target->isRight() == dragged->isRight()) {
        target->setExpanded(false, dragged);
        dragged->setVisible(true);
        dropInChain(dragged, target, item);
        s.drag->Hide();
        if (item) item->setMoved();
    } else if (target) {
        target->setExpanded(false, dragged);
        dropInOtherChain(dragged, target, item);
        s.drag->Hide();
        if (item) item->setMoved();
    } else if (!s.canPopLastItem && getItemCount() == 1) {
        dragged->setVisible(true);
        s.drag->Hide();
        if (item) item->setMoved();
    } else {
        // The element leaves the chain before setRemoved tells it so.
        compactItems(dragged);
        s.drag->playPoof();
        if (item) item->setRemoved();
    }
}

}  // namespace StatusBar
