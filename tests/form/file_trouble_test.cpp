// Why a workbook cannot be read, where the engine says only that it found none or could not
// read it: each cause the system names has its own sentence, and Form1 says it for every
// workbook it opens; the engine's own sentence stands for a missing or a damaged one.
#include "form/file_trouble.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "form/form1.h"
#include "tests/form/recording_surface.h"
#include "tests/support/fixture_sheet.h"
#include "tests/support/xlsx_fixture.h"
#include "workbook/xlsx/embedded_application.h"

namespace hakohige {
namespace {

using testing::RecordingSurface;

TEST(FileTroubleTest, EachCauseHasItsSentence) {
  const std::filesystem::path workbook =
      std::filesystem::path(u8"/授業") / u8"共有" / u8"データＢ.xlsx";
  struct Row {
    const char* what;
    FileTrouble trouble;
    std::string sentence;  // empty: none, the engine's stands
  };
  const Row rows[] = {
      {"found and read", FileTrouble::None, ""},
      {"missing", FileTrouble::Missing, ""},
      {"locked", FileTrouble::Locked,
       "ほかのプログラムが「データＢ.xlsx」を開いているため読み込めませんでした。そのプログラムで"
       "ブックを閉じてから、もう一度操作してください。"},
      {"a folder", FileTrouble::Folder,
       "「データＢ.xlsx」はフォルダーのため、ブックとして読み込めませんでした。フォルダーの中の"
       "ブック（.xlsx のファイル）を開いてください。"},
      {"no permission", FileTrouble::NoPermission,
       "「データＢ.xlsx」を読む権限がないため読み込めませんでした。ファイルの持ち主かパソコンの"
       "管理者に、読めるようにしてもらってください。"},
      {"its place unreachable", FileTrouble::Unreachable,
       "「データＢ.xlsx」のある場所「" + PathUtf8(WholePath(workbook).parent_path()) +
           "」につながらないため読み込めませんでした。ネットワークや USB メモリーの接続を確かめて"
           "から、もう一度操作してください。"},
      {"a name the system cannot hold", FileTrouble::UnusableName,
       "「データＢ.xlsx」は、名前にこのパソコンで使えない文字があるため開けませんでした。"
       "ファイルの名前を変えてから、もう一度操作してください。"},
      {"a path too long", FileTrouble::TooLong,
       "「データＢ.xlsx」は、ある場所の名前が長すぎるため開けませんでした。ブックを名前の短い"
       "フォルダー（デスクトップなど）に移してから、もう一度操作してください。"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::optional<std::string> sentence = FileTroubleMessage(row.trouble, workbook);
    EXPECT_EQ(sentence.value_or(""), row.sentence);
  }
}

// What the C++ library tells on any system: the desktop's check.
TEST(FileTroubleTest, TheLibrarysCheckTellsWhatItCan) {
  testing::TempDir dir;
  const std::filesystem::path readable =
      testing::WriteBytes(dir.path() / u8"読める.xlsx", "not a workbook");
  const std::filesystem::path folder = dir.path() / u8"フォルダー.xlsx";
  std::filesystem::create_directory(folder);
  struct Row {
    const char* what;
    std::filesystem::path path;
    FileTrouble trouble;
  };
  const Row rows[] = {
      {"a file that reads, whatever it holds", readable, FileTrouble::None},
      {"no file of that name", dir.path() / u8"ない.xlsx", FileTrouble::Missing},
      {"in a folder that is not there", dir.path() / u8"ない" / u8"データ.xlsx",
       FileTrouble::Missing},
      {"a folder", folder, FileTrouble::Folder},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(LibraryFileTrouble(row.path), row.trouble);
  }
}

TEST(FileTroubleTest, AFileThatMayNotBeReadIsToldSo) {
  testing::TempDir dir;
  const std::filesystem::path closed = testing::WriteBytes(dir.path() / u8"閉じた.xlsx", "x");
  std::filesystem::permissions(closed, std::filesystem::perms::none);
  if (std::ifstream(closed)) GTEST_SKIP() << "this user reads every file (root)";
  EXPECT_EQ(LibraryFileTrouble(closed), FileTrouble::NoPermission);
  std::filesystem::permissions(closed, std::filesystem::perms::owner_all);
}

// Form1 asks the face's check of every workbook the engine found missing or could not read, by
// every road that opens one (①, the hint, another workbook), and says its cause; any other
// failure, and one for which the check names no cause, keeps the engine's sentence.
TEST(FileTroubleTest, Form1SaysTheCauseTheCheckNames) {
  testing::TempDir dir;
  const std::filesystem::path damaged =
      testing::WriteBytes(dir.path() / u8"データＢ.xlsx", "not a workbook");
  const std::filesystem::path missing = dir.path() / u8"ない.xlsx";
  const testing::FixtureFolder withoutSample({{"データ１", "表題", {1}, {2}}});
  const std::filesystem::path noSample = withoutSample.workbook();
  const std::string locked = *FileTroubleMessage(FileTrouble::Locked, damaged);
  struct Row {
    const char* what;
    std::filesystem::path workbook;
    FileTrouble checked;  // what the face's check answers
    const char* action;   // "Command2", "Command6", or "open": OpenWorkbook
    std::string message;  // the start of the sentence
  };
  const std::vector<Row> rows = {
      {"① of a locked workbook", damaged, FileTrouble::Locked, "Command2", locked},
      {"the hint on a locked workbook", damaged, FileTrouble::Locked, "Command6", locked},
      {"a locked workbook opened", damaged, FileTrouble::Locked, "open",
       *FileTroubleMessage(FileTrouble::Locked, damaged)},
      {"a folder opened", damaged, FileTrouble::Folder, "open",
       *FileTroubleMessage(FileTrouble::Folder, damaged)},
      {"a damaged workbook, which reads as a file", damaged, FileTrouble::None, "Command2",
       "「データＢ.xlsx」を開けませんでした。ファイルが壊れているか"},
      {"a missing workbook", missing, FileTrouble::Missing, "open",
       "「ない.xlsx」が見つかりませんでした。探した場所は「" +
           PathUtf8(WholePath(missing).parent_path()) + "」です。"},
      {"an unreachable place", missing, FileTrouble::Unreachable, "open",
       *FileTroubleMessage(FileTrouble::Unreachable, missing)},
      {"a sheet missing, whatever the check says", noSample, FileTrouble::Locked, "Command2",
       "「データＢ.xlsx」にシート「サンプル」がありません。"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    RecordingSurface picture2{layout::kTableSurface};
    RecordingSurface picture3{layout::kPlotSurface};
    std::vector<std::filesystem::path> checked;
    Form1 form(
        {row.workbook, CreateApplication, [](const std::filesystem::path&, const std::string&) {},
         [&](const std::filesystem::path& path) {
           checked.push_back(path);
           return row.checked;
         }},
        picture2, picture3);
    const std::optional<Message> message = std::string(row.action) == "open"
                                               ? form.OpenWorkbook(row.workbook)
                                               : form.Click(row.action);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->kind, Message::Kind::Failure);
    EXPECT_TRUE(message->text.starts_with(row.message)) << message->text;
    EXPECT_EQ(form.controls().caption, layout::kCaption);
    if (row.workbook != noSample) {
      ASSERT_EQ(checked.size(), 1u);
      EXPECT_EQ(checked.front(), row.workbook);
    }
  }
}

}  // namespace
}  // namespace hakohige
