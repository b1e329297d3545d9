#pragma once

// The spreadsheet as the loader and the sample viewer see it: the automation-shaped
// interface of an application, its workbooks and their worksheets, and the errors it gives.
// The embedded engine behind it is workbook/xlsx/embedded_application.h.

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "workbook/cell_value.h"
#include "workbook/path_text.h"

namespace hakohige {

// What went wrong with a workbook, for callers that react to the kind; the message is the
// Japanese sentence for the user, saying what failed and what they can do.
enum class WorkbookErrorKind {
  ApplicationUnavailable,  // the spreadsheet application cannot be started
  WorkbookMissing,         // no file at the path
  WorkbookUnreadable,      // not a workbook, damaged or truncated
  PasswordProtected,       // an encrypted workbook
  LegacyFormat,            // an old binary .xls workbook under another name
  TooLarge,                // a part or a size beyond what a workbook of this tool can need
  SheetMissing,            // no worksheet of that name
  CellInvalid,             // a cell holds what the program cannot use (the loader's check)
};

class WorkbookError : public std::runtime_error {
 public:
  WorkbookError(WorkbookErrorKind kind, const std::string& message)
      : std::runtime_error(message), kind_(kind) {}
  WorkbookErrorKind kind() const { return kind_; }

 private:
  WorkbookErrorKind kind_;
};

// The spreadsheet, in the shape of the automation calls the loader and the sample viewer
// make: an application with its open workbooks, a workbook's worksheets by name, a
// worksheet's cells by row and column. References are released by destroying the handles,
// in the order worksheet, workbook, application. Every failure is a WorkbookError.
class Worksheet {
 public:
  virtual ~Worksheet() = default;
  // Row and column count from 1, as in A1 = (1, 1).
  virtual CellValue Cell(int row, int column) = 0;
  // Makes the worksheet the one on view. An application that is visible shows it there.
  virtual void Select() = 0;
};

class Workbook {
 public:
  virtual ~Workbook() = default;
  // The worksheet of exactly that name; a chartsheet or an unknown name is SheetMissing.
  virtual std::unique_ptr<Worksheet> WorksheetByName(const std::string& name) = 0;
  // The names of the workbook's worksheets, in the workbook's order; chartsheets are left out.
  virtual std::vector<std::string> WorksheetNames() = 0;
  // Closes the workbook. The embedded engine changes nothing, so a request to save it
  // writes nothing.
  virtual void Close(bool saveChanges) = 0;
};

class Application {
 public:
  virtual ~Application() = default;
  // Opens the workbook at path, with external links not updated.
  virtual void OpenWorkbook(const std::filesystem::path& path) = 0;
  virtual void SetVisible(bool visible) = 0;
  // An open workbook by its file name, as the file system lists it.
  virtual std::unique_ptr<Workbook> WorkbookByName(const std::string& fileName) = 0;
  virtual void Quit() = 0;
};

// Shows a workbook to the user at one of its worksheets, in a program that can show it; a
// WorkbookError when there is none.
using WorkbookViewer =
    std::function<void(const std::filesystem::path& workbookPath, const std::string& sheetName)>;

// The file name part of a path as UTF-8, as the spreadsheet lists an open workbook (PathUtf8:
// a lone surrogate as U+FFFD).
inline std::string WorkbookFileName(const std::filesystem::path& workbookPath) {
  return PathUtf8(workbookPath.filename());
}

// What the user is told when the workbook fileName has no worksheet sheetName: the sheet
// that was asked for and the worksheets that are there, so that a name typed differently
// (a half-width digit, a blank) shows at once.
WorkbookError SheetMissingError(const std::string& fileName, const std::string& sheetName,
                                const std::vector<std::string>& worksheetNames);

}  // namespace hakohige
