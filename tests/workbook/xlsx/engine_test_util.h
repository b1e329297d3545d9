#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "tests/support/xlsx_fixture.h"
#include "workbook/sheet_session.h"
#include "workbook/spreadsheet.h"
#include "workbook/xlsx/embedded_application.h"

namespace hakohige {

// Lets a failing comparison of cell values show the kind and the content.
inline void PrintTo(const CellValue& value, std::ostream* out) {
  *out << KindName(value.kind());
  switch (value.kind()) {
    case CellValue::Kind::Number:
    case CellValue::Kind::Date:
      *out << " " << value.number();
      break;
    case CellValue::Kind::Text:
    case CellValue::Kind::Error:
      *out << " \"" << value.text() << "\"";
      break;
    case CellValue::Kind::Boolean:
      *out << (value.boolean() ? " true" : " false");
      break;
    case CellValue::Kind::Currency:
      *out << " " << CellText(value);
      break;
    case CellValue::Kind::Empty:
    case CellValue::Kind::FormulaWithoutValue:
      break;
  }
}

namespace testing {

// One worksheet of a workbook opened through the embedded engine, as the loader opens it.
class OpenSheet {
 public:
  OpenSheet(const std::filesystem::path& file, const std::string& sheetName)
      : session_(CreateApplication, file, sheetName) {}
  CellValue Cell(int row, int column) { return session_.worksheet().Cell(row, column); }

 private:
  SheetSession session_;
};

// The kind of error that opening the workbook, finding the sheet and reading A1 to C51
// gives, in the loader's order; nullopt when all of it succeeds.
inline std::optional<WorkbookErrorKind> ReadingFailure(const std::filesystem::path& file,
                                                       const std::string& sheetName) {
  try {
    OpenSheet sheet(file, sheetName);
    for (int row = 1; row <= 51; ++row) {
      for (int column = 1; column <= 3; ++column) sheet.Cell(row, column);
    }
  } catch (const WorkbookError& error) {
    return error.kind();
  }
  return std::nullopt;
}

inline const char* KindLabel(std::optional<WorkbookErrorKind> kind) {
  if (!kind) return "no error";
  switch (*kind) {
    case WorkbookErrorKind::ApplicationUnavailable:
      return "ApplicationUnavailable";
    case WorkbookErrorKind::WorkbookMissing:
      return "WorkbookMissing";
    case WorkbookErrorKind::WorkbookUnreadable:
      return "WorkbookUnreadable";
    case WorkbookErrorKind::PasswordProtected:
      return "PasswordProtected";
    case WorkbookErrorKind::LegacyFormat:
      return "LegacyFormat";
    case WorkbookErrorKind::TooLarge:
      return "TooLarge";
    case WorkbookErrorKind::SheetMissing:
      return "SheetMissing";
    case WorkbookErrorKind::CellInvalid:
      return "CellInvalid";
  }
  return "?";
}

}  // namespace testing
}  // namespace hakohige
