#pragma once

// The embedded .xlsx engine as the spreadsheet application: its factories. Everything of the
// engine below them stays inside workbook/xlsx/.

#include <memory>

#include "workbook/spreadsheet.h"

namespace hakohige {

// Starts the spreadsheet application: here, the embedded .xlsx engine.
std::unique_ptr<Application> CreateApplication();

}  // namespace hakohige
