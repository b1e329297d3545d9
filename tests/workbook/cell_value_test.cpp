/*
 * Table-driven tests of a cell value: what its accessors return, how it is turned into text, how a
 * double becomes a currency amount, and how a number is read from the head of a text. Each test
 * walks its own rows and puts a trace on each one, so a failure names the row it came from. The
 * tests share no state and can run in any order. The last one chains the two conversions, value to
 * text and text back to a double, and so depends on both agreeing about the number format.
 */
#include "workbook/cell_value.h"
#include "workbook/leading_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace hakohige {
namespace {

// Every accessor is read on every kind, also on kinds that do not hold that sort of value. There
// number() must give 0, text() an empty string and boolean() false.
TEST(CellValueTest, EachKindKeepsWhatItHolds) {
  struct Row {
    const char* name;
    CellValue value;
    std::string_view kind;
    double number;
    std::string text;
    bool boolean;
  };
  // A currency is built from whole ten-thousandths but number() gives it in units: -12346 / 10000
  // = -1.2346. An error keeps its code in text(), and a date its serial in number().
  const std::vector<Row> rows = {
      {"empty", CellValue(), "empty", 0, "", false},
      {"number", CellValue::Number(-2.5), "number", -2.5, "", false},
      {"text", CellValue::Text("１組"), "text", 0, "１組", false},
      {"true", CellValue::Boolean(true), "boolean", 0, "", true},
      {"date", CellValue::Date(45306.5), "date", 45306.5, "", false},
      {"error", CellValue::Error("#N/A"), "error", 0, "#N/A", false},
      {"currency", CellValue::Currency(-12346), "currency", -1.2346, "", false},
      {"formula without a value", CellValue::FormulaWithoutValue(), "formula without a value", 0,
       "", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(KindName(row.value.kind()), row.kind);
    EXPECT_EQ(row.value.IsEmpty(), row.kind == "empty");
    EXPECT_EQ(row.value.number(), row.number);
    EXPECT_EQ(row.value.text(), row.text);
    EXPECT_EQ(row.value.boolean(), row.boolean);
  }
  // A number and a date serial or a currency amount of the same value are different cell
  // values; a formula without a value is no empty cell.
  EXPECT_NE(CellValue::Number(1), CellValue::Date(1));
  // Both sides give number() == 1, so equality has to compare the kind as well as the number held.
  EXPECT_NE(CellValue::Number(1), CellValue::Currency(10000));
  EXPECT_NE(CellValue(), CellValue::FormulaWithoutValue());
  // The count of ten-thousandths comes back as the exact integer, with no detour through a double.
  EXPECT_EQ(CellValue::Currency(-12346).tenThousandths(), -12346);
  EXPECT_NE(CellValue::Text("#N/A"), CellValue::Error("#N/A"));
}

// Numbers are written with at most 15 significant digits and switch to an exponent of at least two
// digits at 1E+15. A date leaves out the day part when the serial's whole days are 0 and the time
// part when it falls on midnight; serial 0 would lose both, so it shows the time.
TEST(CellValueTest, CellText) {
  struct Row {
    const char* name;
    CellValue value;
    std::string text;
  };
  // A serial counts days, so one second is 1/86400. Rounding to the second must happen before the
  // day and time are split: 45306 plus 86399.7 seconds rounds to 86400 seconds, which is day 45307
  // with no time left, hence "2024/01/16".
  constexpr double kSecond = 1.0 / 86400;
  // Serial 60 is a day the calendar does not have, so the conversion needs separate treatment up
  // to 59, at 60 and from 61 on. Serials below 0 or from 2958466 up have no date and fall back to
  // the number form. The least currency amount is a case of its own because its magnitude does not
  // fit into an int64, so its digits cannot be had by simply negating it.
  const std::vector<Row> rows = {
      {"empty", CellValue(), ""},
      {"empty text", CellValue::Text(""), ""},
      {"text as it is", CellValue::Text(" 12.5kg "), " 12.5kg "},
      {"whole number", CellValue::Number(72), "72"},
      {"negative, no blank before", CellValue::Number(-3.5), "-3.5"},
      {"below one", CellValue::Number(0.25), "0.25"},
      {"negative zero", CellValue::Number(-0.0), "0"},
      {"15 significant digits", CellValue::Number(0.1 + 0.2), "0.3"},
      {"a third", CellValue::Number(1.0 / 3), "0.333333333333333"},
      {"last plain whole number", CellValue::Number(123456789012345), "123456789012345"},
      {"exponent form, large", CellValue::Number(1e15), "1E+15"},
      {"exponent form, small", CellValue::Number(-1.5e-6), "-1.5E-06"},
      {"true", CellValue::Boolean(true), "True"},
      {"false", CellValue::Boolean(false), "False"},
      {"date", CellValue::Date(45306), "2024/01/15"},
      {"time", CellValue::Date(0.37847222222222222), "9:05:00"},
      {"date and time", CellValue::Date(45306.37847222222), "2024/01/15 9:05:00"},
      {"afternoon", CellValue::Date(45306.75), "2024/01/15 18:00:00"},
      {"serial 0 is midnight", CellValue::Date(0), "0:00:00"},
      {"first day", CellValue::Date(1), "1900/01/01"},
      {"last true day of February 1900", CellValue::Date(59), "1900/02/28"},
      {"fictitious leap day", CellValue::Date(60), "1900/02/29"},
      {"after the leap day", CellValue::Date(61), "1900/03/01"},
      {"leap year 2000", CellValue::Date(36585), "2000/02/29"},
      {"last day", CellValue::Date(2958465), "9999/12/31"},
      {"rounded down to the second", CellValue::Date(45306 + 10.4 * kSecond), "2024/01/15 0:00:10"},
      {"rounded up to the second", CellValue::Date(45306 + 10.6 * kSecond), "2024/01/15 0:00:11"},
      {"rounding carries into the next day", CellValue::Date(45306 + 86399.7 * kSecond),
       "2024/01/16"},
      {"a time rounding to a whole day", CellValue::Date(1 - 0.2 * kSecond), "1900/01/01"},
      {"negative serial as its number", CellValue::Date(-1.5), "-1.5"},
      {"serial past 9999 as its number", CellValue::Date(2958466), "2958466"},
      {"division by zero", CellValue::Error("#DIV/0!"), "#DIV/0!"},
      {"not available", CellValue::Error("#N/A"), "#N/A"},
      {"code as stored", CellValue::Error("#GETTING_DATA"), "#GETTING_DATA"},
      {"currency, four decimals", CellValue::Currency(12346), "1.2346"},
      {"currency, trailing zeros left out", CellValue::Currency(1234500), "123.45"},
      {"currency, whole", CellValue::Currency(10000), "1"},
      {"currency, zero", CellValue::Currency(0), "0"},
      {"currency, a ten-thousandth below zero", CellValue::Currency(-5), "-0.0005"},
      {"currency, a decimal among zeros", CellValue::Currency(10203), "1.0203"},
      {"currency, more than 15 digits and no exponent", CellValue::Currency(1234567890123456789),
       "123456789012345.6789"},
      {"currency, the largest", CellValue::Currency(std::numeric_limits<std::int64_t>::max()),
       "922337203685477.5807"},
      {"currency, the least", CellValue::Currency(std::numeric_limits<std::int64_t>::min()),
       "-922337203685477.5808"},
      {"formula without a value", CellValue::FormulaWithoutValue(), ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(CellText(row.value), row.text);
  }
}

// The result is a count of ten-thousandths, so 1.23456 becomes 12345.6 and rounds to 12346. Ties
// go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -4.5 gives -4.
TEST(CellValueTest, CurrencyNearANumberIsRoundedToFourDecimals) {
  struct Row {
    double number;
    // No value means that the scaled amount does not fit into an int64: 1e15 would need 1e19,
    // while the limit is about 9.22e18.
    std::optional<std::int64_t> tenThousandths;
  };
  const std::vector<Row> rows = {
      {1.23456, 12346},
      {1.2345, 12345},
      {-1.23456, -12346},
      {12345.678900000001, 123456789},
      {0.00004, 0},
      {-0.00004, 0},
      // Halves, as the doubles give them, go to the even ten-thousandth.
      {0.00025, 2},
      {0.00035, 4},
      {-0.00045, -4},
      {922337203685477, 9223372036854770000},
      {123456789012.3456, 1234567890123456},
      {-922337203685477.0, -9223372036854770000},
      {1e15, std::nullopt},
      {-1e15, std::nullopt},
      {1e300, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.number);
    const std::optional<CellValue> amount = CellValue::CurrencyNear(row.number);
    // ASSERT_EQ leaves the test on a mismatch, so when amount holds a value below, the row's
    // optional holds one too and may be dereferenced.
    ASSERT_EQ(amount.has_value(), row.tenThousandths.has_value());
    if (amount) {
      EXPECT_EQ(amount->kind(), CellValue::Kind::Currency);
      EXPECT_EQ(amount->tenThousandths(), *row.tenThousandths);
    }
  }
}

// Reading stops at the first character that cannot continue the number, and a text that does not
// start with one gives 0. Blanks are skipped even between digits, so "4 5" is 45. An exponent may
// be marked by E or D and counts only if digits follow: "2E+" is 2.
TEST(CellValueTest, LeadingNumber) {
  struct Row {
    std::string text;
    double value;
    // False only where the number is too large to hold; those rows expect the value 0 with it. A
    // number too small for a double becomes 0 and stays representable.
    bool representable = true;
  };
  // The largest double must be accepted, while the same number rounded up to 15 digits,
  // 1.79769313486232E+308, lies above it and is refused.
  const double kMax = std::numeric_limits<double>::max();
  // Hexadecimal and octal values that fit into 16 bits are read as signed 16-bit numbers, so
  // &HFFFF is 65535 - 65536 = -1. The value decides, not the digit count: &H0000FFFF is -1 too,
  // and &H10000 is 65536. Larger ones are signed 32-bit, and from 2^32 on they are not
  // representable. In decimal, digits and exponent are judged together: 1 with 400 zeros and E-500
  // is 1e-100, though the digits alone would overflow.
  const std::vector<Row> rows = {
      {"12.5kg", 12.5},
      {"abc", 0},
      {"1,5", 1},
      {"1.2.3", 1.2},
      {"2E3", 2000},
      {"-3", -3},
      {".5", 0.5},
      {"5.", 5},
      {"", 0},
      {" ", 0},
      {"1D2", 100},
      {"2d-1", 0.2},
      {"2e+2", 200},
      {"2E", 2},
      {"2E+", 2},
      {"2Ex", 2},
      {"+7", 7},
      {"- 4", -4},
      {"-", 0},
      {"-.", 0},
      {"-0", 0},
      {"True", 0},
      {"2024/01/15", 2024},
      {"9:05:00", 9},
      {"0.3", 0.3},
      {"4 5", 45},
      {" \t1\r\n2 . 5 E 1", 125},
      {"3\u30004", 34},
      {"１２．５", 12.5},
      {"－３", -3},
      {"\u22123", -3},
      {"＋１Ｅ２", 100},
      {"１ｄ１", 10},
      {"１、５", 1},
      {"&H10", 16},
      {"&hff", 255},
      {"&HFFFF", -1},
      {"&H8000", -32768},
      {"&H7FFF", 32767},
      {"&H10000", 65536},
      {"&HFFFFFFFF", -1},
      {"&H80000000", -2147483648.0},
      {"&H0000FFFF", -1},
      {"&H F F", 255},
      {"&H", 0},
      {"&Hg", 0},
      {"&H1G", 1},
      {"&O17", 15},
      {"&o777", 511},
      {"&O177777", -1},
      {"&O8", 0},
      {"＆Ｈ１Ａ", 26},
      {"&X1", 0},
      {"-&H10", 0},
      {"&H100000000", 0, false},
      {"&O40000000000", 0, false},
      {"1E309", 0, false},
      {"-1e400", 0, false},
      {"1" + std::string(400, '0'), 0, false},
      {"1" + std::string(400, '0') + "E-500", 1e-100},
      {"1.79769313486232E+308", 0, false},
      {"1.7976931348623157E+308", kMax},
      {"1E-400", 0},
      {"-1E-400", 0},
      {"0." + std::string(400, '0') + "1", 0},
      {"0.0001E-400", 0},
      {"0E999999999999999999999", 0},
      {"1E-99999999999999999999", 0},
      {"1E99999999999999999999", 0, false},
      {"4.9E-324", 4.9e-324},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const LeadingNumberResult result = LeadingNumber(row.text);
    EXPECT_EQ(result.representable, row.representable);
    EXPECT_EQ(result.value, row.value);
    // EXPECT_EQ holds -0.0 and 0.0 to be equal, so the sign has to be checked apart. It matters
    // for rows such as "-0" and "-1E-400".
    if (row.value == 0) {
      EXPECT_FALSE(std::signbit(result.value)) << "zero without a sign";
    }
  }
}

// A number reaches the loaded series through its text form, so it arrives rounded to 15
// significant digits.
TEST(CellValueTest, NumberThroughItsTextIsRoundedTo15Digits) {
  struct Row {
    double number;
    double loaded;
  };
  // 0.1 + 0.2 is stored as 0.30000000000000004, is written as "0.3" and comes back as the double
  // nearest 0.3. Values that need no more than 15 digits, such as 72 or 1e15, return unchanged.
  const std::vector<Row> rows = {
      {0.1 + 0.2, 0.3},
      {1.0 / 3, 0.333333333333333},
      {-2.0 / 3, -0.666666666666667},
      {1234567890123456789.0, 1.23456789012346e18},
      {1e15, 1e15},
      {-1.5e-6, -1.5e-6},
      {1e-300 / 3, 3.33333333333333e-301},
      {72, 72},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.number);
    // The exponent form that CellText writes, such as "-1.5E-06", must be one that LeadingNumber
    // reads to its end; otherwise the result would be -1.5.
    const LeadingNumberResult result = LeadingNumber(CellText(CellValue::Number(row.number)));
    EXPECT_TRUE(result.representable);
    EXPECT_EQ(result.value, row.loaded);
  }
}

}  // namespace
}  // namespace hakohige
