/*
 * Builds the one fixed base address from a string literal.
 */
#include "settings/Site.h"

namespace Site {

QString address() {
    return QStringLiteral("https://www.quelmont.example");
}

}  // namespace Site
