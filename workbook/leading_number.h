#pragma once

// The leading-number rule: the number that a cell's text begins with, which is what the
// loader makes of every series cell.

#include <string_view>

namespace hakohige {

// The number a text begins with, read by the spreadsheet's rule: blanks, tabs and line
// feeds are ignored anywhere; &H and &O prefixes give 16- or 32-bit signed whole numbers;
// otherwise a sign, digits with at most one period and an exponent (E or D); reading stops
// at the first character that cannot continue the number, and no number reads as 0.
// Full-width digits, signs, point and letters count as their ASCII forms.
struct LeadingNumberResult {
  double value = 0;
  bool representable = true;  // false beyond double precision, or &H/&O beyond 32 bits
  bool found = true;          // false when the text begins with no number at all
  // The number stops at a comma that a digit follows, as a digit-grouping comma ("1,200"
  // reads as 1): the rule reads no grouping, and a pupil may not know it.
  bool stoppedAtComma = false;
};
LeadingNumberResult LeadingNumber(std::string_view text);

}  // namespace hakohige
