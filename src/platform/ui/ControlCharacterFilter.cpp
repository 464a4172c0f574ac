/*
 * Cleans text in place and accepts the result whatever it held, so an edit is corrected, not
 * refused; fixup runs the same pass with a cursor nobody reads.
 */
#include "platform/ui/ControlCharacterFilter.h"

#include "platform/OutsideText.h"

namespace ui {

QValidator::State ControlCharacterFilter::validate(QString& input, int& pos) const {
    qsizetype kept = 0;
    int cursor = pos;
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QChar c = input.at(i);
        // CR LF is one line break, one space.
        const bool crBeforeLf =
            c == QLatin1Char('\r') && i + 1 < input.size() && input.at(i + 1) == QLatin1Char('\n');
        if (crBeforeLf || (isControl(c) && !platform::OutsideText::isLineBreakOrTab(c))) {
            if (i < pos) --cursor;
            continue;
        }
        // Kept never passes i, so writing cannot overrun unread text: "a\r\nb" with the cursor at
        // 4 becomes "a b" with it at 3.
        input[kept++] = platform::OutsideText::isLineBreakOrTab(c) ? QLatin1Char(' ') : c;
    }
    input.truncate(kept);
    pos = cursor;
    return Acceptable;
}

void ControlCharacterFilter::fixup(QString& input) const {
    int pos = 0;
    validate(input, pos);
}

}  // namespace ui
