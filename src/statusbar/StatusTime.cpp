#include "statusbar/StatusTime.h"

#include "formatting/Formatter.h"
#include "platform/OutsideText.h"
#include "settings/TimePrefs.h"
#include "statusbar/StatusHost.h"

std::shared_ptr<StatusTime> StatusTime::create(const TimePrefs& prefs) {
    auto element = std::make_shared<StatusTime>();
    element->applySettings(prefs);
    return element;
}

void StatusTime::applySettings(const TimePrefs& t) {
    StatusText::applySettings(t.font());
    setFormat(t.format());
    setSeparator(t.separator());
    setFlashSeparators(t.flashSeparators());
    show(t.showText(), t.textRight());
}

void StatusTime::setFormat(const QString& f) {
    // The bar draws one line: a line break or tab typed into the stored format is a space.
    format = Formatter::preprocessTimeFormat(platform::OutsideText::onOneLine(f));
    updateRefreshPeriod();
}

void StatusTime::setSeparator(const QString& s) {
    // Split the way the format was: one line.
    separator = platform::OutsideText::onOneLine(s);
}

void StatusTime::setFlashSeparators(bool flash) {
    flashSeparators = flash;
    updateRefreshPeriod();
}

void StatusTime::updateRefreshPeriod() {
    period = flashSeparators ? Globals::everySecond : Formatter::getRefreshPeriod(format);
    resetClock();
}

QString StatusTime::Event_getText() {
    return Formatter::formatTime(platform::Date::now(), format);
}

void StatusTime::Event_paint(platform::Graphics& g, bool highlighted) {
    applyFont(g, highlighted);
    const platform::Date now = platform::Date::now();
    // An empty separator splits nothing: the text is one part.
    const QStringList parts = separator.isEmpty() ? QStringList{text} : text.split(separator);
    const bool hidden = flashSeparators && now.second() % 2 == 0;
    int x = 0;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        drawPart(g, parts.at(i), x);
        if (hidden) {
            // Blanked separators keep their room, so the digits never move.
            x += textCondensed ? getCondensedStringWidth(g, separator)
                               : static_cast<int>(g.stringWidth(separator));
        } else {
            drawPart(g, separator, x);
        }
    }
    drawPart(g, parts.last(), x);
}

void StatusTime::Event_removed() {
    untickInPrefsWindow(PreferencesAccess::Item::Time);
    if (StatusHost* app = StatusHost::instance()) app->saveTimeStatusHidden(false, true);
}

void StatusTime::Event_moved() {
    saveMove();
}
