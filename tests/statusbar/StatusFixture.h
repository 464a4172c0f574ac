/*
 * Gives the status bar tests a controllable element and a platform made of fakes. SetUp installs
 * the fakes and then resets the bar and the tooltip, so each test starts with an empty bar;
 * TearDown resets them again before the fakes go. Tests change a probe's fields, call refresh and
 * read the result from the slots that chain collects.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/Graphics.h"
#include "statusbar/StatusBar.h"
#include "statusbar/StatusElement.h"
#include "statusbar/StatusProxy.h"
#include "statusbar/Tooltip.h"
#include "support/FakeClock.h"
#include "support/FakeKeyboard.h"
#include "support/FakeScreens.h"
#include "support/FakeStrip.h"

// An element whose width, unit and drawing a test sets, counting its paints.
class ProbeElement : public StatusElement {
  public:
    // The unit goes into the inherited period, which decides when the element is due.
    explicit ProbeElement(int width = 10, int unit = Globals::everyDay) : width(width) {
        period = unit;
    }
    void setUnit(int unit) { period = unit; }

    // A new value reaches the slot only with the next refresh.
    int width;
    int paints = 0;
    // May stay empty: the paint is then counted but draws nothing.
    std::function<void(platform::Graphics&, bool)> painter;
    QString tooltip = QStringLiteral("tip");

  protected:
    int32_t Event_getImageWidth() override { return width; }
    void Event_paint(platform::Graphics& g, bool highlighted) override {
        ++paints;
        if (painter) painter(g, highlighted);
    }
    QString makeTooltipText() override { return tooltip; }
};

// A fake strip, screen, keyboard and clock, and the two modules reset around each test.
class StatusFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        strip = std::make_shared<platform::FakeStrip>(1280);
        platform::StripBackend::install(strip);
        platform::Screens::install(std::make_shared<platform::FakeScreens>());
        keyboard = std::make_shared<platform::FakeKeyboard>();
        platform::Keyboard::install(keyboard);
        clock = std::make_shared<platform::FakeClock>(platform::Date(2006, 3, 14, 10, 20, 0));
        platform::Clock::install(clock);
        // The resets come after the installs, so anything they ask of the platform reaches this
        // test's fakes.
        StatusBar::reset();
        Tooltip::reset();
    }
    void TearDown() override {
        // Reset while the fakes are still installed; the null installs below keep them from
        // leaking into the next test.
        StatusBar::reset();
        Tooltip::reset();
        platform::Clock::install(nullptr);
        platform::Keyboard::install(nullptr);
        platform::Screens::install(nullptr);
        platform::StripBackend::install(nullptr);
    }

    // The element is not on the bar until a test adds or shows it.
    std::shared_ptr<ProbeElement> probe(int width = 10, int unit = Globals::everyDay) {
        return std::make_shared<ProbeElement>(width, unit);
    }
    // The slots of a chain from its root.
    std::vector<std::shared_ptr<StatusProxy>> chain(bool right) {
        std::vector<std::shared_ptr<StatusProxy>> found;
        // Empty slots are included, and without a root the result is an empty vector.
        for (auto p = StatusBar::getRoot(right); p; p = p->nextItem) found.push_back(p);
        return found;
    }

    std::shared_ptr<platform::FakeStrip> strip;
    std::shared_ptr<platform::FakeKeyboard> keyboard;
    std::shared_ptr<platform::FakeClock> clock;
};
