#pragma once

#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

class ColourPopup;
class FontPrefs;
class StatusText;
namespace ui {
class CheckBox;
class PopupMenu;
}  // namespace ui

// The font of one menu-bar text: colour, face, size, bold, italic and condensed. Each change
// goes to the text at once; the owning pane hears of it to keep linked settings in step.
class FontPreferences : public QWidget {
  public:
    explicit FontPreferences(QWidget* parent = nullptr);

    // The text that takes the font; nullptr until the owning pane fills itself.
    std::shared_ptr<StatusText> target;

    // Shows the font and applies it through the handlers; with recurse false the fill raises
    // no Changed (a colour change still raises ColourChanged).
    void set(const FontPrefs& font, bool recurse);
    FontPrefs get() const;
    uint32_t getColour() const;
    void setColour(uint32_t colour);
    // The rows of the font list for the font database's family names: one per family.
    static QStringList familyNames(const QStringList& families);

    std::function<void()> Changed;
    std::function<void()> ColourChanged;

  protected:
    virtual void Colour_Action(uint32_t colour);
    virtual void BoldCheckbox_Action();
    virtual void FontPopup_Change();
    virtual void ItalicCheckbox_Action();
    virtual void CondensedCheckbox_Action();
    virtual void SizePopup_Change();

  private:
    void FontPopup_Open();
    void SizePopup_Open();
    void changed();
    static int32_t leadingNumber(const QString& text);

    ColourPopup* colour_;
    ui::CheckBox* bold_;
    ui::PopupMenu* font_;
    ui::CheckBox* italic_;
    ui::CheckBox* condensed_;
    ui::PopupMenu* size_;
    bool recurse = true;
};
