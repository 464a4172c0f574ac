/*
 * Changes controls in the preferences window, leaves it without OK, and compares the strip's
 * picture and tool tips with those taken before it opened. A table pairs stored settings with a
 * change, and each pair runs twice, once left by Cancel and once by close. The strip is a fake one
 * whose items can be asked for their image and frame, so that look() can draw it into a single
 * image. Each run starts from a fresh fixture, so no change reaches the next case.
 */
#include <QImage>
#include <QPainter>
#include <functional>

#include "PrefsFixture.h"
#include "platform/StatusBarItem.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/RadioButton.h"
#include "preferences/ColourPopup.h"
#include "statusbar/ClockTimer.h"

namespace {

// What the strip shows: every item's image where the strip puts it, plus its tool tip.
struct StripLook {
    QImage image;
    // One text per item, in the strip's order, with the item's left edge added.
    QStringList tips;
};

StripLook look(const platform::FakeStrip& strip) {
    StripLook out{QImage(strip.screenWidth(), 22, QImage::Format_ARGB32_Premultiplied), {}};
    // A new QImage has undefined pixels. Without the fill two looks at the same strip could differ
    // where no item is drawn.
    out.image.fill(Qt::white);
    QPainter p(&out.image);
    for (platform::StatusBarItem* item : strip.items()) {
        const QRect frame = strip.frameOf(item);
        const QImage& img = item->image();
        // Centres the image in its frame. The halves are whole numbers: an image 15 wide in a
        // frame of 20 starts 2 pixels in.
        p.drawImage(frame.x() + (frame.width() - img.width()) / 2,
                    frame.y() + (frame.height() - img.height()) / 2, img);
        // With the position in the text, as in "tip@120", a moved item is named in the failure
        // message and not just seen as a changed picture.
        out.tips << QStringLiteral("%1@%2").arg(item->toolTip()).arg(frame.x());
    }
    return out;
}

// Picks a row by its text, as a user would. A null pop-up or an absent text fails the test, but
// just this helper returns: the caller's case runs on.
void choose(ui::PopupMenu* popup, const QString& text) {
    ASSERT_TRUE(popup);
    for (int i = 0; i < popup->rowCount(); ++i) {
        if (popup->rowText(i) == text) {
            popup->setCurrentIndex(i);
            return;
        }
    }
    ADD_FAILURE() << "no row " << text.toStdString();
}

// Items on both sides, every colour different, and no stored order: a user who never dragged.
const QByteArray kNeverDragged =
    "<key>time</key><dict><key>showText</key><true/><key>showIcon</key><true/>"
    "<key>textRight</key><true/><key>iconRight</key><true/><key>format</key>"
    "<string>HH:MM</string><key>iconColour</key><string>Red</string>"
    "<key>font</key><dict><key>colour</key><string>Blue</string></dict></dict>"
    "<key>date</key><dict><key>showText</key><true/><key>showIcon</key><true/>"
    "<key>textRight</key><false/><key>iconRight</key><false/><key>format</key>"
    "<string>DD Mon</string><key>iconStyle</key><integer>1</integer>"
    "<key>iconColour</key><string>Green</string><key>sameFontAsTime</key><false/>"
    "<key>font</key><dict><key>colour</key><string>Mauve</string></dict></dict>";

}  // namespace

// Makes two of the fixture's lookups public. The changes in the table work through a LeavingTest
// reference, and C++ would not let the test body reach protected base members that way.
class LeavingTest : public PrefsFixture {
  public:
    // The table of changes below reaches the controls through these.
    using PrefsFixture::box;
    using PrefsFixture::find;
    static ColourPopup* colour(QWidget& panel) {
        return ui::find<ColourPopup>(&panel, QStringLiteral("Colour"));
    }
};

// Whatever is changed in the window, leaving it without OK puts back exactly what the strip
// showed before it opened, whether left by Cancel or by the window manager's close.
TEST_F(LeavingTest, LeavingWithoutOkPutsTheStripBackPixelForPixel) {
    const struct {
        const char* name;
        const QByteArray* settings;
        std::function<void(LeavingTest&)> change;
    } cases[] = {
        {"left, no stored order", &kNeverDragged,
         [](LeavingTest& t) { t.miscPane().leftAlignmentRadio().click(); }},
        {"right, no stored order", &kNeverDragged,
         [](LeavingTest& t) { t.miscPane().rightAlignmentRadio().click(); }},
        {"left, stored order", &kAllFour,
         [](LeavingTest& t) { t.miscPane().leftAlignmentRadio().click(); }},
        {"right, stored order", &kAllFour,
         [](LeavingTest& t) { t.miscPane().rightAlignmentRadio().click(); }},
        {"every colour link", &kNeverDragged,
         [](LeavingTest& t) {
             // The first three clicks toggle the links between colours. The colour chosen last
             // then has to be undone together with them.
             t.timePane().iconColour().sameColourAsTextCheckbox().click();
             t.datePane().iconColour().sameColourAsTextCheckbox().click();
             t.datePane().sameColourAsClockCheckbox().click();
             choose(t.colour(t.timePane().timeFont()), QStringLiteral("Grey"));
         }},
        {"colour links, stored order", &kAllFour,
         [](LeavingTest& t) {
             t.datePane().sameColourAsClockCheckbox().click();
             t.datePane().iconColour().sameColourAsTextCheckbox().click();
             t.timePane().iconColour().sameColourAsTextCheckbox().click();
         }},
        {"fonts", &kNeverDragged,
         [](LeavingTest& t) {
             choose(ui::find<ui::PopupMenu>(&t.timePane().timeFont(), QStringLiteral("SizePopup")),
                    QStringLiteral("16 point"));
             // The settings of this case store the link as off, so the click turns it on.
             t.datePane().sameFontAsTimeCheckbox().click();
             ui::find<ui::CheckBox>(&t.datePane().dateFont(), QStringLiteral("BoldCheckbox"))
                 ->click();
         }},
        {"icon styles", &kAllFour,
         [](LeavingTest& t) {
             auto* clock = t.find<ui::PopupMenu>("Time", "StylePopup");
             // Takes the next style and wraps to the first after the last: with 3 styles, index 2
             // goes to 0. This way the case needs no knowledge of which style was stored.
             clock->setCurrentIndex((clock->currentIndex() + 1) % clock->count());
             auto* cal = t.find<ui::PopupMenu>("DateDisplay", "StylePopup");
             cal->setCurrentIndex((cal->currentIndex() + 1) % cal->count());
             choose(t.find<ui::PopupMenu>("Time", "ShowMinutesAndSeconds"),
                    QStringLiteral("Hours only"));
         }},
        {"calendar rendering and shown items", &kAllFour,
         [](LeavingTest& t) {
             t.box("Calendar", "LegacyCalendarCheckbox")->click();
             t.box("Calendar", "CalendarWeeksCheckbox")->click();
             t.timePane().showIconCheckbox().click();
             // Two clicks leave the box as it began, though the text has been switched both ways
             // in between.
             t.datePane().showTextCheckbox().click();
             t.datePane().showTextCheckbox().click();
         }},
        {"formats and tool tip", &kNeverDragged,
         [](LeavingTest& t) {
             t.timePane().formatCombo().setText(QStringLiteral("H.MM.SS"));
             t.datePane().formatCombo().setText(QStringLiteral("Weekday"));
             t.box("Miscellaneous", "TimeCheckbox")->click();
         }},
    };
    for (const auto& c : cases) {
        for (const bool byCancel : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (byCancel ? ", Cancel" : ", close"));
            writeSettings(*c.settings);
            open();
            // The first tick draws every item; the bar is only seen after it.
            app->clockTimer()->update();
            // Has to come before window(), as the look to return to is the one from before the
            // window opened.
            const StripLook before = look(*strip);
            PreferencesWindow& w = window();
            c.change(*this);
            if (byCancel)
                w.cancelButton()->click();
            else
                w.close();
            flush();
            // The second look counts only once the window is gone. Stopping here keeps a window
            // that stayed open from being reported as a wrong picture.
            ASSERT_EQ(PreferencesWindow::current(), nullptr);
            app->clockTimer()->update();
            const StripLook after = look(*strip);
            // The tips are compared as plain strings so that a failure prints them. The image
            // check can say no more than that something differs.
            EXPECT_EQ(after.tips.join('|').toStdString(), before.tips.join('|').toStdString());
            EXPECT_TRUE(after.image == before.image);
            // The test framework sets the fixture up once per test, not once per case, so it is
            // renewed by hand. The framework's own TearDown ends the one set up last.
            TearDown();
            SetUp();
        }
    }
}
