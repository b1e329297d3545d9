#pragma once

// The designed window as one picture scaled to the size a face's window is given: the factor
// that keeps its proportions and the place of the scaled picture, centred, and whether its
// captions can still be read at that factor. Every face fits itself by this one rule, so that
// the window and the page show the same picture at a size.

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

// The least size in logical pixels (CSS pixels on the page) at which the designed window's
// captions are still read: above the 6 pixels at which the drawings and the page's fit of a
// caption to its room stop making a text smaller, the size kept for what has no room to be
// drawn larger. The designed window keeps it down to 7 / 12 of its size (its smallest caption
// is the default font's 12 pixels), a window of an iPad in portrait; below it (a small window,
// or the browser's zoom, which gives the page fewer and larger CSS pixels: 200 % on a 1366 by
// 768 screen) the page lays its controls out afresh at sizes of their own, as for a finger.
inline constexpr int kLeastReadableCaptionPixels = 7;

// The size the designed window at the factor draws its smallest caption at.
int SmallestCaptionPixels(double factor);
// Whether that is kLeastReadableCaptionPixels or more.
bool DesignedCaptionsReadable(double factor);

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
