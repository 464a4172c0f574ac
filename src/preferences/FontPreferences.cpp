/*
 * Lays out the font controls and carries each change to a menu-bar text. A control's callback runs
 * its handler, which writes that one setting to target, refreshes it and then calls changed() to
 * tell the owning pane. While target is empty the handlers skip the text but still report. set()
 * fills the controls from a FontPrefs, using recurse to hold back Changed, and get() builds a new
 * FontPrefs from what the controls show.
 */
#include "preferences/FontPreferences.h"

#include <QFontDatabase>
#include <QLabel>

#include "platform/ui/CheckBox.h"
#include "platform/ui/Control.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/StaticText.h"
#include "preferences/ColourPopup.h"
#include "preferences/Popups.h"
#include "preferences/PreferencesHost.h"
#include "settings/FontPrefs.h"
#include "statusbar/StatusText.h"

FontPreferences::FontPreferences(QWidget* parent) : QWidget(parent) {
    resize(233, 116);
    auto label = [this](const QString& text, int index, int top) {
        auto* l = ui::named(new ui::StaticText(text, this), QStringLiteral("Label"), index);
        ui::place(l, 2, top, 63, 20);
    };
    label(QStringLiteral("Colour:"), 0, 1);
    colour_ = ui::named(new ColourPopup(this), QStringLiteral("Colour"));
    ui::place(colour_, 70, 0, 157, 20);
    bold_ =
        ui::named(new ui::CheckBox(QStringLiteral("Bold"), this), QStringLiteral("BoldCheckbox"));
    ui::place(bold_, 0, 96, 58, 20);
    // The caption is drawn in the style it switches on, so the widget's font is copied, altered
    // and set back.
    QFont boldFont = bold_->font();
    boldFont.setBold(true);
    bold_->setFont(boldFont);
    label(QStringLiteral("Font:"), 1, 32);
    font_ = ui::named(new ui::PopupMenu(this), QStringLiteral("FontPopup"));
    ui::place(font_, 70, 31, 157, 20);
    italic_ = ui::named(new ui::CheckBox(QStringLiteral("Italic"), this),
                        QStringLiteral("ItalicCheckbox"));
    ui::place(italic_, 68, 96, 56, 20);
    QFont italicFont = italic_->font();
    italicFont.setItalic(true);
    italic_->setFont(italicFont);
    condensed_ = ui::named(new ui::CheckBox(QStringLiteral("Condensed"), this),
                           QStringLiteral("CondensedCheckbox"));
    ui::place(condensed_, 136, 96, 93, 20);
    label(QStringLiteral("Text Size:"), 2, 64);
    size_ = ui::named(new ui::PopupMenu(this), QStringLiteral("SizePopup"));
    ui::place(size_, 70, 63, 157, 20);

    // The rows go in before the callbacks are attached, so filling the lists cannot run
    // FontPopup_Change or SizePopup_Change.
    FontPopup_Open();
    SizePopup_Open();
    colour_->Action = [this](uint32_t c) { Colour_Action(c); };
    bold_->Action = [this] { BoldCheckbox_Action(); };
    font_->Change = [this] { FontPopup_Change(); };
    italic_->Action = [this] { ItalicCheckbox_Action(); };
    condensed_->Action = [this] { CondensedCheckbox_Action(); };
    size_->Change = [this] { SizePopup_Change(); };
}

void FontPreferences::FontPopup_Open() {
    font_->addRow(QStringLiteral("System"));
    font_->addRows(familyNames(QFontDatabase::families()));
}

QStringList FontPreferences::familyNames(const QStringList& families) {
    // The font database names a family once per foundry ("Nimbus Sans [urw]") when several
    // ship it; the user picks a family, and the family name alone finds it.
    QStringList out;
    for (const QString& family : families) {
        QString name = family;
        // Only a closing bracket at the very end marks a foundry; the cut starts at the last " [",
        // which takes the space along. A name that begins with " [" is kept whole, since cutting
        // it would leave nothing.
        if (name.endsWith(QLatin1Char(']'))) {
            const qsizetype open = name.lastIndexOf(QLatin1String(" ["));
            if (open > 0) name.truncate(open);
        }
        // Names that differ only in case count as one family, and the first spelling met is kept.
        if (!out.contains(name, Qt::CaseInsensitive)) out << name;
    }
    return out;
}

// Gives eleven rows, "8 point" to "18 point". set() rebuilds this exact text to find a row and
// leadingNumber() reads the size back, so all three must change together.
void FontPreferences::SizePopup_Open() {
    for (int size = 8; size <= 18; ++size)
        size_->addRow(QString::number(size) + QStringLiteral(" point"));
}

void FontPreferences::changed() {
    if (recurse && Changed) Changed();
}

// Reads digits until the first other character: "12 point" gives 1, then 1 * 10 + 2 = 12, and
// stops at the space. Text without a leading digit, or empty text, gives 0.
int32_t FontPreferences::leadingNumber(const QString& text) {
    int32_t n = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

void FontPreferences::Colour_Action(uint32_t colour) {
    if (target) {
        target->setColour(colour);
        target->refresh();
    }
    // The target already has the new colour when the owner is told. ColourChanged does not depend
    // on recurse, unlike Changed.
    changed();
    if (ColourChanged) ColourChanged();
}

void FontPreferences::BoldCheckbox_Action() {
    if (target) {
        target->setBold(bold_->value());
        target->refresh();
    }
    changed();
}

void FontPreferences::ItalicCheckbox_Action() {
    if (target) {
        target->setItalic(italic_->value());
        target->refresh();
    }
    changed();
}

void FontPreferences::CondensedCheckbox_Action() {
    if (target) {
        target->setCondensed(condensed_->value());
        target->refresh();
    }
    changed();
}

void FontPreferences::FontPopup_Change() {
    if (target) {
        target->setFontFace(font_->text());
        target->refresh();
    }
    changed();
}

void FontPreferences::SizePopup_Change() {
    if (target) {
        target->setSize(leadingNumber(size_->text()));
        target->refresh();
    }
    changed();
}

void FontPreferences::set(const FontPrefs& font, bool r) {
    // The flag holds only during this fill; it ends as true whatever was passed, so later user
    // changes are reported.
    recurse = r;
    bold_->setValue(font.bold());
    italic_->setValue(font.italic());
    condensed_->setValue(font.condensed());
    // A name stored with its foundry shows as its family.
    Popups::setByText(*font_, familyNames({font.font()}).value(0));
    Popups::setByText(*size_, QString::number(font.size()) + QStringLiteral(" point"));
    colour_->set(font.colour());
    recurse = true;
}

// Starts from a fresh dictionary, so the result holds only what the controls show. A face stored
// with its foundry therefore comes back as the plain family name.
FontPrefs FontPreferences::get() const {
    FontPrefs font(platform::Dictionary::create());
    font.setBold(bold_->value());
    font.setItalic(italic_->value());
    font.setCondensed(condensed_->value());
    font.setFont(font_->text());
    font.setSize(leadingNumber(size_->text()));
    font.setColour(colour_->get());
    return font;
}

uint32_t FontPreferences::getColour() const {
    return colour_->get();
}

// Leaves recurse alone, so if the pop-up raises Action here, Changed is reported as for a user's
// choice.
void FontPreferences::setColour(uint32_t colour) {
    colour_->set(colour);
}
