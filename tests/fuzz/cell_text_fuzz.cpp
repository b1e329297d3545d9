// The text of a cell value and the number a text begins with.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "workbook/cell_value.h"
#include "workbook/leading_number.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

// x with 15 significant digits, as the general form writes a cell's number; infinite when the
// rounding carries it past the largest double.
double RoundedTo15Digits(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.14e", x);
  return std::strtod(text, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using hakohige::CellText;
  using hakohige::CellValue;
  using hakohige::LeadingNumber;
  using hakohige::LeadingNumberResult;

  const LeadingNumberResult read =
      LeadingNumber(std::string_view(reinterpret_cast<const char*>(data), size));
  Check(!read.representable || std::isfinite(read.value));

  if (size < sizeof(double)) return 0;
  double x;
  std::memcpy(&x, data, sizeof x);
  // An empty text ends a series for the loader, so no number or date may be written as one.
  Check(!CellText(CellValue::Date(x)).empty());
  const std::string numberText = CellText(CellValue::Number(x));
  Check(!numberText.empty());
  if (!std::isfinite(x)) return 0;

  // A currency amount is the number to four decimals, and its text reads back as the amount
  // (exactly where the ten-thousandths are exact as a double).
  if (const std::optional<CellValue> amount = CellValue::CurrencyNear(x)) {
    const std::int64_t units = amount->tenThousandths();
    const LeadingNumberResult amountBack = LeadingNumber(CellText(*amount));
    Check(amountBack.representable);
    Check(std::fabs(amountBack.value - x) <= 0.00005 + 1e-15 + std::fabs(x) * 4e-16);
    if (units > -(std::int64_t{1} << 53) && units < (std::int64_t{1} << 53)) {
      Check(amountBack.value == static_cast<double>(units) / 10000);
    }
  } else {
    Check(std::fabs(x) >= 922337203685477);
  }

  // A number written as a cell's text reads back as itself, to the digits written.
  const LeadingNumberResult back = LeadingNumber(numberText);
  const double rounded = RoundedTo15Digits(x);
  if (std::isinf(rounded)) {
    Check(!back.representable);
  } else {
    Check(back.representable && back.value == rounded);
  }
  return 0;
}
