/*
 * Checks the text DisplayNumber and GeneralNumber give for doubles and singles. DisplayNumber puts
 * a space where a minus would stand and picks its digits by argument type, while GeneralNumber
 * takes the digit count and adds no space. The last test changes the process-wide C locale and
 * puts it back.
 */
#include "stats/number_form.h"

#include <gtest/gtest.h>

#include <clocale>

namespace hakohige {
namespace {

TEST(NumberFormTest, DoubleAndSingleDisplay) {
  struct Row {
    double value;
    const char* doubleForm;
    const char* singleForm;
  };
  // A whole number turns to the exponent form once it outgrows the digits of its type: 1234567
  // stays plain as a single, 12345678 becomes 1.234568E+07.
  const Row rows[] = {
      {0, " 0", " 0"},
      {-0.0, " 0", " 0"},
      {7, " 7", " 7"},
      {-7, "-7", "-7"},
      {0.5, " 0.5", " 0.5"},
      {-0.25, "-0.25", "-0.25"},
      {72.5, " 72.5", " 72.5"},
      {0.1 + 0.2, " 0.3", " 0.3"},
      {123.456789, " 123.456789", " 123.4568"},
      {123.456787109375, " 123.456787109375", " 123.4568"},
      {1.0 / 3, " 0.333333333333333", " 0.3333333"},
      {123456789012345.0, " 123456789012345", " 1.234568E+14"},
      {1e15, " 1E+15", " 1E+15"},
      {12345678, " 12345678", " 1.234568E+07"},
      {1234567, " 1234567", " 1234567"},
      {0.0001, " 0.0001", " 0.0001"},
      {0.00001, " 1E-05", " 1E-05"},
      {1.5e-6, " 1.5E-06", " 1.5E-06"},
      {-2.5e100, "-2.5E+100", "-2.5E+100"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.doubleForm);
    EXPECT_EQ(DisplayNumber(row.value), row.doubleForm);
    // Keeps -2.5e100 out of the cast, since converting a double beyond the single range is
    // undefined.
    if (std::abs(row.value) < 1e38) {
      EXPECT_EQ(DisplayNumber(static_cast<float>(row.value)), row.singleForm);
    }
  }
}

TEST(NumberFormTest, GeneralFormHasNoSignPlace) {
  EXPECT_EQ(GeneralNumber(0.3, kDoubleDigits), "0.3");
  EXPECT_EQ(GeneralNumber(-3, kDoubleDigits), "-3");
  EXPECT_EQ(GeneralNumber(2000, kDoubleDigits), "2000");
  EXPECT_EQ(GeneralNumber(0.30000000000000004, 17), "0.30000000000000004");
}

TEST(NumberFormTest, IgnoresTheCLocale) {
  // A user's locale may write a comma as decimal point; the drawn form never does.
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because a later setlocale call may overwrite the string the pointer refers to.
  const std::string saved = previous ? previous : "C";
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale here";
  EXPECT_EQ(DisplayNumber(2.25), " 2.25");
  std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
}  // namespace hakohige
