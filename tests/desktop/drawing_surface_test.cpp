#include "desktop/drawing_surface.h"

#include <gtest/gtest.h>

#include <QImage>

#include "form/layout.h"

namespace hakohige {
namespace {

// Picture3 as laid out, its inner area drawn to an image: Shape1(0) covers pixels 360 to 624
// across and 64 to 112 down, its whisker Line5(0) runs along y 88 from x 192 to 792, and its
// median mark Line7(0) stands at x 464.
class SurfaceImage {
 public:
  SurfaceImage() : surface_(layout::kPlotSurface, nullptr) {
    surface_.setGeometry(0, 0, 1041, 353);
  }
  DrawingSurface& surface() { return surface_; }
  QImage Inner() {
    const QImage whole = surface_.grab().toImage();
    return whole.copy(surface_.contentsRect());
  }
  static bool Dark(const QColor& colour) { return colour.lightness() < 128; }
  static int DarkPixels(const QImage& image, const QRect& area) {
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) dark += Dark(image.pixelColor(x, y));
    }
    return dark;
  }

 private:
  DrawingSurface surface_;
};

TEST(DrawingSurfaceTest, TextLiesUnderTheObjectsInTheirStacking) {
  SurfaceImage picture;
  DrawingSurface& surface = picture.surface();
  surface.SetFontSize(20);
  surface.SetTextPosition(5550, 1050);  // inside the box
  surface.DrawText("■■■■■■■■");
  surface.SetTextPosition(2940, 1140);  // over the whisker, left of the box
  surface.DrawText("■■■");
  const QImage image = picture.Inner();

  // The opaque box hides the text and the whisker inside it; only its outline and the median
  // mark above it are dark there.
  EXPECT_EQ(SurfaceImage::DarkPixels(image, QRect(362, 66, 96, 45)), 0);
  EXPECT_EQ(SurfaceImage::DarkPixels(image, QRect(467, 66, 155, 45)), 0);
  for (const QPoint& point : {QPoint(360, 88), QPoint(624, 88), QPoint(500, 64), QPoint(500, 112),
                              QPoint(464, 80), QPoint(300, 88), QPoint(700, 88)}) {
    EXPECT_TRUE(SurfaceImage::Dark(image.pixelColor(point))) << point.x() << "," << point.y();
  }
  // The text outside every object shows.
  EXPECT_GT(SurfaceImage::DarkPixels(image, QRect(200, 78, 60, 8)), 100);
  EXPECT_EQ(image.pixelColor(150, 200), QColor(255, 255, 255));
}

TEST(DrawingSurfaceTest, ClearingEmptiesThePictureAndLeavesTheObjects) {
  SurfaceImage picture;
  DrawingSurface& surface = picture.surface();
  surface.SetFontSize(20);
  surface.SetTextPosition(2940, 1140);
  surface.DrawText("■■■");
  // The picture is kept through hiding and showing.
  surface.hide();
  surface.Show();
  EXPECT_GT(SurfaceImage::DarkPixels(picture.Inner(), QRect(200, 78, 60, 8)), 100);

  surface.Clear();
  const QImage cleared = picture.Inner();
  EXPECT_EQ(SurfaceImage::DarkPixels(cleared, QRect(200, 78, 60, 8)), 0);
  EXPECT_TRUE(SurfaceImage::Dark(cleared.pixelColor(300, 88)));

  surface.SetObjectVisible({ObjectArray::Line5, 0}, false);
  surface.MoveLine({ObjectArray::Line7, 0}, {9000, 960, 9000, 1680});
  const QImage moved = picture.Inner();
  EXPECT_FALSE(SurfaceImage::Dark(moved.pixelColor(300, 88)));
  EXPECT_FALSE(SurfaceImage::Dark(moved.pixelColor(464, 80)));
  EXPECT_TRUE(SurfaceImage::Dark(moved.pixelColor(600, 80)));
}

// A box of no width, as all values equal give it, is one line of pixels.
TEST(DrawingSurfaceTest, ABoxOfNoWidthIsALine) {
  SurfaceImage picture;
  picture.surface().MoveRectangle({ObjectArray::Shape1, 1}, {14000, 2280, 0, 735});
  const QImage image = picture.Inner();
  EXPECT_TRUE(SurfaceImage::Dark(image.pixelColor(933, 170)));
  EXPECT_FALSE(SurfaceImage::Dark(image.pixelColor(934, 170)));
  EXPECT_FALSE(SurfaceImage::Dark(image.pixelColor(932, 170)));
}

}  // namespace
}  // namespace hakohige
