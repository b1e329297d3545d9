#include "workbook/xlsx/shared_strings.h"

#include <algorithm>

#include "workbook/xlsx/limits.h"
#include "workbook/xlsx/shared_string_entries.h"
#include "workbook/xlsx/shared_strings_scanner.h"
#include "workbook/xlsx/xlsx_fault.h"

namespace hakohige::xlsx {

SharedStrings::SharedStrings(const ZipPackage& package, std::optional<std::string> storedName)
    : package_(package), storedName_(std::move(storedName)) {}

SharedStrings::~SharedStrings() = default;

void SharedStrings::OpenReading() {
  if (reading_) readBefore_ += reading_->inflated();
  reading_.reset();
  if (!parsedOnly_) reading_ = ScanEntries(package_, *storedName_);
  if (!reading_) {
    // Once the part is known to leave the scanner's shape, it is the parser's for good.
    parsedOnly_ = true;
    reading_ = std::make_unique<ParsedEntries>(package_, *storedName_);
  }
  // Cells that want entries behind the reading again and again, each time after it has
  // passed them, would have the part read as often; a few times its size is more than any
  // workbook of this tool needs.
  const std::uint64_t budget = kReadingsOfThePart * reading_->declaredSize() + kSmallPartLimit;
  if (readBefore_ >= budget) Fail(WorkbookErrorKind::TooLarge, *storedName_ + ": read too often");
  reading_->LimitReading(budget - readBefore_);
}

void SharedStrings::Refer(int index) {
  if (!parsed_.count(index)) referred_.insert(index);
}

const std::optional<std::string>& SharedStrings::Text(int index) {
  if (const auto found = parsed_.find(index); found != parsed_.end()) return found->second;
  if (index < 0 || !storedName_) Damaged("no shared string " + std::to_string(index));
  if (!reading_ || reading_->next() > index || reading_->drained()) OpenReading();
  // The first reading goes on to the last entry referred to so far, then inflates the rest of
  // the part, so that its checksum and size have been checked before any entry is used.
  const bool toTheEnd = !checked_;
  const int last = toTheEnd && !referred_.empty() ? std::max(index, *referred_.rbegin()) : index;
  ReadAlong(index, last);
  if (reading_->leftToParser()) {
    // The part leaves the scanner's shape on the way: the parser reads it from the start.
    parsedOnly_ = true;
    OpenReading();
    ReadAlong(index, last);
  }
  if (toTheEnd) {
    reading_->ReadToEnd();
    checked_ = true;
  }
  const auto found = parsed_.find(index);
  if (found == parsed_.end()) Damaged(*storedName_ + ": no shared string " + std::to_string(index));
  return found->second;
}

void SharedStrings::ReadAlong(int index, int last) {
  std::optional<std::string> text;
  // The reading goes up in order, so the referred entries ahead of it come up in order too.
  auto nextReferred = referred_.lower_bound(reading_->next());
  while (reading_->next() <= last) {
    const int current = reading_->next();
    // The entries before the next one wanted are passed over together.
    int wanted = last;
    if (index >= current) wanted = std::min(wanted, index);
    if (nextReferred != referred_.end()) wanted = std::min(wanted, *nextReferred);
    if (wanted > current) {
      if (!reading_->Skip(wanted - current)) break;
      continue;
    }
    const bool referred = nextReferred != referred_.end() && *nextReferred == current;
    const bool keep = current == index || referred;
    if (!reading_->Advance(keep, text)) break;
    if (keep) {
      parsed_[current] = std::move(text);
      if (referred) nextReferred = referred_.erase(nextReferred);
    }
  }
}

}  // namespace hakohige::xlsx
