#pragma once

#include <filesystem>

namespace hakohige::fuzz {

// The file this process hands to the engine: one name under the temporary folder, chosen at
// the first call, so that fuzzing processes running side by side never share a file. It is
// removed when the process ends normally.
const std::filesystem::path& WorkbookPath();

// Reads the workbook at path the way the program does: for each sheet name a workbook of
// this tool can hold, A1 to C51 through a sheet session with the text and leading number of
// every cell, then the loader itself. A WorkbookError is an answer; anything else thrown
// escapes, and a broken promise of the loader (a value it cannot keep, a changed file)
// aborts.
void ReadLikeTheLoader(const std::filesystem::path& path);

}  // namespace hakohige::fuzz
