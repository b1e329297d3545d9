#include "form/touch_targets.h"

#include <algorithm>
#include <array>
#include <utility>

#include "form/units.h"

namespace hakohige {

namespace {

// A target's extent on each axis, 0 across and 1 down, in designed pixels.
struct Box {
  std::array<double, 2> low;
  std::array<double, 2> high;
};

bool IsTarget(const layout::Control& control) { return control.kind != layout::ControlKind::Label; }

// The room beside box i along an axis, up to the nearest box across from it (one that it
// overlaps on the other axis) on that side, or to the window's edge; half of a gap to a box,
// the other half being that box's room.
double Room(const std::vector<Box>& boxes, size_t i, int axis, bool highSide,
            const std::array<double, 2>& window) {
  const Box& box = boxes[i];
  const int other = 1 - axis;
  double room = highSide ? window[axis] - box.high[axis] : box.low[axis];
  for (size_t j = 0; j < boxes.size(); ++j) {
    const Box& next = boxes[j];
    if (j == i || next.high[other] <= box.low[other] || next.low[other] >= box.high[other]) {
      continue;
    }
    const double gap = highSide ? next.low[axis] - box.high[axis] : box.low[axis] - next.high[axis];
    if (gap >= 0) room = std::min(room, gap / 2);
  }
  return std::max(room, 0.0);
}

// Grows every box smaller than goal each way, all at once in small steps, into the side with
// more room, both sides alike where they have as much. Neighbours that need the same gap meet
// in its middle; one that needs none leaves all of it to the other, which closes it by halves.
// The boxes grow across, then down, in turn: growing along one axis, a box can reach only the
// boxes it overlaps on the other, whose room it counts.
void Grow(std::vector<Box>& boxes, double goal, const std::array<double, 2>& window) {
  constexpr double kStep = 1.0 / 8;
  constexpr double kNoGrowth = 1e-9;
  constexpr int kMostRounds = 100000;
  for (int round = 0; round < kMostRounds; ++round) {
    bool grew = false;
    for (const int axis : {0, 1}) {
      std::vector<Box> grown = boxes;
      for (size_t i = 0; i < boxes.size(); ++i) {
        const Box& box = boxes[i];
        const double want = goal - (box.high[axis] - box.low[axis]);
        if (want <= kNoGrowth) continue;
        const double lowRoom = Room(boxes, i, axis, false, window);
        const double highRoom = Room(boxes, i, axis, true, window);
        const double now = std::min(kStep, want);
        double toLow = 0;
        double toHigh = 0;
        if (lowRoom > highRoom) {
          toLow = std::min(now, lowRoom);
        } else if (highRoom > lowRoom) {
          toHigh = std::min(now, highRoom);
        } else {
          toLow = toHigh = std::min(now / 2, lowRoom);
        }
        if (toLow + toHigh <= kNoGrowth) continue;
        grown[i].low[axis] -= toLow;
        grown[i].high[axis] += toHigh;
        grew = true;
      }
      boxes = std::move(grown);
    }
    if (!grew) return;
  }
}

}  // namespace

std::vector<TouchTarget> TouchTargets(std::span<const layout::Control> controls, double factor) {
  std::vector<Box> boxes;
  std::vector<std::string_view> names;
  for (const layout::Control& control : controls) {
    if (!IsTarget(control)) continue;
    const double left = TwipsToWholePixels(control.rect.left);
    const double top = TwipsToWholePixels(control.rect.top);
    boxes.push_back({{left, top},
                     {left + TwipsToWholePixels(control.rect.width),
                      top + TwipsToWholePixels(control.rect.height)}});
    names.push_back(control.name);
  }
  const std::array<double, 2> window = {
      static_cast<double>(TwipsToWholePixels(layout::kInnerWidth)),
      static_cast<double>(TwipsToWholePixels(layout::kInnerHeight))};
  // Every target to the least first, so that none takes the room another needs for it.
  Grow(boxes, kLeastTouchPixels / factor, window);
  Grow(boxes, kComfortableTouchPixels / factor, window);

  std::vector<TouchTarget> targets;
  for (size_t i = 0; i < boxes.size(); ++i) {
    const Box& box = boxes[i];
    targets.push_back(
        {names[i], box.low[0], box.low[1], box.high[0] - box.low[0], box.high[1] - box.low[1]});
  }
  return targets;
}

bool TouchTargetsReachTheLeast(std::span<const TouchTarget> targets, double factor) {
  // The allowance takes in the last step's thousandth of a pixel.
  constexpr double kAllowance = 1e-3;
  return std::all_of(targets.begin(), targets.end(), [&](const TouchTarget& target) {
    return std::min(target.width, target.height) * factor >= kLeastTouchPixels - kAllowance;
  });
}

}  // namespace hakohige
