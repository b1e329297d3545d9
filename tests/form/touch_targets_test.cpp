#include "form/touch_targets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "form/layout.h"
#include "form/units.h"
#include "form/window_fit.h"

namespace hakohige {
namespace {

const layout::Control& Named(std::string_view name) { return layout::ControlNamed(name); }

// Whether two targets share more than an edge.
bool Overlap(const TouchTarget& a, const TouchTarget& b) {
  constexpr double kEdge = 1e-9;
  return a.left + a.width > b.left + kEdge && b.left + b.width > a.left + kEdge &&
         a.top + a.height > b.top + kEdge && b.top + b.height > a.top + kEdge;
}

// The designed window fitted to the screens it is used on: the option buttons, 17 pixels high
// and 24 apart, limit it. At 24 pixels apart a row leaves 27.5 designed pixels to each option,
// which a factor of 24 / 27.5 or more makes a fingertip's least.
TEST(TouchTargets, EveryControlHasATargetOfAFingertipWhereTheScaledWindowLeavesIt) {
  struct Screen {
    const char* name;
    double width;
    double height;
    bool reach;
  };
  const std::vector<Screen> screens = {
      {"the designed size", 1351, 694, true},
      {"Chromebook, 1366 by 768", 1366, 768, true},
      {"iPad in landscape, 1180 by 820", 1180, 820, true},
      {"iPad in portrait, 820 by 1180", 820, 1180, false},
      {"1024 by 768", 1024, 768, false},
      {"1920 by 1080", 1920, 1080, true},
      {"a phone, 390 by 844", 390, 844, false},
  };
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.name);
    const double factor = FitDesignedWindow(screen.width, screen.height).factor;
    const std::vector<TouchTarget> targets = TouchTargets(layout::kControls, factor);
    EXPECT_EQ(TouchTargetsReachTheLeast(targets, factor), screen.reach);
    // The labels take no touch: the thirteen controls a finger presses, in the layout's order.
    ASSERT_EQ(targets.size(), 13u);
    EXPECT_EQ(targets.front().name, "Command1");
    EXPECT_EQ(targets.back().name, "Picture3");
    for (size_t i = 0; i < targets.size(); ++i) {
      const TouchTarget& target = targets[i];
      SCOPED_TRACE(std::string(target.name));
      const layout::TwipRect& rect = Named(target.name).rect;
      const double left = TwipsToWholePixels(rect.left);
      const double top = TwipsToWholePixels(rect.top);
      EXPECT_LE(target.left, left);
      EXPECT_LE(target.top, top);
      EXPECT_GE(target.left + target.width, left + TwipsToWholePixels(rect.width));
      EXPECT_GE(target.top + target.height, top + TwipsToWholePixels(rect.height));
      EXPECT_GE(target.left, 0);
      EXPECT_GE(target.top, 0);
      EXPECT_LE(target.left + target.width, 1351);
      EXPECT_LE(target.top + target.height, 694);
      if (screen.reach) {
        EXPECT_GE(std::min(target.width, target.height) * factor, kLeastTouchPixels - 1e-3);
      }
      for (size_t j = i + 1; j < targets.size(); ++j) {
        EXPECT_FALSE(Overlap(target, targets[j])) << "and " << targets[j].name;
      }
    }
  }
}

// Where there is room a target grows to the comfortable size: 終了 stands alone at the top
// right; the option buttons between ① and the hint share their gaps evenly.
TEST(TouchTargets, AControlWithRoomGetsTheComfortableSize) {
  const double factor = FitDesignedWindow(1180, 820).factor;
  const std::vector<TouchTarget> targets = TouchTargets(layout::kControls, factor);
  const auto target = [&](std::string_view name) {
    return *std::find_if(targets.begin(), targets.end(),
                         [&](const TouchTarget& t) { return t.name == name; });
  };
  EXPECT_NEAR(target("Command1").height * factor, kComfortableTouchPixels, 1e-3);
  EXPECT_NEAR(target("Command1").width, 89, 1e-9) << "wide enough as it is";
  // ① above the options, the rows of options, the hint below them: 7 pixels between each.
  EXPECT_NEAR(target("Option1(0)").top, 121, 1e-2);
  EXPECT_NEAR(target("Option1(0)").height, 27.5, 1e-2);
  EXPECT_NEAR(target("Option1(3)").top, 148.5, 1e-2);
  EXPECT_NEAR(target("Option1(3)").height, 27.5, 1e-2);
}

}  // namespace
}  // namespace hakohige
