#pragma once

// The embedded .xlsx engine as the spreadsheet application: its factories. Everything of the
// engine below them stays inside workbook/xlsx/.

#include <memory>

#include "workbook/spreadsheet.h"

namespace hakohige {

// Starts the spreadsheet application: here, the embedded .xlsx engine.
std::unique_ptr<Application> CreateApplication();

// The embedded engine has no window of its own: once made visible, it hands a worksheet that
// is selected to viewer.
std::unique_ptr<Application> CreateApplicationWithViewer(WorkbookViewer viewer);

}  // namespace hakohige
