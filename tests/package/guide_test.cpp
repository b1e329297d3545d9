// The guide in the program's folder names every button and option button by its exact
// caption, in the「」quotes that the guide uses for what the window shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "form/layout.h"
#include "tests/support/xlsx_fixture.h"

namespace hakohige {
namespace {

TEST(GuideTest, NamesEveryButtonByItsCaption) {
  const std::string guide = testing::ReadBytes(std::filesystem::path(HAKOHIGE_GUIDE));
  ASSERT_FALSE(guide.empty());
  int buttons = 0;
  for (const layout::Control& control : layout::kControls) {
    if (control.kind != layout::PushButton && control.kind != layout::OptionButton) continue;
    ++buttons;
    const std::string quoted = "「" + std::string(control.caption) + "」";
    EXPECT_NE(guide.find(quoted), std::string::npos) << control.name << " " << quoted;
  }
  EXPECT_EQ(buttons, 11);
}

TEST(GuideTest, SaysWhereTheWorkbookIs) {
  const std::string guide = testing::ReadBytes(std::filesystem::path(HAKOHIGE_GUIDE));
  EXPECT_NE(guide.find("自分と同じフォルダーにある「データＢ.xlsx」を読みます"), std::string::npos);
}

}  // namespace
}  // namespace hakohige
