#pragma once

// The engine's one fault type: a kind for the user's message and a detail for developers.

#include <string>

#include "workbook/spreadsheet.h"

namespace hakohige::xlsx {

// A failure inside the engine's layers. They know the kind of fault but not the file the
// user named, so the application layer turns each into a WorkbookError with the message for
// that file; detail is for developers reading a debugger or a test log, never shown.
struct XlsxFault {
  WorkbookErrorKind kind;
  std::string detail;
  std::string cell = {};  // the cell read, as "B2", when the fault is what that cell holds
};

[[noreturn]] inline void Fail(WorkbookErrorKind kind, std::string detail) {
  throw XlsxFault{kind, std::move(detail)};
}

[[noreturn]] inline void Damaged(std::string detail) {
  Fail(WorkbookErrorKind::WorkbookUnreadable, std::move(detail));
}

// The text of the cell is longer than a spreadsheet cell can hold.
[[noreturn]] inline void TextBeyondCell(std::string detail, std::string cell) {
  throw XlsxFault{WorkbookErrorKind::TooLarge, std::move(detail), std::move(cell)};
}

}  // namespace hakohige::xlsx
