#pragma once

#include <memory>

#include "platform/StatusBarItem.h"

class StatusItem;
class StatusWindow;

// One of the menu-bar slots. The slots are made once and lent to the elements that are
// shown; an element moves by being handed from slot to slot, so the two groups keep their
// places in the strip for the whole run.
class StatusProxy : public platform::StatusBarItem,
                    public std::enable_shared_from_this<StatusProxy> {
  public:
    // Slots join their chain's placement in the strip at once, taking no space.
    explicit StatusProxy(bool right);
    ~StatusProxy() override;

    void setVisible(bool visible);
    // Widens the slot by the other slot's width (the drop gap of a drag).
    void setExpanded(bool expanded, const std::shared_ptr<StatusProxy>& other);
    // Element width + 8, or 0 when empty; the gap does not count.
    int getWidth() const;
    // What the slot should take in the strip: its width, plus the gap while expanded.
    int getExpandedWidth() const;
    void setItem(const std::shared_ptr<StatusItem>& item);
    bool isRight() const { return right; }
    std::shared_ptr<StatusItem> getItem() const { return item; }
    // Takes the element's current image, tool tip and width.
    void refresh();
    void collapse();
    void setSelected(bool selected) { this->selected = selected; }
    bool isSelected() const { return selected; }
    std::shared_ptr<StatusWindow> getWindow(bool flag);
    void refreshTooltip();

    bool isVisible() const { return visible; }
    bool isExpanded() const { return expanded; }

    // One place further left in the same chain; nullptr for the chain's last slot.
    std::shared_ptr<StatusProxy> nextItem;

  protected:
    void Event_Action() override;
    void Event_DoubleAction() override;

  private:
    // Takes a new length in the strip, if it is one.
    void takeLength(int length);
    void setImage();
    void clearImage();

    bool expanded = false;
    // The dragged slot whose width the gap adds, while expanded.
    std::weak_ptr<StatusProxy> expandedBy;
    bool visible = false;
    std::shared_ptr<StatusItem> item;
    bool right = false;
    bool selected = false;
};
