/*
 * Holds one registry for the whole process, built at first use.
 */
#include "settings/IconStyleRegistry.h"

IconStyleRegistry& IconStyleRegistry::instance() {
    static IconStyleRegistry registry;
    return registry;
}
