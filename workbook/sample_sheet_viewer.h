#pragma once

#include <filesystem>

#include "workbook/sheet_session.h"

namespace hakohige {

// The sheet that shows how a data sheet is laid out.
inline constexpr const char* kSampleSheetName = "サンプル";

// Opens the workbook at workbookPath in a visible spreadsheet application at the sample sheet
// and leaves it open there for the user: nothing is read, closed or quit. Every failure is a
// WorkbookError (a missing workbook, a workbook without the sample sheet, no program to show
// it); nothing has been shown then.
void OpenSampleSheet(const std::filesystem::path& workbookPath,
                     const ApplicationFactory& createApplication);

}  // namespace hakohige
