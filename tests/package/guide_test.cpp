// The guides of the program's folders, the Linux one and the Windows one, name every button
// and option button by its exact caption, in the「」quotes that the guides use for what the
// window shows, and say where the workbook is; the Windows guide is Windows' own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "form/layout.h"
#include "tests/support/xlsx_fixture.h"

namespace hakohige {
namespace {

struct Guide {
  const char* name;
  std::filesystem::path path;
};
const Guide kGuides[] = {
    {"Linux", std::filesystem::path(HAKOHIGE_GUIDE)},
    {"Windows", std::filesystem::path(HAKOHIGE_WINDOWS_GUIDE)},
};

TEST(GuideTest, NamesEveryButtonByItsCaption) {
  for (const Guide& guide : kGuides) {
    SCOPED_TRACE(guide.name);
    const std::string text = testing::ReadBytes(guide.path);
    ASSERT_FALSE(text.empty());
    int buttons = 0;
    for (const layout::Control& control : layout::kControls) {
      if (control.kind != layout::PushButton && control.kind != layout::OptionButton) continue;
      ++buttons;
      const std::string quoted = "「" + std::string(control.caption) + "」";
      EXPECT_NE(text.find(quoted), std::string::npos) << control.name << " " << quoted;
    }
    EXPECT_EQ(buttons, 11);
  }
}

TEST(GuideTest, SaysWhereTheWorkbookIs) {
  for (const Guide& guide : kGuides) {
    SCOPED_TRACE(guide.name);
    EXPECT_NE(testing::ReadBytes(guide.path)
                  .find("自分と同じフォルダーにある「データＢ.xlsx」を読みます"),
              std::string::npos);
  }
}

// What a teacher needs on Windows and only there, and nothing of what only the Linux folder
// holds.
TEST(GuideTest, TheWindowsGuideIsWindowsOwn) {
  const std::string text = testing::ReadBytes(std::filesystem::path(HAKOHIGE_WINDOWS_GUIDE));
  for (const char* said : {"「すべて展開...」", "zip を開いたまま", "SmartScreen", "「詳細情報」",
                           "「実行」", "Windows 10", "64 ビット版", "USB メモリー",
                           "共有フォルダー", "管理者", "Microsoft Print to PDF"}) {
    EXPECT_NE(text.find(said), std::string::npos) << said;
  }
  for (const char* unsaid : {"install-menu-entry", "hakohige.desktop", "apt", "Debian", "端末"}) {
    EXPECT_EQ(text.find(unsaid), std::string::npos) << unsaid;
  }
}

}  // namespace
}  // namespace hakohige
