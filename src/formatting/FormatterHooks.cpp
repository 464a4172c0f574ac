/*
 * Keeps the one shared set of hooks; reset empties every member.
 */
#include "formatting/FormatterHooks.h"

FormatterHooks& FormatterHooks::instance() {
    static FormatterHooks hooks;
    return hooks;
}

void FormatterHooks::reset() {
    *this = FormatterHooks();
}
