#include "workbook/date_serial.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>

#include "stats/number_form.h"
#include "workbook/ascii.h"

namespace hakohige {

namespace {

// A whole number of at least that many digits, zeros in front, as printf's %0*d writes a
// number that is not negative.
std::string ZeroPadded(std::int64_t value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) {
    digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
  }
  return digits;
}

constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;
// 9999-12-31, the last day the spreadsheet can show as a date.
constexpr std::int64_t kLastDateSerial = 2958465;
// The spreadsheet's 1900-02-29.
constexpr std::int64_t kFictitiousLeapDay = 60;
// Serial 0, the day before 1900-01-01.
constexpr std::chrono::sys_days kDayZero{std::chrono::year{1899} / std::chrono::December / 31};

struct CalendarDay {
  int year;
  int month;
  int day;
};

// The calendar day of a whole serial from 1 on.
CalendarDay DayOfSerial(std::int64_t serial) {
  if (serial == kFictitiousLeapDay) return {1900, 2, 29};
  const std::int64_t calendarDay = serial < kFictitiousLeapDay ? serial : serial - 1;
  const std::chrono::year_month_day date{kDayZero + std::chrono::days{calendarDay}};
  return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day()))};
}

// The whole serial of a calendar day, or nullopt when there is no such day.
std::optional<std::int64_t> SerialOfDay(const CalendarDay& day) {
  if (day.year == 1900 && day.month == 2 && day.day == 29) return kFictitiousLeapDay;
  const std::chrono::year_month_day date{std::chrono::year{day.year},
                                         std::chrono::month{static_cast<unsigned>(day.month)},
                                         std::chrono::day{static_cast<unsigned>(day.day)}};
  if (!date.ok()) return std::nullopt;
  const std::int64_t calendarDay = (std::chrono::sys_days{date} - kDayZero).count();
  return calendarDay < kFictitiousLeapDay ? calendarDay : calendarDay + 1;
}

// Reads exactly `width` decimal digits at text[i] into value.
bool Digits(std::string_view text, std::size_t& i, std::size_t width, int& value) {
  if (i + width > text.size()) return false;
  const std::optional<long long> number = DecimalNumber(text.substr(i, width), 99999);
  if (!number) return false;
  value = static_cast<int>(*number);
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
      while (i < text.size() && IsAsciiDigit(text[i])) {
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

bool ShowsAsDate(double serial) {
  const double seconds = std::round(serial * kSecondsPerDay);
  return seconds >= 0 && seconds < static_cast<double>((kLastDateSerial + 1) * kSecondsPerDay);
}

std::string DateSerialText(double serial) {
  if (!ShowsAsDate(serial)) return GeneralNumber(serial, kDoubleDigits);
  const auto total = static_cast<std::int64_t>(std::round(serial * kSecondsPerDay));
  const std::int64_t day = total / kSecondsPerDay;
  const std::int64_t secondOfDay = total % kSecondsPerDay;

  std::string text;
  if (day >= 1) {
    const CalendarDay date = DayOfSerial(day);
    text =
        ZeroPadded(date.year, 4) + "/" + ZeroPadded(date.month, 2) + "/" + ZeroPadded(date.day, 2);
  }
  if (day < 1 || secondOfDay != 0) {
    if (!text.empty()) text += ' ';
    text += std::to_string(secondOfDay / 3600) + ":" + ZeroPadded(secondOfDay / 60 % 60, 2) + ":" +
            ZeroPadded(secondOfDay % 60, 2);
  }
  return text;
}

std::optional<double> IsoDateSerial(std::string_view text) {
  std::size_t i = 0;
  double fraction = 0;
  if (text.size() > 2 && text[2] == ':') {
    if (!TimeOfDay(text, i, fraction) || !TimeZone(text, i)) return std::nullopt;
    return fraction;
  }
  CalendarDay date{};
  if (!Digits(text, i, 4, date.year) || i >= text.size() || text[i++] != '-' ||
      !Digits(text, i, 2, date.month) || i >= text.size() || text[i++] != '-' ||
      !Digits(text, i, 2, date.day)) {
    return std::nullopt;
  }
  const std::optional<std::int64_t> serial = SerialOfDay(date);
  if (!serial) return std::nullopt;
  if (i < text.size() && (text[i] == 'T' || text[i] == 't' || text[i] == ' ')) {
    ++i;
    if (!TimeOfDay(text, i, fraction)) return std::nullopt;
  }
  if (!TimeZone(text, i)) return std::nullopt;
  if (date.year < 1900) return -1;
  return static_cast<double>(*serial) + fraction;
}

}  // namespace hakohige
