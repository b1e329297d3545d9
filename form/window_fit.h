#pragma once

// The designed window as one picture scaled to the size a face's window is given: the factor
// that keeps its proportions and the place of the scaled picture, centred. Every face fits
// itself by this one rule, so that the window and the page show the same picture at a size.

namespace hakohige {

namespace layout {
struct TwipRect;
}

// A rectangle of whole pixels; right and bottom are the first pixels past it.
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool empty() const { return right <= left || bottom <= top; }

  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// In the face's logical pixels (CSS pixels on the page).
struct WindowFit {
  double factor = 1;  // 1: the designed size, 1351 by 694
  int left = 0;       // the top left of the scaled picture in the window
  int top = 0;

  friend bool operator==(const WindowFit&, const WindowFit&) = default;
};

// The largest factor at which the designed picture fits a window of that size, centred on it
// on whole pixels; a window of no size gets a small factor rather than none.
WindowFit FitDesignedWindow(double width, double height);

// A length or coordinate in twips at a factor, rounded to a whole logical pixel. Each edge of
// a rectangle is rounded by itself, so that controls that meet as designed still meet.
int ScaledTwips(double twips, double factor);

// A layout rectangle at a factor, from the designed window's top left. Each edge is rounded by
// itself, so that controls that meet as designed still meet.
PixelRect ScaledRect(const layout::TwipRect& rect, double factor);

// A designed pixel coordinate at the factor, rounded to a whole pixel.
int ScaledCoordinate(int pixels, double factor);
// A designed pixel length at the factor (a line's width), never below one pixel.
int ScaledPixels(int pixels, double factor);
// A designed font's pixel size at the factor, rounded down, so that a caption scaled with its
// control never grows wider than the control.
int ScaledFontPixels(int pixels, double factor);

}  // namespace hakohige
