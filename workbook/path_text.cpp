#include "workbook/path_text.h"

#include <system_error>
#include <type_traits>

#include "workbook/utf8.h"

namespace hakohige {

namespace {

// A path's text as UTF-16 code units (Windows) decoded to UTF-8, a lone surrogate as U+FFFD;
// whole: false where there was one.
template <typename Native>
std::string Utf8Of(const Native& native, bool& whole) {
  whole = true;
  if constexpr (std::is_same_v<typename Native::value_type, char>) {
    return native;
  } else {
    std::string text;
    text.reserve(native.size());
    for (size_t i = 0; i < native.size(); ++i) {
      char32_t code = static_cast<char16_t>(native[i]);
      if (code >= 0xD800 && code <= 0xDBFF && i + 1 < native.size() &&
          static_cast<char16_t>(native[i + 1]) >= 0xDC00 &&
          static_cast<char16_t>(native[i + 1]) <= 0xDFFF) {
        code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<char16_t>(native[++i]) - 0xDC00);
      } else if (code >= 0xD800 && code <= 0xDFFF) {
        code = 0xFFFD;
        whole = false;
      }
      AppendUtf8(text, code);
    }
    return text;
  }
}

bool IsSeparator(std::filesystem::path::value_type c) {
  return c == '/' || c == std::filesystem::path::preferred_separator;
}

}  // namespace

std::string PathUtf8(const std::filesystem::path& path) {
  bool whole = true;
  return Utf8Of(path.native(), whole);
}

bool PathFitsUtf8(const std::filesystem::path& path) {
  bool whole = true;
  Utf8Of(path.native(), whole);
  return whole;
}

std::filesystem::path WholePath(const std::filesystem::path& path) {
  // libstdc++ on Windows takes a path that starts with two separators (\\server\share\…,
  // \\?\C:\…) for one on the current drive and drops them (Z:\server\share\…); such a path
  // is whole as it stands. Any other goes to the library, which asks the system
  // (GetFullPathNameW on Windows).
  const auto& native = path.native();
  if (native.size() >= 2 && IsSeparator(native[0]) && IsSeparator(native[1])) return path;
  std::error_code error;
  std::filesystem::path whole = std::filesystem::absolute(path, error);
  return error ? path : whole;
}

}  // namespace hakohige
