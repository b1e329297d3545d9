#include "form/window_fit.h"

#include <gtest/gtest.h>

#include <vector>

namespace hakohige {
namespace {

// The browser's zoom divides the CSS pixels a screen gives the page: at 200 % a 1366 by 768
// screen is a page of 683 by 384. The designed window keeps its captions readable down to an
// iPad's window in portrait, and gives them up at 200 % on a 1366 by 768 screen and on a phone.
TEST(WindowFit, TheDesignedWindowKeepsItsCaptionsAboveTheSizeKeptForTextsWithNoRoom) {
  struct Window {
    const char* name;
    double width;
    double height;
    double zoom;
    int smallest;
    bool readable;
  };
  const std::vector<Window> windows = {
      {"the designed size", 1351, 694, 1, 12, true},
      {"1366 by 768", 1366, 768, 1, 12, true},
      {"1024 by 768", 1024, 768, 1, 9, true},
      {"1920 by 1080", 1920, 1080, 1, 17, true},
      {"an iPad in portrait, 820 by 1180", 820, 1180, 1, 7, true},
      {"1366 by 768 at 125 %", 1366, 768, 1.25, 9, true},
      {"1366 by 768 at 150 %", 1366, 768, 1.5, 8, true},
      {"1920 by 1080 at 200 %", 1920, 1080, 2, 8, true},
      {"1366 by 768 at 175 %", 1366, 768, 1.75, 6, false},
      {"1366 by 768 at 200 %", 1366, 768, 2, 6, false},
      {"1366 by 768 at 400 %", 1366, 768, 4, 3, false},
      {"a phone in landscape, 844 by 390", 844, 390, 1, 6, false},
      {"a phone in portrait, 390 by 844", 390, 844, 1, 3, false},
  };
  for (const Window& window : windows) {
    SCOPED_TRACE(window.name);
    const double factor =
        FitDesignedWindow(window.width / window.zoom, window.height / window.zoom).factor;
    EXPECT_EQ(SmallestCaptionPixels(factor), window.smallest);
    EXPECT_EQ(DesignedCaptionsReadable(factor), window.readable);
  }
}

}  // namespace
}  // namespace hakohige
