#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {
class OverlayWindow;
}
class DragOverlay;
class StatusItem;
class StatusProxy;
class HoverTimer;

// The menu-bar slots: two chains of slots made once, at the right end of the strip and where
// ordinary items go, lent to the elements that are shown.
namespace StatusBar {

struct State {
    // The highlight layer over the strip; nullptr until the bar is built.
    std::shared_ptr<platform::OverlayWindow> overlay;
    // Brings the program to the front when a window drops down; set when the bar is built.
    std::function<void()> activateProgram;
    // Leftmost point of the right group when none of its slots takes space.
    int rightMostPoint = 0;
    std::shared_ptr<DragOverlay> drag;
    // The hover timer; the selection is open while it runs.
    std::shared_ptr<HoverTimer> tmr;
    std::shared_ptr<StatusProxy> leftStack;
    std::shared_ptr<StatusProxy> rightStack;
    bool canPopLastItem = false;
    // The root of the group under the mouse while the selection is open: a group is selected
    // as one.
    std::shared_ptr<StatusProxy> selectedProxy;
};

State& state();
// Takes every slot out of the strip and forgets the bar; for tests and the end of the run.
void reset();

// Builds the bar once: count + 1 slots a chain.
void initialise(int count);
void addItem(const std::shared_ptr<StatusItem>& item, bool right);
void removeItem(const std::shared_ptr<StatusItem>& item);
// Takes the slot's element out of its chain and moves every later one a slot toward the root.
void compactItems(const std::shared_ptr<StatusProxy>& slot);
// Right chain from its root, then the left chain; empty slots skipped.
std::vector<std::shared_ptr<StatusItem>> getItems();
int getItemCount();
std::shared_ptr<StatusProxy> getRoot(const std::shared_ptr<StatusProxy>& slot);
std::shared_ptr<StatusProxy> getRoot(bool right);

// Opens (true) or closes the selection. Opening runs inside the click: it follows the mouse
// while the button is held and returns on the release.
void setSelected(bool selected, const std::shared_ptr<StatusProxy>& slot);
bool isSelected();
// Re-evaluates the slot or group under the mouse; on a change the window and highlight follow.
void updateSelection(bool async);
void blockUpdateSelection(bool async);
// Repaints the highlight from the current selection.
void updateOverlay();
// The highlight band the slot's highlighted picture is a piece of, as columns from the slot's
// left edge, first and one past the last: the whole group, so that the group reads as one band
// with rounded ends only at its two ends.
std::pair<int, int> highlightBand(const StatusProxy& slot);
// Hides every other element's window and drops the selected one down under the selection.
void showWindow(bool async);

// Runs a whole Ctrl-drag of the slot, from the press to the drop.
void beginDrag(const std::shared_ptr<StatusProxy>& slot);
// The drop target under the mouse, or nullptr below the strip.
std::shared_ptr<StatusProxy> getInsertPoint(const std::shared_ptr<StatusProxy>& dragged);
// Left edge of the right group as it now takes space.
int getLeftmostPoint();
// Moves the drop gap from one slot to another in steps; either may be nullptr.
void animateExpand(const std::shared_ptr<StatusProxy>& oldSlot,
                   const std::shared_ptr<StatusProxy>& newSlot,
                   const std::shared_ptr<StatusProxy>& dragged);

}  // namespace StatusBar
