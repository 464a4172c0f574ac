#pragma once

#include <QString>
#include <memory>

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "statusbar/StatusElement.h"

class FontPrefs;

// A text element: holds the font, measures its text to size the image and place the
// baseline, and can draw condensed, every character one pixel tighter.
class StatusText : public StatusElement {
  public:
    StatusText();

    // Reads and measures the text, cut where it would pass the screen's width, then marks the
    // images outdated.
    void refresh() override;

    void setBold(bool on) { gs().setBold(on); }
    void setItalic(bool on) { gs().setItalic(on); }
    void setCondensed(bool on) { textCondensed = on; }
    void setColour(platform::Colour c) { gs().setForeColor(c); }
    void setSize(int32_t size) { gs().setTextSize(size); }
    void setFontFace(const QString& name) { gs().setTextFont(name); }

    // Draws s character by character from x, which moves on past the last one.
    static void drawCondensedString(platform::Graphics& g, const QString& s, int& x, int y);
    static int getCondensedStringWidth(const platform::Graphics& g, const QString& s);

    const QString& getTextShown() const { return text; }
    int32_t getBaseLine() const { return baseLine; }
    const platform::Graphics& font() const { return image.graphics(); }

  protected:
    // The font settings in the order the settings list them.
    void applySettings(const FontPrefs& font);
    int32_t Event_getImageWidth() override { return imageWidth; }
    virtual QString Event_getText() { return QString(); }
    // Copies the element's font to g, white when highlighted.
    void applyFont(platform::Graphics& g, bool highlighted) const;
    // Draws s at x in the element's way (condensed or plain) and moves x past it.
    void drawPart(platform::Graphics& g, const QString& s, int& x) const;
    platform::Graphics& gs() { return image.graphics(); }
    const platform::Graphics& gs() const { return image.graphics(); }
    // The image width s needs in the element's font and way of drawing.
    int measure(const QString& s) const;

    QString text;
    int32_t imageWidth = 0;
    bool textCondensed = false;
    int32_t baseLine = 0;

  private:
    mutable platform::Picture image{1, 1, 32};
};

// The characters of s, a surrogate pair counting as one.
QStringList splitCharacters(const QString& s);
