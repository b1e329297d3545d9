#pragma once

// The hint's part in the workbook: the sample sheet, and the check that the workbook the hint
// shows has it. Showing it is the face's viewer's job, which Form1 calls once this passes.

#include <filesystem>
#include <functional>

#include "workbook/sheet_session.h"

namespace hakohige {

// The sheet that shows how a data sheet is laid out: also the first of the sheet choices.
inline constexpr const char* kSampleSheetName = "サンプル";

// Opens the workbook at workbookPath in the spreadsheet, finds its sample sheet and closes it
// again; nothing is read. Every failure is a WorkbookError (a missing or unreadable workbook,
// a workbook without the sample sheet).
void CheckSampleSheet(const std::filesystem::path& workbookPath,
                      const ApplicationFactory& createApplication);

// What a face's viewer throws when the system has no program that opens the workbook: that,
// and the folder the workbook is in, so that the teacher can find it. folderShown: the face
// opened that folder in the file manager instead, and the sentence says so.
WorkbookError NoProgramForWorkbook(const std::filesystem::path& workbookPath,
                                   bool folderShown = false);

// Opens a path in the system's program for it, false where none opened.
using PathOpener = std::function<bool(const std::filesystem::path& path)>;

// What a face's viewer does: opens the workbook (its whole path) in the system's program for
// .xlsx files; where it opens in none, or hasProgram already says there is none, opens its
// folder in the file manager instead (unless hasFileManager says there is none) and throws
// NoProgramForWorkbook saying which was done.
void OpenWorkbookOrItsFolder(const std::filesystem::path& workbookPath, bool hasProgram,
                             bool hasFileManager, const PathOpener& open);

}  // namespace hakohige
