#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

class ColourPopup;
class StatusIcon;
namespace ui {
class CheckBox;
}

// The tint of one menu-bar icon: a colour pop-up and "Same colour as text".
class IconColourPreferences : public QWidget {
  public:
    explicit IconColourPreferences(QWidget* parent = nullptr);

    // The icon that takes the colour; nullptr until the owning pane fills itself.
    std::shared_ptr<StatusIcon> target;

    // The flag is the pane protocol's; this panel reports every change either way.
    void set(uint32_t colour, bool recurse);
    uint32_t get() const;
    bool isSameAsText() const;
    ui::CheckBox& sameColourAsTextCheckbox() const { return *same_; }

    std::function<void(uint32_t)> Changed;
    std::function<void()> SetSameColourAsText;

  protected:
    virtual void Colour_Action(uint32_t colour);
    virtual void SameColourAsTextCheckbox_Action();

  private:
    ColourPopup* colour_;
    ui::CheckBox* same_;
};
