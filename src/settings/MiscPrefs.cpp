/*
 * Keeps the settings at the root of the file, two of which also have older keys. The tooltip and
 * update-check getters prefer the new key and turn to the older ones when it gives no answer;
 * their setters write the new key alone, so older values stay behind and can count again if the
 * new one becomes unusable.
 */
#include "settings/MiscPrefs.h"

#include <array>

using platform::Dictionary;
using platform::Variant;

namespace {

struct Period {
    const char* text;
    Globals::RefreshPeriod value;
};

// In the order a stored text is matched.
constexpr std::array<Period, 4> kPeriods{{
    {"never", Globals::never},
    {"onStartup", Globals::atStartOnly},
    {"everyWeek", Globals::everyWeek},
    {"everyDay", Globals::everyDay},
}};

}  // namespace

TooltipPrefs MiscPrefs::tooltip() const {
    // Once this section exists the flat keys are ignored altogether, even for entries the section
    // lacks.
    if (hasValue(QStringLiteral("tiptext")))
        return TooltipPrefs(
            getValue(QStringLiteral("tiptext"), Variant(Dictionary::create())).toDictionary());

    TooltipPrefs carried;
    bool flag = false;
    QString text;
    // A flat value is carried over only if it converts; otherwise the new section keeps its own
    // default for that entry. The shared flag and text are used only after a successful
    // conversion, so a value left from an earlier line is not carried twice.
    if (asBool(getValue(QStringLiteral("tooltip")), &flag)) carried.setShowDate(flag);
    if (asText(getValue(QStringLiteral("tooltipFormat")), &text)) carried.setDateFormat(text);
    if (asBool(getValue(QStringLiteral("tooltipTime")), &flag)) carried.setShowTime(flag);
    if (asText(getValue(QStringLiteral("tooltipTimeFormat")), &text)) carried.setTimeFormat(text);
    return carried;
}
void MiscPrefs::setTooltip(const TooltipPrefs& tooltip) {
    setValue(QStringLiteral("tiptext"), Variant(tooltip.getPrefs()));
}

bool MiscPrefs::menuAlignRight() const {
    return getValue(QStringLiteral("menuOnRight"), true).toBool();
}
void MiscPrefs::setMenuAlignRight(bool right) {
    setValue(QStringLiteral("menuOnRight"), right);
}

Globals::RefreshPeriod MiscPrefs::updateCheckPeriod() const {
    if (hasValue(QStringLiteral("updateCheckPeriod"))) {
        const QString stored = getValue(QStringLiteral("updateCheckPeriod"), "").toString();
        // Text that matches no entry, "" included, leaves the loop and lets the older flag decide.
        for (const Period& p : kPeriods)
            if (stored.compare(QLatin1String(p.text), Qt::CaseInsensitive) == 0) return p.value;
    }
    // Starting from true makes a missing or unconvertible flag count as on. The conversion has to
    // run before check is tested: a stored false then gives never, anything else everyDay.
    bool check = true;
    if (hasValue(QStringLiteral("checkForUpdates")) &&
        asBool(getValue(QStringLiteral("checkForUpdates")), &check) && !check)
        return Globals::never;
    return Globals::everyDay;
}
void MiscPrefs::setUpdateCheckPeriod(int32_t period) {
    // The text stays empty for an unknown number such as 99, which replaces an earlier period and
    // hands the choice back to "checkForUpdates".
    QString text;
    for (const Period& p : kPeriods)
        if (p.value == period) text = QLatin1String(p.text);
    setValue(QStringLiteral("updateCheckPeriod"), text);
}

QString MiscPrefs::ignoredUpdate() const {
    return getValue(QStringLiteral("ignoreVersion"), "").toString();
}
void MiscPrefs::setIgnoredUpdate(const QString& version) {
    setValue(QStringLiteral("ignoreVersion"), version);
}

bool MiscPrefs::subPixelAntialiasing() const {
    return getValue(QStringLiteral("subPixelAntialiasing"), true).toBool();
}
void MiscPrefs::setSubPixelAntialiasing(bool on) {
    setValue(QStringLiteral("subPixelAntialiasing"), on);
}

bool MiscPrefs::launchAtLogin() const {
    return getValue(QStringLiteral("launchAtLogin"), false).toBool();
}
void MiscPrefs::setLaunchAtLogin(bool on) {
    setValue(QStringLiteral("launchAtLogin"), on);
}
