/*
 * Builds the XML of .xlsx parts, writes packages and plain files to disk, and reads parts back
 * through the engine's zip layer. The XML builders wrap the caller's snippets without escaping or
 * checking them, so a snippet must bring its own escapes. WriteWorkbook leaves the packaging to
 * BuildPackage and WriteZip.
 */
#include "tests/support/xlsx_fixture.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <stdexcept>

#include "workbook/xlsx/zip_package.h"

namespace hakohige::testing {

namespace {

const std::string kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

}  // namespace

TempDir::TempDir() {
  static std::atomic<unsigned> counter{0};
  std::random_device random;
  // The counter keeps names apart within one process, even across threads; the random number does
  // so between test processes running side by side.
  const std::string name =
      "hakohige-test-" + std::to_string(random()) + "-" + std::to_string(counter++);
  path_ = std::filesystem::temp_directory_path() / name;
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // A destructor must not throw, so a removal that fails just leaves the folder behind.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string SheetXml(std::string_view rows) {
  return kHeader + "<worksheet xmlns=\"" + std::string(kMainNamespace) + "\"><sheetData>" +
         std::string(rows) + "</sheetData></worksheet>";
}

std::string SharedStringsXml(std::string_view items) {
  return kHeader + "<sst xmlns=\"" + std::string(kMainNamespace) + "\">" + std::string(items) +
         "</sst>";
}

std::string StylesXml(std::string_view numFmts, std::string_view cellXfs) {
  return kHeader + "<styleSheet xmlns=\"" + std::string(kMainNamespace) + "\"><numFmts>" +
         std::string(numFmts) + "</numFmts><cellXfs>" + std::string(cellXfs) +
         "</cellXfs></styleSheet>";
}

std::filesystem::path WriteWorkbook(const std::filesystem::path& path, const WorkbookParts& parts) {
  WriteZip(path, BuildPackage(parts));
  return path;
}

std::filesystem::path WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open is caught here too, since it sets failbit and the write then does nothing.
  if (!out) throw std::runtime_error("cannot write " + path.string());
  return path;
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Without this check a missing file would read as an empty string.
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::string> PartContent(const xlsx::ZipPackage& package, std::string_view partName) {
  const std::unique_ptr<xlsx::EntryReader> entry = package.Open(partName);
  // An absent part gives nullopt, while a part that is present but empty gives an empty string.
  if (!entry) return std::nullopt;
  std::string content;
  char piece[1 << 16];
  while (const std::size_t n = entry->Read(piece, sizeof piece)) content.append(piece, n);
  return content;
}

}  // namespace hakohige::testing
