/*
 * Tests the sample sheet by opening and closing a session on it, and tries the workbook, then its
 * folder, through the caller's opener, ending in an exception unless the workbook itself opened.
 */
#include "workbook/sample_sheet_viewer.h"

#include "workbook/path_text.h"

namespace hakohige {

void CheckSampleSheet(const std::filesystem::path& workbookPath,
                      const ApplicationFactory& createApplication) {
  SheetSession session(createApplication, workbookPath, kSampleSheetName);
  // False means the close does not ask to save, unlike LoadSheet's.
  session.Finish(false);
}

WorkbookError NoProgramForWorkbook(const std::filesystem::path& workbookPath, bool folderShown) {
  const std::string folderText = PathUtf8(workbookPath.parent_path());
  std::string text =
      "「" + WorkbookFileName(workbookPath) + "」を開くプログラムが見つかりませんでした。";
  text += folderShown ? "ブックのあるフォルダー「" + folderText + "」を開きました。"
                      : "ブックはフォルダー「" + folderText + "」にあります。";
  text += ".xlsx のファイルを開ける表計算ソフトを入れてから、もう一度押してください。";
  return WorkbookError(WorkbookErrorKind::ApplicationUnavailable, text);
}

void OpenWorkbookOrItsFolder(const std::filesystem::path& workbookPath, bool hasProgram,
                             bool hasFileManager, const PathOpener& open) {
  // Made whole first, because a bare "book.xlsx" has an empty parent_path, leaving no folder to
  // open or name.
  const std::filesystem::path whole = WholePath(workbookPath);
  if (hasProgram && open(whole)) return;
  // The folder is opened while the arguments are evaluated, so the message already knows whether
  // that worked.
  throw NoProgramForWorkbook(whole, hasFileManager && open(whole.parent_path()));
}

}  // namespace hakohige
