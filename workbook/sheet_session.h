#pragma once

// One worksheet held open in the spreadsheet for the length of one action, closed in the
// right order on every road; and a workbook's list of worksheets, read the same way.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "workbook/spreadsheet.h"

namespace hakohige {

using ApplicationFactory = std::function<std::unique_ptr<Application>()>;

// The worksheet sheetName of an open workbook. A missing sheet is reported with the sheets the
// workbook does have (SheetMissingError).
std::unique_ptr<Worksheet> FindWorksheet(Workbook& workbook, const std::string& fileName,
                                         const std::string& sheetName);

// One worksheet of a workbook, open in the spreadsheet for the length of one action: the
// application is created, the workbook opened with external links not updated, the
// application made visible, and the workbook found again by its file name and the worksheet
// in it by name. Finish closes the workbook and quits; if the session ends without Finish
// (a failure on the way), the workbook is closed without saving and the application quit.
// Either way the references are released in the order worksheet, workbook, application.
class SheetSession {
 public:
  SheetSession(const ApplicationFactory& createApplication,
               const std::filesystem::path& workbookPath, const std::string& sheetName);
  ~SheetSession();
  SheetSession(const SheetSession&) = delete;
  SheetSession& operator=(const SheetSession&) = delete;

  Worksheet& worksheet() { return *worksheet_; }
  void Finish(bool saveChanges);

 private:
  void Abandon() noexcept;
  void Release() noexcept;

  std::unique_ptr<Application> application_;
  std::unique_ptr<Workbook> workbook_;
  std::unique_ptr<Worksheet> worksheet_;
  bool finished_ = false;
};

// The worksheets of the workbook at workbookPath, in the workbook's order: the workbook is
// opened, its list read, and the workbook closed and the application quit, in the order a
// SheetSession keeps. A file that is no workbook is refused as the spreadsheet refuses it.
std::vector<std::string> ListWorksheets(const ApplicationFactory& createApplication,
                                        const std::filesystem::path& workbookPath);

}  // namespace hakohige
