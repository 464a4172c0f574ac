#include "platform/ui/ControlCharacterFilter.h"

namespace ui {

QValidator::State ControlCharacterFilter::validate(QString& input, int& pos) const {
    qsizetype kept = 0;
    int cursor = pos;
    for (qsizetype i = 0; i < input.size(); ++i) {
        if (isControl(input.at(i))) {
            if (i < pos) --cursor;
            continue;
        }
        input[kept++] = input.at(i);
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
