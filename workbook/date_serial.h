#pragma once

// The spreadsheet's 1900 date system, in which a date and a time of day are one serial
// number of days: 1 is 1900-01-01, the fraction is the time of day, and serial 60 is a
// 1900-02-29 that never was, which the spreadsheet counts as Lotus 1-2-3 did, so that from
// 1900-03-01 (serial 61) on the serials run one day ahead of the calendar. The cell value
// holds dates as such serials; this file turns them into text and ISO 8601 text into them.

#include <optional>
#include <string>
#include <string_view>

namespace hakohige {

// A workbook in the 1904 date system counts from 1904-01-01, which is serial 1462 of the
// 1900 system; its serials are shifted by this much to become serials of the 1900 system.
inline constexpr double kDate1904Shift = 1462;

// Whether the spreadsheet can show a serial as a date or a time: from 0:00:00 to the last
// second of 9999-12-31, rounded to the second. It shows any other number in a date format
// as a row of #, since no date can show it.
bool ShowsAsDate(double serial);

// The serial in the Japanese short form: a date "2024/01/15", a time "9:05:00", both
// "2024/01/15 9:05:00". The time of day is rounded to the nearest second first, so
// 23:59:59.6 becomes midnight of the next day. A serial below 1 is a time of day alone;
// serial 0 is midnight, "0:00:00". A serial that does not show as a date is written as the
// number it is, which keeps its leading number meaningful.
std::string DateSerialText(double serial);

// An ISO 8601 date, date and time, or time of day ("1990-01-01", "2009-06-15T10:30:00Z",
// "10:30:00.5") as a serial; a time zone suffix is ignored, as the spreadsheet ignores it.
// nullopt when the text is not of that form; a date before 1900-01-01 is not a serial
// either, and gives -1.
std::optional<double> IsoDateSerial(std::string_view text);

}  // namespace hakohige
