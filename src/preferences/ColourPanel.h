#pragma once

#include <QColorDialog>
#include <QPointer>
#include <cstdint>

class ColourPopup;

// The desktop's colour chooser, shared by every colour pop-up: it serves the pop-up that last
// chose "Custom..." and hands it every change while the user drags in it.
class ColourPanel : public QColorDialog {
  public:
    ColourPanel(ColourPopup* popup, uint32_t colour);

    // Serves that pop-up from now on and shows its colour.
    void set(ColourPopup* popup, uint32_t colour);
    ColourPopup* target() const { return target_; }

  protected:
    virtual void Event_Changed(uint32_t colour);

  private:
    QPointer<ColourPopup> target_;
    bool setting_ = false;
};
