#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

#include "platform/OverlayWindow.h"
#include "platform/StatusBarItem.h"
#include "platform/Strip.h"
#include "platform/StripLayout.h"

using namespace platform;

namespace {
class Item : public StatusBarItem {
  public:
    int actions = 0;
    int doubles = 0;

  protected:
    void Event_Action() override { ++actions; }
    void Event_DoubleAction() override { ++doubles; }
};
}  // namespace

// The real strip's window, headless: a press goes to the item under it at once (not on
// release), a double click to DoubleAction, and the menus keep the items off the left end.
TEST(RealStripWidget, DeliversPressesAndHostsTheMenus) {
    auto strip = std::make_shared<Strip>();
    StripBackend::install(strip);
    Item a;
    a.addAtRightEnd(40);
    QWidget* w = strip->widget();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->height(), StripLayout::kHeight);

    const QPoint inA(a.Left() + 10, 10);
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, inA);
    EXPECT_EQ(a.actions, 1);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, inA);
    QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, inA);
    EXPECT_EQ(a.doubles, 1);
    QTest::mousePress(w, Qt::RightButton, Qt::NoModifier, inA);
    EXPECT_EQ(a.actions, 1);

    QMenuBar bar;
    bar.addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Quit"));
    strip->setMenuBar(&bar);
    EXPECT_EQ(bar.parentWidget(), w);
    // The menus follow the first paint of the strip.
    EXPECT_TRUE(QTest::qWaitFor([&] { return strip->leftMenusWidth() > 20; }));
    EXPECT_EQ(bar.actions().first()->menu()->actions().first()->shortcutContext(),
              Qt::ApplicationShortcut);
    strip->setMenuBar(nullptr);
    bar.setParent(nullptr);
    StripBackend::install(nullptr);
}

// A tool tip comes from formats the user typed: markup in it is shown as written.
TEST(RealStripWidget, ToolTipsShowTheirTextAsWritten) {
    auto strip = std::make_shared<Strip>();
    StripBackend::install(strip);
    Item a;
    a.addAtRightEnd(40);
    const QString text = QStringLiteral("<b>14</b> &amp;  <i>x</i>");
    a.setToolTip(text);
    QWidget* w = strip->widget();
    const QPoint inA(a.Left() + 10, 10);
    QHelpEvent help(QEvent::ToolTip, inA, w->mapToGlobal(inA));
    QApplication::sendEvent(w, &help);

    QLabel* tip = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->inherits("QTipLabel") && top->isVisible()) tip = qobject_cast<QLabel*>(top);
    ASSERT_NE(tip, nullptr);
    // What the label renders, read back as text, is the tool tip exactly.
    QTextDocument shown;
    if (tip->textFormat() == Qt::PlainText)
        shown.setPlainText(tip->text());
    else
        shown.setHtml(tip->text());
    EXPECT_EQ(shown.toPlainText().replace(QChar::Nbsp, QLatin1Char(' ')), text);
    QToolTip::hideText();
    StripBackend::install(nullptr);
}
