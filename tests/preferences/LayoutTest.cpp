#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>

#include "PrefsFixture.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/TabPanel.h"

namespace {

const QChar kEllipsis(0x2026);

// The rows that are widest in their pop-ups, chosen.
const QByteArray kLongRows =
    "<key>time</key><dict><key>showIcon</key><true/><key>iconShows</key>"
    "<string>hoursMinutesAndSeconds</string></dict>"
    "<key>calendar</key><dict><key>calendarWeekStartMonth</key><integer>9</integer>"
    "<key>calendarWeekRule</key><string>firstThursday</string></dict>";

// What a user can read of a control's text: all of it, or a cut ending in "…" with all of it
// in the tool tip. Returns what is wrong, "" when nothing is.
QString readable(QWidget* w) {
    auto fits = [w](const QString& text, int room) {
        return w->fontMetrics().horizontalAdvance(text) <= room;
    };
    // The room the style gives the text, measured apart from the control's own cutting.
    auto room = [w]() {
        if (auto* popup = qobject_cast<QComboBox*>(w)) {
            QStyleOptionComboBox opt;
            opt.initFrom(popup);
            opt.editable = false;
            return w->style()
                ->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, w)
                .width();
        }
        QStyleOptionButton opt;
        opt.initFrom(w);
        return w->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, w).width();
    };
    auto cutWithTip = [&](const QString& full, const QString& shown) -> QString {
        if (!fits(shown, room())) return QStringLiteral("clipped");
        if (shown == full) return {};
        w->grab();  // the tool tip follows what was painted
        if (!shown.endsWith(kEllipsis)) return QStringLiteral("cut without an ellipsis");
        if (w->toolTip() != full) return QStringLiteral("cut without the whole text as tip");
        return {};
    };
    if (auto* popup = dynamic_cast<ui::PopupMenu*>(w))
        return cutWithTip(popup->text(), popup->shownText());
    if (auto* box = dynamic_cast<ui::CheckBox*>(w))
        return cutWithTip(box->text(), box->shownText());
    if (auto* label = dynamic_cast<ui::StaticText*>(w)) {
        if (!fits(label->shownText(), label->contentsRect().width()))
            return QStringLiteral("clipped");
        if (label->shownText() == label->text()) return {};
        w->grab();
        return label->toolTip() == label->text()
                   ? QString()
                   : QStringLiteral("cut without the whole text as tip");
    }
    if (auto* label = qobject_cast<QLabel*>(w))
        return fits(label->text(), label->contentsRect().width()) ? QString()
                                                                  : QStringLiteral("clipped");
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->sizeHint().width() <= button->width() ? QString()
                                                             : QStringLiteral("clipped");
    if (auto* group = qobject_cast<QGroupBox*>(w))
        return fits(group->title(), group->width()) ? QString() : QStringLiteral("clipped");
    return {};
}

}  // namespace

// Every text on every pane can be read whole, at the default font and at the larger fonts
// desktops commonly use.
TEST_F(PrefsFixture, NoPaneClipsItsTexts) {
    const QFont original = QApplication::font();
    for (const int pixels : {0, 13, 14, 15}) {
        SCOPED_TRACE(pixels);
        QFont desktopFont = original;
        if (pixels) desktopFont.setPixelSize(pixels);
        QApplication::setFont(desktopFont);
        writeSettings(kLongRows);
        open();
        PreferencesWindow& w = window();
        w.show();
        for (int tab = 0; tab < 4; ++tab) {
            w.optionsPanel()->setValue(tab);
            for (QWidget* control : w.findChildren<QWidget*>()) {
                if (!control->isVisibleTo(&w)) continue;
                const QString problem = readable(control);
                EXPECT_TRUE(problem.isEmpty())
                    << "tab " << tab << ": " << control->objectName().toStdString() << " "
                    << control->metaObject()->className() << ": " << problem.toStdString();
            }
        }
        // The open list of a narrow pop-up shows its rows whole.
        auto* rule = find<ui::PopupMenu>("Calendar", "WeeksRulePopup");
        ASSERT_TRUE(rule);
        w.optionsPanel()->setValue(2);
        EXPECT_TRUE(rule->shownText().endsWith(kEllipsis));
        rule->showPopup();
        EXPECT_GE(rule->view()->width(), rule->view()->sizeHintForColumn(0));
        rule->hidePopup();
        w.cancelButton()->click();
        flush();
        app.reset();
    }
    QApplication::setFont(original);
}
