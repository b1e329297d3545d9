#include "workbook/sample_sheet_viewer.h"

namespace hakohige {

void CheckSampleSheet(const std::filesystem::path& workbookPath,
                      const ApplicationFactory& createApplication) {
  SheetSession session(createApplication, workbookPath, kSampleSheetName);
  session.Finish(false);
}

}  // namespace hakohige
