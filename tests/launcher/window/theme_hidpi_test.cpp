// Painted icons and the application icon on a display with twice the pixel density (its own
// program, since the scale is fixed when the application starts).
#include <gtest/gtest.h>

#include <QApplication>

#include "window/theme.h"

namespace sov::launcher {
namespace {

TEST(ThemeHiDpi, IconsArePaintedInDevicePixels) {
    ASSERT_EQ(qApp->devicePixelRatio(), 2.0);
    const QPixmap sun = Theme::pixmap(Theme::Icon::Sun, 18);
    EXPECT_EQ(sun.size(), QSize(36, 36));
    EXPECT_EQ(sun.devicePixelRatio(), 2.0);
    EXPECT_EQ(sun.deviceIndependentSize(), QSizeF(18, 18));
    // The sun's ring (radius 0.18 x 18 = 3.24, stroke 1.5) crosses the middle row at about
    // 5.76 logical pixels from the left, which is device pixel 11 or 12.
    const QImage image = sun.toImage();
    EXPECT_GT(qAlpha(image.pixel(11, 18)) + qAlpha(image.pixel(12, 18)), 200);
    EXPECT_EQ(qAlpha(image.pixel(18, 18)), 0);

    const QPixmap icon = Theme::app_icon(26);
    EXPECT_EQ(icon.size(), QSize(52, 52));
    EXPECT_EQ(icon.devicePixelRatio(), 2.0);
}

}  // namespace
}  // namespace sov::launcher

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
