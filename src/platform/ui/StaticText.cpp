/*
 * Cuts the caption anew at each paint from the current font and width, so text, tool tip and size
 * stay in step without a resize handler.
 */
#include "platform/ui/StaticText.h"

#include <QPainter>
#include <QStyle>

namespace ui {

StaticText::StaticText(const QString& text, QWidget* parent) : QLabel(text, parent) {
    // Captions are ours, but nothing shown here is ever read as markup.
    setTextFormat(Qt::PlainText);
}

QString StaticText::shownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void StaticText::paintEvent(QPaintEvent*) {
    const QString shown = shownText();
    const QString tip = shown == text() ? QString() : text();
    // Setting a tool tip sends the widget an event, so it is set only when it differs.
    if (toolTip() != tip) setToolTip(tip);
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(),
                          QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shown, foregroundRole());
}

}  // namespace ui
