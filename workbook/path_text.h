#pragma once

// A path as the user and the spreadsheet see it: its text in UTF-8, and its whole form. On
// Windows a path is UTF-16 as the system has it, which may hold what UTF-8 cannot write (a lone
// surrogate, which NTFS allows in a name) and which the C++ library then refuses to convert.

#include <filesystem>
#include <string>

namespace hakohige {

// The path's text in UTF-8, never failing: a code unit UTF-8 cannot write stands as U+FFFD.
std::string PathUtf8(const std::filesystem::path& path);

// Whether PathUtf8 writes the path as it is: false where it holds a code unit UTF-8 cannot
// write, so that its text names no file.
bool PathFitsUtf8(const std::filesystem::path& path);

// The path made whole by the system's own rule, as the user gave it: a relative path from the
// working directory, and on Windows a network path (\\server\share\…) or one of the long form
// (\\?\C:\…) as it stands. Where it cannot be made whole, as it was given.
std::filesystem::path WholePath(const std::filesystem::path& path);

}  // namespace hakohige
