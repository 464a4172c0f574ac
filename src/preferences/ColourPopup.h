#pragma once

#include <cstdint>
#include <functional>

#include "platform/ui/PopupMenu.h"

class ColourPanel;

// The named colours of the colour map, then "Custom...", which opens the shared colour panel.
// A colour outside the map shows as one extra row in front, "#" and six hex digits.
class ColourPopup : public ui::PopupMenu {
  public:
    explicit ColourPopup(QWidget* parent = nullptr);

    // Shows and takes a colour; once set, a colour it already holds changes nothing.
    void set(uint32_t colour);
    uint32_t get() const { return colour; }

    // Raised whenever the pop-up takes a colour from a row or from set.
    std::function<void(uint32_t)> Action;

    // The one panel that every colour pop-up shares, nullptr until "Custom..." is chosen.
    static ColourPanel* colourPanel();

  protected:
    void Event_Change() override;

  private:
    void Event_Open();
    bool isCustomRow(int index) const;
    // Makes the shared panel serve this pop-up, showing its colour.
    void openPanel();
    uint32_t colour = 0;
    bool initialised = false;
};
