/*
 * Opens a workbook through the application interface, finds a worksheet by name, and closes
 * everything again on success or failure. A session that is finished reports closing errors, while
 * one cut short swallows them, so the first failure is the one the user sees. Both ways quit the
 * application before dropping the handles.
 */
#include "workbook/sheet_session.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace hakohige {

std::unique_ptr<Worksheet> FindWorksheet(Workbook& workbook, const std::string& fileName,
                                         const std::string& sheetName) {
  try {
    return workbook.WorksheetByName(sheetName);
  } catch (const WorkbookError& error) {
    // Whatever the spreadsheet said, the user is told which sheets there are.
    if (error.kind() != WorkbookErrorKind::SheetMissing) throw;
    throw SheetMissingError(fileName, sheetName, workbook.WorksheetNames());
  }
}

std::vector<std::string> ListWorksheets(const ApplicationFactory& createApplication,
                                        const std::filesystem::path& workbookPath) {
  std::unique_ptr<Application> application = createApplication();
  std::vector<std::string> names;
  try {
    application->OpenWorkbook(workbookPath);
    std::unique_ptr<Workbook> workbook =
        application->WorkbookByName(WorkbookFileName(workbookPath));
    names = workbook->WorksheetNames();
    workbook->Close(false);
  } catch (...) {
    // Unwinding has already destroyed the workbook handle, so only the application is left to
    // quit; an error from that must not replace the one rethrown below.
    try {
      application->Quit();
    } catch (...) {
    }
    throw;
  }
  application->Quit();
  return names;
}

SheetSession::SheetSession(const ApplicationFactory& createApplication,
                           const std::filesystem::path& workbookPath,
                           const std::string& sheetName) {
  application_ = createApplication();
  try {
    application_->OpenWorkbook(workbookPath);
    application_->SetVisible(true);
    workbook_ = application_->WorkbookByName(WorkbookFileName(workbookPath));
    worksheet_ = FindWorksheet(*workbook_, WorkbookFileName(workbookPath), sheetName);
  } catch (...) {
    // The destructor does not run for a constructor that throws, so cleanup has to happen here.
    Abandon();
    throw;
  }
}

SheetSession::~SheetSession() {
  if (!finished_) Abandon();
}

void SheetSession::Abandon() noexcept {
  finished_ = true;
  if (!application_) return;
  // A failure is already on its way to the user; a second one while closing would only hide
  // it, so closing goes on as far as it can.
  try {
    // Null when the failure came before the workbook was found by name.
    if (workbook_) workbook_->Close(false);
  } catch (...) {
  }
  try {
    application_->Quit();
  } catch (...) {
  }
  Release();
}

void SheetSession::Finish(bool saveChanges) {
  // Set before closing, so that the destructor does not close and quit again if this throws.
  finished_ = true;
  std::exception_ptr failure;
  try {
    workbook_->Close(saveChanges);
  } catch (...) {
    failure = std::current_exception();
  }
  try {
    application_->Quit();
  } catch (...) {
    // Quit runs even after a failed close, whose error takes precedence.
    if (!failure) failure = std::current_exception();
  }
  Release();
  if (failure) std::rethrow_exception(failure);
}

void SheetSession::Release() noexcept {
  worksheet_.reset();
  workbook_.reset();
  application_.reset();
}

}  // namespace hakohige
