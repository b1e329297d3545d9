#pragma once

// Text between the program's UTF-8 and Qt's QString: the layout's and the workbook's texts,
// and paths, the same way on every platform.

#include <QByteArray>
#include <QString>
#include <filesystem>
#include <string>
#include <string_view>

namespace hakohige {

// Qt's text of the layout's UTF-8 tables and the workbook's cells.
inline QString QtText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Paths to and from the window toolkit's text, by way of UTF-8 on every platform.
inline QString PathText(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return QString::fromUtf8(reinterpret_cast<const char*>(utf8.data()),
                           static_cast<qsizetype>(utf8.size()));
}
inline std::filesystem::path PathFrom(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace hakohige
