#include "platform/ui/CheckBox.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace ui {

CheckBox::CheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
    // Qt reports a toggle only for a real change, from the mouse and from setChecked alike.
    connect(this, &QCheckBox::toggled, this, [this](bool) {
        if (Action) Action();
    });
}

QString CheckBox::shownText() const {
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const QRect room = style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, this);
    return fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
}

void CheckBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const QString shown = shownText();
    const QString tip = shown == text() ? QString() : text();
    if (toolTip() != tip) setToolTip(tip);
    opt.text = shown;
    painter.drawControl(QStyle::CE_CheckBox, opt);
}

}  // namespace ui
