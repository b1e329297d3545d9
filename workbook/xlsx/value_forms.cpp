#include "workbook/xlsx/value_forms.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>

#include "stats/float_chars.h"

namespace hakohige::xlsx {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The code unit of an escape at text[i] ("_x" four hex digits "_"), or -1.
int EscapeAt(std::string_view text, std::size_t i) {
  if (i + 7 > text.size() || text[i] != '_' || (text[i + 1] != 'x' && text[i + 1] != 'X') ||
      text[i + 6] != '_') {
    return -1;
  }
  int unit = 0;
  for (std::size_t k = i + 2; k < i + 6; ++k) {
    const int digit = HexValue(text[k]);
    if (digit < 0) return -1;
    unit = unit * 16 + digit;
  }
  return unit;
}

void AppendUtf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Reads exactly `width` digits at text[i] into value.
bool Digits(std::string_view text, std::size_t& i, std::size_t width, int& value) {
  if (i + width > text.size()) return false;
  value = 0;
  for (std::size_t k = 0; k < width; ++k) {
    const char c = text[i + k];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  i += width;
  return true;
}

// hh:mm[:ss[.fff]] at text[i], as a fraction of a day.
bool TimeOfDay(std::string_view text, std::size_t& i, double& fraction) {
  int hour = 0, minute = 0, second = 0;
  if (!Digits(text, i, 2, hour) || i >= text.size() || text[i++] != ':' ||
      !Digits(text, i, 2, minute)) {
    return false;
  }
  double seconds = 0;
  if (i < text.size() && text[i] == ':') {
    ++i;
    if (!Digits(text, i, 2, second)) return false;
    seconds = second;
    if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
      double scale = 0.1;
      ++i;
      const std::size_t first = i;
      while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        seconds += (text[i++] - '0') * scale;
        scale /= 10;
      }
      if (i == first) return false;
    }
  }
  // As XML Schema has it: 24:00:00 is the end of the day, and there are no leap seconds.
  if (minute > 59 || second > 59 || hour > 24 || (hour == 24 && (minute || seconds > 0))) {
    return false;
  }
  fraction = (hour * 3600.0 + minute * 60.0 + seconds) / 86400.0;
  return true;
}

// A time zone suffix: "Z", or a sign and hh:mm or hhmm.
bool TimeZone(std::string_view text, std::size_t& i) {
  if (i == text.size()) return true;
  if (text[i] == 'Z' || text[i] == 'z') return ++i == text.size();
  if (text[i] != '+' && text[i] != '-') return false;
  ++i;
  int hours = 0, minutes = 0;
  if (!Digits(text, i, 2, hours)) return false;
  if (i < text.size() && text[i] == ':') ++i;
  return Digits(text, i, 2, minutes) && i == text.size();
}

}  // namespace

std::string DecodeEscapes(std::string_view text) {
  if (text.find('_') == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const int unit = EscapeAt(text, i);
    if (unit < 0) {
      out += text[i++];
      continue;
    }
    i += 7;
    std::uint32_t c = static_cast<std::uint32_t>(unit);
    if (c >= 0xD800 && c <= 0xDBFF) {
      const int low = EscapeAt(text, i);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<std::uint32_t>(low) - 0xDC00);
        i += 7;
      } else {
        c = 0xFFFD;
      }
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    AppendUtf8(out, c);
  }
  return out;
}

std::optional<double> ParseXmlNumber(std::string_view text) {
  text = TrimXmlBlanks(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return std::nullopt;
  // from_chars would take "inf", "nan" and hexadecimal-looking forms; XML numbers are only
  // digits, a point, a sign and an exponent.
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) {
      return std::nullopt;
    }
  }
  double value = 0;
  const auto result = DoubleFromChars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<double> IsoDateSerial(std::string_view text) {
  std::size_t i = 0;
  double fraction = 0;
  if (text.size() > 2 && text[2] == ':') {
    if (!TimeOfDay(text, i, fraction) || !TimeZone(text, i)) return std::nullopt;
    return fraction;
  }
  int year = 0, month = 0, day = 0;
  if (!Digits(text, i, 4, year) || i >= text.size() || text[i++] != '-' ||
      !Digits(text, i, 2, month) || i >= text.size() || text[i++] != '-' ||
      !Digits(text, i, 2, day)) {
    return std::nullopt;
  }
  // The spreadsheet's own 1900-02-29, serial 60, may come back written as a date.
  const bool fictitiousLeapDay = year == 1900 && month == 2 && day == 29;
  using namespace std::chrono;
  const year_month_day date{std::chrono::year{year},
                            std::chrono::month{static_cast<unsigned>(month)},
                            std::chrono::day{static_cast<unsigned>(day)}};
  if (!date.ok() && !fictitiousLeapDay) return std::nullopt;
  if (i < text.size() && (text[i] == 'T' || text[i] == 't' || text[i] == ' ')) {
    ++i;
    if (!TimeOfDay(text, i, fraction)) return std::nullopt;
  }
  if (!TimeZone(text, i)) return std::nullopt;
  if (year < 1900) return -1;
  double serial;
  if (fictitiousLeapDay) {
    serial = 60;
  } else {
    // Serial 0 is 1899-12-30 in the count from March 1900 on.
    serial = static_cast<double>((sys_days{date} - sys_days{1899y / December / 30}).count());
    // Before March 1900 the spreadsheet's count is one less, having counted 1900-02-29.
    if (serial < 61) serial -= 1;
  }
  return serial + fraction;
}

}  // namespace hakohige::xlsx
