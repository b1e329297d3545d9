#include "stats/float_chars.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace hakohige {
namespace {

#ifdef HAKOHIGE_TEST_FLOAT_CHARS_FALLBACK
namespace fallback = float_chars_fallback;
#endif

using ToCharsShortest = std::to_chars_result (*)(char*, char*, double);
using ToCharsGeneral = std::to_chars_result (*)(char*, char*, double, int);
using FromChars = std::from_chars_result (*)(const char*, const char*, double&);

// The functions the program calls, and the fallback itself, which some builds do not call
// (built wherever fast_float and double-conversion are there).
struct Implementation {
  const char* name;
  ToCharsShortest shortest;
  ToCharsGeneral general;
  FromChars read;
};
const Implementation kImplementations[] = {
    {"DoubleToChars", &DoubleToChars, &DoubleToChars, &DoubleFromChars},
#ifdef HAKOHIGE_TEST_FLOAT_CHARS_FALLBACK
    {"fallback", &fallback::ToChars, &fallback::ToChars, &fallback::FromChars},
#endif
};

// The bits of a double (libc++ 13 has no std::bit_cast).
std::uint64_t Bits(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

std::string Shortest(ToCharsShortest toChars, double value) {
  char text[64];
  const std::to_chars_result result = toChars(text, text + sizeof text, value);
  return result.ec == std::errc() ? std::string(text, result.ptr) : "(error)";
}

std::string General(ToCharsGeneral toChars, double value, int precision) {
  char text[64];
  const std::to_chars_result result = toChars(text, text + sizeof text, value, precision);
  return result.ec == std::errc() ? std::string(text, result.ptr) : "(error)";
}

// The texts the desktop build's standard library (GCC 12's) writes.
TEST(FloatCharsTest, TextsAsTheDesktopWritesThem) {
  struct Row {
    double value;
    const char* shortest;
    const char* general15;
    const char* general7;
  };
  const Row rows[] = {
      {0, "0", "0", "0"},
      {-0.0, "-0", "-0", "-0"},
      {0.1, "0.1", "0.1", "0.1"},
      {0.1 + 0.2, "0.30000000000000004", "0.3", "0.3"},
      {1.0 / 3, "0.3333333333333333", "0.333333333333333", "0.3333333"},
      {-72.5, "-72.5", "-72.5", "-72.5"},
      {100, "100", "100", "100"},
      {1234567, "1234567", "1234567", "1234567"},
      {12345678, "12345678", "12345678", "1.234568e+07"},
      {1e7, "1e+07", "10000000", "1e+07"},
      {1e15, "1e+15", "1e+15", "1e+15"},
      {123456789012345.0, "123456789012345", "123456789012345", "1.234568e+14"},
      {1e21, "1e+21", "1e+21", "1e+21"},
      {1e23, "1e+23", "1e+23", "1e+23"},
      // Whole numbers in the fixed form have all their digits, not the shortest ones.
      {std::ldexp(1.0, 53) + 2, "9007199254740994", "9.00719925474099e+15", "9.007199e+15"},
      {std::ldexp(1.0, 70), "1180591620717411303424", "1.18059162071741e+21", "1.180592e+21"},
      {123456789012345680000.0, "123456789012345683968", "1.23456789012346e+20", "1.234568e+20"},
      // The fixed form when it is no longer than the exponent form.
      {0.001, "0.001", "0.001", "0.001"},
      {0.0001, "1e-04", "0.0001", "0.0001"},
      {-1.5e-7, "-1.5e-07", "-1.5e-07", "-1.5e-07"},
      {45292.375, "45292.375", "45292.375", "45292.38"},
      {10.199999999999999, "10.2", "10.2", "10.2"},
      {10.6320601851852, "10.6320601851852", "10.6320601851852", "10.63206"},
      {123.456787109375, "123.456787109375", "123.456787109375", "123.4568"},
      // Powers of two whose nearest decimal of the shortest length does not read back, while
      // the one on their other side does.
      {std::ldexp(1.0, -1017), "7.120236347223045e-307", "7.12023634722304e-307", "7.120236e-307"},
      {std::ldexp(1.0, -791), "7.678447687145631e-239", "7.67844768714563e-239", "7.678448e-239"},
      {5e-324, "5e-324", "4.94065645841247e-324", "4.940656e-324"},
      {DBL_MIN, "2.2250738585072014e-308", "2.2250738585072e-308", "2.225074e-308"},
      {DBL_MAX, "1.7976931348623157e+308", "1.79769313486232e+308", "1.797693e+308"},
      {-2.5e100, "-2.5e+100", "-2.5e+100", "-2.5e+100"},
      {9.5e-5, "9.5e-05", "9.5e-05", "9.5e-05"},
      {std::ldexp(5.0, -1074), "2.5e-323", "2.47032822920623e-323", "2.470328e-323"},
      {std::ldexp(1.0, -20), "9.5367431640625e-07", "9.5367431640625e-07", "9.536743e-07"},
      // Exactly halfway between two decimals of the precision: to the one whose last digit is
      // even, as printf rounds, also where that carries into a new digit.
      {1000000000000005.0, "1000000000000005", "1e+15", "1e+15"},
      {1000000000000015.0, "1000000000000015", "1.00000000000002e+15", "1e+15"},
      {-1000000000000005.0, "-1000000000000005", "-1e+15", "-1e+15"},
      {1234567890123.125, "1234567890123.125", "1234567890123.12", "1.234568e+12"},
      {1234567890123.375, "1234567890123.375", "1234567890123.38", "1.234568e+12"},
      {1234566.5, "1234566.5", "1234566.5", "1234566"},
      {1234567.5, "1234567.5", "1234567.5", "1234568"},
      {-1234566.5, "-1234566.5", "-1234566.5", "-1234566"},
      {9999999.5, "9999999.5", "9999999.5", "1e+07"},
      {1.5234375, "1.5234375", "1.5234375", "1.523438"},
      {1.0078125, "1.0078125", "1.0078125", "1.007812"},
      // Rounding that carries into the next decade, which moves the exponent the form is
      // chosen by.
      {0.000099999999999999995, "9.999999999999999e-05", "0.0001", "0.0001"},
      {999999999999999.9, "999999999999999.9", "1e+15", "1e+15"},
      {1e22, "1e+22", "1e+22", "1e+22"},
      {std::numeric_limits<double>::infinity(), "inf", "inf", "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf", "-inf", "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan", "nan", "nan"},
  };
  for (const Implementation& implementation : kImplementations) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(implementation.name) + " " + row.shortest);
      EXPECT_EQ(Shortest(implementation.shortest, row.value), row.shortest);
      EXPECT_EQ(General(implementation.general, row.value, 15), row.general15);
      EXPECT_EQ(General(implementation.general, row.value, 7), row.general7);
    }
  }
}

TEST(FloatCharsTest, TextTooLongForTheBuffer) {
  for (const Implementation& implementation : kImplementations) {
    SCOPED_TRACE(implementation.name);
    char text[4];
    std::to_chars_result result = implementation.shortest(text, text + sizeof text, 0.125);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    EXPECT_EQ(result.ptr, text + sizeof text);
    result = implementation.general(text, text + sizeof text, 0.125, 15);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    EXPECT_EQ(result.ptr, text + sizeof text);
  }
}

// What the desktop build's standard library reads, how far, and what it answers.
TEST(FloatCharsTest, DoublesAsTheDesktopReadsThem) {
  constexpr double kUntouched = 42;
  const double infinity = std::numeric_limits<double>::infinity();
  const std::errc ok{}, invalid = std::errc::invalid_argument,
                        outOfRange = std::errc::result_out_of_range;
  struct Row {
    const char* text;
    std::errc ec;
    int length;  // of the text read
    double value;
  };
  const Row rows[] = {
      {"72.5", ok, 4, 72.5},
      {"0.30000000000000004", ok, 19, 0.1 + 0.2},
      {"0.1000000000000000055511151231257827021181583404541015625", ok, 57, 0.1},
      // Exactly between two doubles: to the even one; anything above: up.
      {"9007199254740993", ok, 16, 9007199254740992.0},
      {"9007199254740993.000000000000000000001", ok, 38, 9007199254740994.0},
      {"1e-310", ok, 6, 1e-310},
      {"2.4703282292062328e-324", ok, 23, 5e-324},
      {"2.4703282292062327e-324", outOfRange, 23, kUntouched},
      {"1e-400", outOfRange, 6, kUntouched},
      {"-1e-400", outOfRange, 7, kUntouched},
      {"1.7976931348623158e308", ok, 22, DBL_MAX},
      {"1.7976931348623159e308", outOfRange, 22, kUntouched},
      {"1e400", outOfRange, 5, kUntouched},
      {"0e999999", ok, 8, 0},
      {"-0", ok, 2, -0.0},
      {"00012", ok, 5, 12},
      {"1.", ok, 2, 1},
      {".5", ok, 2, 0.5},
      {"1E5", ok, 3, 1e5},
      {"1e-5x", ok, 4, 1e-5},
      {"1e", ok, 1, 1},
      {"1e+", ok, 1, 1},
      {"1d5", ok, 1, 1},
      {"0x10", ok, 1, 0},
      {"1,5", ok, 1, 1},
      {".", invalid, 0, kUntouched},
      {"-", invalid, 0, kUntouched},
      {"+1", invalid, 0, kUntouched},
      {" 1", invalid, 0, kUntouched},
      {"e5", invalid, 0, kUntouched},
      {"", invalid, 0, kUntouched},
      {"inf", ok, 3, infinity},
      {"-Infinity", ok, 9, -infinity},
      {"infinit", ok, 3, infinity},
  };
  for (const Implementation& implementation : kImplementations) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(implementation.name) + " \"" + row.text + "\"");
      const std::string text = row.text;
      double value = kUntouched;
      const std::from_chars_result result =
          implementation.read(text.data(), text.data() + text.size(), value);
      EXPECT_EQ(result.ec, row.ec);
      EXPECT_EQ(result.ptr - text.data(), row.length);
      EXPECT_EQ(Bits(value), Bits(row.value));
    }
    for (const char* text : {"nan", "nan(123)", "NaN(x_1)"}) {
      SCOPED_TRACE(std::string(implementation.name) + " \"" + text + "\"");
      double value = kUntouched;
      const std::from_chars_result result =
          implementation.read(text, text + std::char_traits<char>::length(text), value);
      EXPECT_EQ(result.ec, ok);
      EXPECT_EQ(*result.ptr, '\0');
      EXPECT_TRUE(std::isnan(value));
    }
  }
}

#ifdef HAKOHIGE_TEST_FLOAT_CHARS_FALLBACK
TEST(FloatCharsTest, FallbackIgnoresTheCLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = previous ? previous : "C";
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale here";
  EXPECT_EQ(Shortest(&fallback::ToChars, 2.25), "2.25");
  EXPECT_EQ(General(&fallback::ToChars, 2.25, 15), "2.25");
  const std::string text = "2.25";
  double value = 0;
  const std::from_chars_result result =
      fallback::FromChars(text.data(), text.data() + text.size(), value);
  EXPECT_EQ(result.ptr, text.data() + text.size());
  EXPECT_EQ(value, 2.25);
  std::setlocale(LC_NUMERIC, saved.c_str());
}

// 17 significant digits tell any double; the fallback writes no more.
TEST(FloatCharsTest, FallbackPrecisionUpTo17) {
  EXPECT_EQ(General(&fallback::ToChars, 0.1, 17), "0.10000000000000001");
  char text[64];
  EXPECT_EQ(fallback::ToChars(text, text + sizeof text, 0.1, 18).ec, std::errc::invalid_argument);
}
#endif

#if defined(HAKOHIGE_TEST_FLOAT_CHARS_FALLBACK) && !defined(HAKOHIGE_FLOAT_CHARS_FALLBACK)
double OfBits(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Where the standard library has the functions, the fallback gives what they give over many
// doubles: powers of two and their neighbours (where the shortest decimals are hardest),
// random bit patterns, and decimals of a few digits as a spreadsheet holds them.
TEST(FloatCharsTest, FallbackAgreesWithTheStandardLibrary) {
  std::vector<double> values;
  for (int exponent = -1074; exponent <= 1023; ++exponent) {
    const double power = std::ldexp(1.0, exponent);
    values.insert(values.end(), {power, std::nextafter(power, 0.0), std::nextafter(power, 1e308)});
  }
  std::mt19937_64 random(20261223);
  for (int i = 0; i < 40000; ++i) {
    const double value = OfBits(random());
    if (std::isfinite(value)) values.push_back(value);
  }
  for (int i = 0; i < 40000; ++i) {
    values.push_back(static_cast<double>(random() % 10000000) / std::pow(10.0, random() % 9));
  }
  // Values exactly halfway between two decimals of 15 or of 7 significant digits: odd r over
  // 2^j, whose exact decimal r times 5^j over 10^j has 16 or 8 digits, the last a 5.
  for (const double digits : {1e16, 1e8}) {
    for (int i = 0; i < 4000; ++i) {
      const int j = static_cast<int>(random() % 10);
      const double power = std::pow(5.0, j);
      const auto lowest = static_cast<std::uint64_t>(std::ceil(digits / 10 / power));
      const auto highest = static_cast<std::uint64_t>(digits / power) - 1;
      if (highest <= lowest) continue;
      const std::uint64_t r = (lowest + random() % (highest - lowest)) | 1;
      if (j == 0 && r % 5 != 0) continue;
      values.push_back(std::ldexp(static_cast<double>(r), -j));
    }
  }

  int mismatches = 0;
  const auto expectSame = [&](const std::string& fallbackText, const std::string& standardText,
                              const char* what, double value) {
    if (fallbackText == standardText || ++mismatches > 10) return;
    ADD_FAILURE() << what << " of " << std::hexfloat << value << ": fallback " << fallbackText
                  << ", standard " << standardText;
  };
  const auto standardGeneral = [](char* first, char* last, double value, int precision) {
    return std::to_chars(first, last, value, std::chars_format::general, precision);
  };
  const auto standardShortest = [](char* first, char* last, double value) {
    return std::to_chars(first, last, value);
  };
  const auto read = [](FromChars fromChars, const std::string& text) {
    double value = 0;
    const std::from_chars_result result = fromChars(text.data(), text.data() + text.size(), value);
    char line[64];
    std::snprintf(line, sizeof line, "%a %d %d", value, static_cast<int>(result.ec),
                  static_cast<int>(result.ptr - text.data()));
    return std::string(line);
  };
  const FromChars standardRead = [](const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
  };
  for (double value : values) {
    const std::string shortest = Shortest(standardShortest, value);
    expectSame(Shortest(&fallback::ToChars, value), shortest, "shortest", value);
    for (int precision : {15, 7, 17}) {
      expectSame(General(&fallback::ToChars, value, precision),
                 General(standardGeneral, value, precision), "general", value);
    }
    // Reading the shortest text, one with a digit more, and one with the last digit dropped.
    for (const std::string& text :
         {shortest, General(standardGeneral, value, 18), General(standardGeneral, value, 16)}) {
      expectSame(read(&fallback::FromChars, text), read(standardRead, text), text.c_str(), value);
    }
  }
  // Decimals exactly halfway between two doubles, where reading must round to even.
  if constexpr (std::numeric_limits<long double>::digits >= 64) {
    for (int i = 0; i < 2000; ++i) {
      const double value = std::abs(OfBits(random()));
      if (!std::isfinite(value) || value < DBL_MIN || value > 1e300) continue;
      const long double halfway =
          (static_cast<long double>(value) + std::nextafter(value, 1e308)) / 2;
      char text[1200];
      std::snprintf(text, sizeof text, "%.800Le", halfway);
      expectSame(read(&fallback::FromChars, text), read(standardRead, text), "halfway", value);
    }
  }
}
#endif

}  // namespace
}  // namespace hakohige
