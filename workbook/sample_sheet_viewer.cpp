#include "workbook/sample_sheet_viewer.h"

#include <memory>
#include <string>

namespace hakohige {

void OpenSampleSheet(const std::filesystem::path& workbookPath,
                     const ApplicationFactory& createApplication) {
  const std::string fileName = WorkbookFileName(workbookPath);
  std::unique_ptr<Application> application = createApplication();
  application->OpenWorkbook(workbookPath);
  application->SetVisible(true);
  std::unique_ptr<Workbook> workbook = application->WorkbookByName(fileName);
  std::unique_ptr<Worksheet> worksheet = FindWorksheet(*workbook, fileName, kSampleSheetName);
  worksheet->Select();
  // The references go in the order worksheet, workbook, application; the application goes on
  // showing the workbook by itself.
  worksheet.reset();
  workbook.reset();
  application.reset();
}

}  // namespace hakohige
