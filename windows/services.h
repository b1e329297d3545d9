#pragma once

// What the Windows face's window works with beyond itself: the workbook beside the program,
// the spreadsheet every workbook is read in, the program that shows a workbook to the user,
// and the box that shows a message.

#include "windows/win32.h"

#include <filesystem>
#include <functional>

#include "form/form1.h"
#include "workbook/sample_sheet_viewer.h"

namespace hakohige {

// Shows a message to the user in a box over the window.
using MessageReporter = std::function<void(HWND window, const Message& message)>;

// What the window works with beyond itself, so that a test can stand in for each.
struct WindowServices {
  Form1Services form;
  MessageReporter showMessage;
};

// The workbook beside the program, the embedded engine, the program Windows has for .xlsx
// files, and Windows' message box.
WindowServices WindowsServices();

// The hint's viewer over a way to open a path in the program Windows has for it (ShellExecute),
// false where none opened: the workbook; where that fails, its folder, and NoProgramForWorkbook
// thrown, which says where the workbook is and whether its folder was opened. The program
// cannot be told which sheet to show; the shipped workbook opens at its sample sheet.
WorkbookViewer WindowsWorkbookViewer(PathOpener open);

}  // namespace hakohige
