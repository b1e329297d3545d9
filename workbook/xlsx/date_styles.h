#pragma once

#include <string_view>
#include <vector>

#include "workbook/xlsx/zip_package.h"

namespace hakohige::xlsx {

// Whether a number format code shows a date or a time: a date or time letter (y m d h s,
// the Japanese era g and its year e, the weekday aaa) outside quoted text, bracketed
// sections, escaped or padding characters, the word General and the scientific exponent
// (E+, E-), or an elapsed time section such as [h] or [mm].
bool IsDateFormatCode(std::string_view code);

// Whether a built-in number format id is a date or time format: 14–22 and 45–47, and the
// East Asian 27–36 and 50–58.
bool IsBuiltInDateFormat(int numFmtId);

// Which cell styles (indices into cellXfs, a cell's s attribute) show dates.
class DateStyles {
 public:
  DateStyles() = default;  // a workbook without a styles part: no style is a date
  DateStyles(const ZipPackage& package, const std::string& storedName);

  bool IsDate(int styleIndex) const {
    return styleIndex >= 0 && static_cast<std::size_t>(styleIndex) < dateStyle_.size() &&
           dateStyle_[static_cast<std::size_t>(styleIndex)];
  }

 private:
  std::vector<bool> dateStyle_;
};

}  // namespace hakohige::xlsx
