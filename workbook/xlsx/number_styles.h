#pragma once

// How the cell styles of a workbook show numbers: plainly, as dates and times, or as currency
// amounts, which the spreadsheet delivers each in a type of its own.

#include <string_view>
#include <vector>

#include "workbook/xlsx/zip_package.h"

namespace hakohige::xlsx {

enum class NumberShown {
  Plain,
  Date,      // a date, a time of day or both
  Currency,  // a currency amount, which the automation delivers as its currency type
};

// How a number format code shows a number:
// - as a date or time by a date or time letter (y m d h s, the Japanese era g and its year e,
//   the weekday aaa) outside quoted text, bracketed sections, escaped or padding characters,
//   the word General and the scientific exponent (E+, E-), or by an elapsed time section
//   such as [h] or [mm];
// - otherwise as a currency amount by a currency symbol ($ ¥ € £ ￥ and the others of
//   Unicode's currency symbols), shown as it is, escaped or quoted, or by a currency tag
//   that names one ([$¥-411], [$EUR]; not [$-411], which names a locale only), in a section
//   that shows numbers (positive, negative or zero), not in the text section alone;
// - otherwise plainly.
// A built-in format's code written out reads as its id does (BuiltInFormatShows).
NumberShown FormatCodeShows(std::string_view code);

// How a built-in number format shows a number: dates and times 14–22 and 45–47, and the East
// Asian 27–36 and 50–58; currency amounts 5–8 (currency) and 42 and 44 (accounting with a
// symbol); 41 and 43, accounting without one, show numbers.
NumberShown BuiltInFormatShows(int numFmtId);

// How each cell style (an index into cellXfs, a cell's s attribute) shows numbers.
class NumberStyles {
 public:
  NumberStyles() = default;  // a workbook without a styles part: every style is plain
  NumberStyles(const ZipPackage& package, const std::string& storedName);

  NumberShown Shows(int styleIndex) const {
    return styleIndex >= 0 && static_cast<std::size_t>(styleIndex) < shown_.size()
               ? shown_[static_cast<std::size_t>(styleIndex)]
               : NumberShown::Plain;
  }

 private:
  std::vector<NumberShown> shown_;
};

}  // namespace hakohige::xlsx
