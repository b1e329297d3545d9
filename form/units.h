#pragma once

// Twips, pixels and points: the layout's units and how every face rounds them.

#include <cmath>

namespace hakohige {

// One logical pixel is 15 twips at 96 dots per inch; the window toolkit scales logical pixels
// on larger screens.
inline constexpr double kTwipsPerPixel = 15;

inline int TwipsToWholePixels(double twips) {
  return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}
inline double PixelsToTwips(double pixels) { return pixels * kTwipsPerPixel; }

// A font's point size as a pixel size at 96 dots per inch, rounded to the nearest whole pixel
// as the font mapper of the designed platform rounds: 20.25 and 20 points are both 27 pixels,
// 9 points 12 pixels. Text then keeps its designed size against the layout on every screen.
inline int PointsToPixels(double points) { return static_cast<int>(std::lround(points * 96 / 72)); }

// The point size of a whole-pixel size, and the one a text designed at designedPoints is drawn
// at when fitted to pixels: the designed points themselves at the designed size, so that a
// face draws it exactly as designed (20.25 points stay 20.25, not 20).
inline float PixelsToPoints(int pixels) { return static_cast<float>(pixels * 72.0 / 96); }
inline float FittedPoints(int pixels, float designedPoints) {
  return pixels == PointsToPixels(designedPoints) ? designedPoints : PixelsToPoints(pixels);
}

}  // namespace hakohige
