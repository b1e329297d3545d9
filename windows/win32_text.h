/*
 * Converts either way with two system calls, the first measuring the result and the second filling
 * a string of that size.
 */
#pragma once

// Texts and paths between the core's UTF-8 and Windows' UTF-16.

#include "windows/win32.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace hakohige {

inline std::wstring Wide(std::string_view text) {
  // The system call fails on a length of 0.
  if (text.empty()) return {};
  // No terminating null is counted, since the size is passed: é, two bytes, gives 1.
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

inline std::string Utf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  // Counted in bytes: あ, one unit in wide, gives 3.
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), length,
                      nullptr, nullptr);
  return text;
}

// A path's file name as UTF-8, for messages.
inline std::string FileNameText(const std::filesystem::path& path) {
  return Utf8(path.filename().wstring());
}

}  // namespace hakohige
