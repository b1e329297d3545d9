/*
 * Checks that a workbook opens and has the sample sheet, and words the error for a system without
 * a program to open it.
 */
#include "workbook/sample_sheet_viewer.h"

namespace hakohige {

void CheckSampleSheet(const std::filesystem::path& workbookPath,
                      const ApplicationFactory& createApplication) {
  SheetSession session(createApplication, workbookPath, kSampleSheetName);
  // Unlike the destructor, Finish lets a failed close or quit reach the caller.
  session.Finish(false);
}

WorkbookError NoProgramForWorkbook(const std::filesystem::path& workbookPath) {
  return WorkbookError(WorkbookErrorKind::ApplicationUnavailable,
                       "「" + WorkbookFileName(workbookPath) +
                           "」を開くプログラムが見つかりませんでした。.xlsx "
                           "のファイルを開ける表計算ソフトを入れてから、もう一度押してください。");
}

}  // namespace hakohige
