// Run where fontconfig knows no face at all (a configuration of an empty folder, given before
// the application starts), as on a desktop with no Japanese font installed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QtGlobal>
#include <memory>

#include "desktop/japanese_font.h"
#include "form/font_notice.h"
#include "tests/desktop/window_fixture.h"

namespace hakohige {
namespace {

TEST(NoJapaneseFontTest, TheStartSaysSoInJapaneseAndInEnglish) {
  ASSERT_TRUE(JapaneseFace().isEmpty()) << JapaneseFace().toStdString();
  testing::WindowUnderTest window("データＢ.xlsx");
  EXPECT_TRUE(window.failures.empty());
  window.window().WarnWithoutJapaneseFace();
  ASSERT_EQ(window.failures.size(), 1u);
  const std::string said = window.failures.front().toStdString();
  EXPECT_NE(said.find(kNoJapaneseFontLine), std::string::npos) << said;
  EXPECT_NE(said.find(kNoJapaneseFontLineEnglish), std::string::npos) << said;
}

}  // namespace
}  // namespace hakohige

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  qputenv("FONTCONFIG_FILE", HAKOHIGE_NO_FONTS_CONFIG);
  std::unique_ptr<QApplication> application;
  if (!::testing::GTEST_FLAG(list_tests)) application = std::make_unique<QApplication>(argc, argv);
  return RUN_ALL_TESTS();
}
