/*
 * Holds the one shared access object, built on first use.
 */
#include "preferences/PreferencesAccess.h"

PreferencesAccess& PreferencesAccess::instance() {
    static PreferencesAccess access;
    return access;
}
