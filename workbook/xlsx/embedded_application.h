#pragma once

// The embedded .xlsx engine as the spreadsheet application: its factories. Everything of the
// engine below them stays inside workbook/xlsx/.

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "workbook/spreadsheet.h"

namespace hakohige {

// Starts the spreadsheet application: here, the embedded .xlsx engine.
std::unique_ptr<Application> CreateApplication();

// Workbooks held in memory in place of files, by the path they are opened by: the page's,
// which has the pupil's workbook as the bytes the browser gave it, and no files.
using WorkbooksInMemory =
    std::map<std::filesystem::path, std::shared_ptr<const std::vector<unsigned char>>>;

// The embedded engine reading a workbook of memory by its path, and any other path as a file.
// The workbooks may be added to and taken away between openings.
std::unique_ptr<Application> CreateApplicationOver(
    std::shared_ptr<const WorkbooksInMemory> workbooks);

}  // namespace hakohige
