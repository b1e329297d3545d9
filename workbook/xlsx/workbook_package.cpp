#include "workbook/xlsx/workbook_package.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <vector>

#include "workbook/xlsx/limits.h"
#include "workbook/xlsx/xlsx_fault.h"

namespace hakohige::xlsx {

namespace {

constexpr std::array<unsigned char, 8> kCompoundFileSignature = {0xD0, 0xCF, 0x11, 0xE0,
                                                                 0xA1, 0xB1, 0x1A, 0xE1};

// The directory of a compound file names its streams in UTF-16LE; an encrypted Office
// document keeps its package in the stream "EncryptedPackage".
std::string EncryptedPackageName() {
  std::string name;
  for (char c : std::string_view("EncryptedPackage")) {
    name += c;
    name += '\0';
  }
  return name;
}

// The source itself; throws the fault that fits a compound file, if the package is one.
const PackageSource& RefuseCompoundFile(const PackageSource& source) {
  const std::unique_ptr<std::istream> opened = source.Open();
  std::istream& file = *opened;
  std::array<char, 8> head{};
  file.read(head.data(), head.size());
  if (file.gcount() != static_cast<std::streamsize>(head.size()) ||
      !std::equal(head.begin(), head.end(), kCompoundFileSignature.begin(),
                  [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; })) {
    return source;
  }
  const std::string needle = EncryptedPackageName();
  std::vector<char> chunk(1 << 16);
  std::string window;
  std::size_t searched = 0;
  while (searched < kCompoundSearchLimit && file.read(chunk.data(), chunk.size()).gcount() > 0) {
    const auto n = static_cast<std::size_t>(file.gcount());
    searched += n;
    // The tail of the previous chunk joins this one, for a name that straddles the two.
    window.erase(0, window.size() > needle.size() ? window.size() - needle.size() : 0);
    window.append(chunk.data(), n);
    if (window.find(needle) != std::string::npos) {
      Fail(WorkbookErrorKind::PasswordProtected, "an encrypted Office document");
    }
  }
  Fail(WorkbookErrorKind::LegacyFormat, "a compound file without an encrypted package");
}

}  // namespace

WorkbookPackage::WorkbookPackage(const PackageSource& source)
    : zip_(RefuseCompoundFile(source)),
      layout_(ReadWorkbookLayout(zip_)),
      sharedStrings_(zip_, layout_.sharedStringsPart) {}

const NumberStyles& WorkbookPackage::numberStyles() {
  if (!numberStyles_) {
    numberStyles_ = layout_.stylesPart ? NumberStyles(zip_, *layout_.stylesPart) : NumberStyles();
  }
  return *numberStyles_;
}

}  // namespace hakohige::xlsx
