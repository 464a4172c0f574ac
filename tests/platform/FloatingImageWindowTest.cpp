#include <gtest/gtest.h>

#include <QImage>

#include "platform/FloatingImageWindow.h"
#include "platform/OverlayWindow.h"
#include "support/FakeStrip.h"

namespace {

class FloatingImageWindowTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::StripBackend::install(strip); }
    void TearDown() override { platform::StripBackend::install(nullptr); }

    // Flushes a 40 x 40 picture of one colour and opacity into the overlay.
    void flush(platform::OverlayWindow& overlay, int alpha) {
        QImage frame(40, 40, QImage::Format_ARGB32);
        frame.fill(QColor(90, 90, 90, alpha));
        auto ctx = overlay.Context();
        ctx.ClearRect(0, 0, 40, 40);
        ctx.DrawPicture(frame, 0, 0, 40, 40);
        ctx.Flush();
    }

    std::shared_ptr<platform::FakeStrip> strip = std::make_shared<platform::FakeStrip>(1280);
};

// Without a compositor the window is cut to the picture's opaque part; a frame with no opaque
// pixel must show nothing rather than the whole square.
TEST_F(FloatingImageWindowTest, WithoutACompositorOnlyOpaquePixelsShow) {
    platform::OverlayWindow overlay(platform::OverlayWindow::Placement::Floating);
    ASSERT_EQ(overlay.Create(100, 100, 40, 40), 0);
    overlay.Show();
    platform::FloatingImageWindow window(platform::FloatingImageWindow::Compositing::Shaped);

    flush(overlay, 255);
    window.follow(overlay);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.mask(), QRegion(0, 0, 40, 40));

    flush(overlay, 40);  // a faint frame: nothing opaque
    window.follow(overlay);
    EXPECT_FALSE(window.isVisible());

    flush(overlay, 255);  // and back
    window.follow(overlay);
    EXPECT_TRUE(window.isVisible());
}

}  // namespace
