/*
 * Two shared templates turn a stored style number into a list entry and an entry back into its
 * number, so clocks and calendars follow the same rules.
 */
#include "statusbar/IconStyleRegistry.h"

namespace {

template <typename Style>
std::shared_ptr<Style> styleAt(const std::vector<std::shared_ptr<Style>>& styles, int32_t number) {
    if (styles.empty()) return nullptr;
    // With six styles, 0 or 7 becomes 1 and reads index 0, while 6 reads index 5.
    if (number < 1 || number > static_cast<int32_t>(styles.size())) number = 1;
    return styles[number - 1];
}

template <typename Style>
int32_t numberOf(const std::vector<std::shared_ptr<Style>>& styles,
                 const std::shared_ptr<Style>& style) {
    // Compares pointers, not contents: a separately built style of the same name gives 0, which
    // styleAt would turn into style 1.
    for (size_t i = 0; i < styles.size(); ++i)
        if (styles[i] == style) return static_cast<int32_t>(i + 1);
    return 0;
}

}  // namespace

std::shared_ptr<ClockIcon> IconStyleRegistry::clockIcon(int32_t number) const {
    return styleAt(clockIcons, number);
}

std::shared_ptr<CalendarIcon> IconStyleRegistry::calendarIcon(int32_t number) const {
    return styleAt(calendarIcons, number);
}

int32_t IconStyleRegistry::clockNumber(const std::shared_ptr<ClockIcon>& style) const {
    return numberOf(clockIcons, style);
}

int32_t IconStyleRegistry::calendarNumber(const std::shared_ptr<CalendarIcon>& style) const {
    return numberOf(calendarIcons, style);
}

IconStyleRegistry& IconStyleRegistry::instance() {
    static IconStyleRegistry registry;
    return registry;
}
