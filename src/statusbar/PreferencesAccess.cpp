/*
 * Hands out one shared set of hooks, built on first use.
 */
#include "statusbar/PreferencesAccess.h"

PreferencesAccess& PreferencesAccess::instance() {
    static PreferencesAccess access;
    return access;
}
