#pragma once

// Where a finger presses each control of the designed window scaled by a factor: a box around
// the control, larger than what it draws where the control is smaller than a fingertip, grown
// into the room around it without reaching another control's box or beyond the window. A face
// on a touch screen gives each control its box and draws nothing differently; where the
// scaled window leaves a control less than a fingertip needs, it lays the controls out anew.

#include <span>
#include <string_view>
#include <vector>

#include "form/layout.h"

namespace hakohige {

// The least a target may measure each way, and what a fingertip is comfortable with where
// there is room, in the face's logical pixels (CSS pixels on the page): WCAG 2.2's minimum
// target size and the platforms' own guidelines.
inline constexpr double kLeastTouchPixels = 24;
inline constexpr double kComfortableTouchPixels = 44;

// In designed pixels: at the factor, kLeastTouchPixels is kLeastTouchPixels / factor of them.
struct TouchTarget {
  std::string_view name;
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

// The targets of the controls a finger presses (push buttons, option buttons, drawing
// surfaces; labels are passed over), in the order given. Each grows first to the least size,
// then towards the comfortable one, each way into the side with more room first.
std::vector<TouchTarget> TouchTargets(std::span<const layout::Control> controls, double factor);

// Whether every target is at least kLeastTouchPixels each way at the factor.
bool TouchTargetsReachTheLeast(std::span<const TouchTarget> targets, double factor);

}  // namespace hakohige
