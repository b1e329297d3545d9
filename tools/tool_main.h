#pragma once

// The entry point of the command-line programs (dump_sheet, make_workbook, the tests' dumps),
// the same on every system: a program defines RunTool, which is handed the command line as
// UTF-8 texts, the program's name first, whatever the system's code page, and writes to
// standard output and error as bytes (on Windows no CR goes before each LF).

#include <filesystem>
#include <string>
#include <vector>

namespace hakohige {

int RunTool(const std::vector<std::string>& arguments);

// A path from a UTF-8 text, as the arguments are: with every standard library, which reads a
// plain char string in the system's code page on Windows.
inline std::filesystem::path PathFromUtf8(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

// A path as a UTF-8 text, for messages, the same on every system; path::string() is in the
// ANSI code page with some Windows standard libraries.
inline std::string Utf8FromPath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace hakohige
