#include "workbook/xlsx/sheet_reader.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "workbook/cell_name.h"
#include "workbook/date_serial.h"
#include "workbook/xlsx/limits.h"
#include "workbook/xlsx/package_parts.h"
#include "workbook/xlsx/value_forms.h"
#include "workbook/xlsx/xlsx_fault.h"

namespace hakohige::xlsx {

namespace {

// The rows read ahead of the one asked for, before a shared string is read: all the rows of
// a sheet of this tool and more, so that one reading of the shared strings finds every entry
// that its cells refer to. Further down the rows read ahead double, so that a sheet read to
// its end reads the shared strings again only a few times.
constexpr int kRowsReadAhead = 64;

// A whole number as SpreadsheetML writes one, up to limit; -1 for anything else.
int ParseCount(std::string_view text, int limit) {
  return static_cast<int>(ParseXmlWholeNumber(text, limit).value_or(-1));
}

// What a kept cell costs: its place among the kept and the text it holds.
std::size_t KeptBytes(const CellValue& value) {
  const bool hasText =
      value.kind() == CellValue::Kind::Text || value.kind() == CellValue::Kind::Error;
  return 96 + (hasText ? value.text().size() : 0);
}

// The first kept cell at or after position.
template <typename Cells>
auto FirstAtOrAfter(Cells& cells, std::pair<int, int> position) {
  return std::lower_bound(cells.begin(), cells.end(), position,
                          [](const auto& cell, std::pair<int, int> p) { return cell.first < p; });
}

}  // namespace

SheetReader::SheetReader(std::shared_ptr<WorkbookPackage> package, std::string storedName,
                         bool scan)
    : package_(std::move(package)), part_(std::move(storedName)), scan_(scan) {
  Restart(1);
}

void SheetReader::Restart(int firstKeptRow) {
  scanner_.reset();
  reader_.reset();
  entry_ = OpenListed(package_->zip(), part_);
  entry_->LimitReading(kSheetReadingBudget);
  drained_ = false;
  if (scan_) {
    scanner_ = std::make_unique<SheetScanner>(
        [entry = entry_.get()](char* buffer, std::size_t capacity) {
          return entry->Read(buffer, capacity);
        },
        static_cast<XmlHandler&>(*this), &entry_->work());
  } else {
    reader_ =
        std::make_unique<XmlReader>(static_cast<XmlHandler&>(*this), XmlReader::Markup::Compatible);
  }
  kept_.clear();
  keptInOrder_ = true;
  keptBytes_ = 0;
  firstKeptRow_ = firstKeptRow;
  rowsComplete_ = 0;
  ended_ = false;
  depth_ = 0;
  inSheetData_ = false;
  lastRow_ = row_ = 0;
  inCell_ = inValue_ = inInline_ = false;
  inline_.Clear();
}

CellValue SheetReader::Cell(int row, int column) {
  if (row < 1 || row > kLastRow || column < 1 || column > kLastColumn) return CellValue();
  if (row < firstKeptRow_) Restart(row);
  ReadTo(row);
  if (!checked_) CheckToTheEnd(row);
  PutKeptInOrder();
  const auto found = FirstAtOrAfter(kept_, {row, column});
  if (found == kept_.end() || found->first != std::pair(row, column)) return CellValue();
  const Kept& kept = found->second;
  if (kept.beyondCell) TextBeyondCell(part_ + ": a text", CellName(row, column));
  if (kept.sharedString >= 0) return SharedText(kept.sharedString, row, column);
  if (!kept.number) return kept.value;
  // Converted only now: most of a wide sheet's numbers are never asked for.
  const std::optional<double> number = ParseXmlNumber(kept.value.text());
  if (!number) {
    Damaged(part_ + ": a number in row " + std::to_string(row) + ": " + kept.value.text());
  }
  const NumberShown shown = package_->numberStyles().Shows(kept.style);
  const double serial = *number + (package_->layout().date1904 ? kDate1904Shift : 0);
  // A number that no date can show, in the workbook's date system or beyond 9999-12-31,
  // is the number it is; so is one beyond what the currency type holds.
  if (shown == NumberShown::Date && ShowsAsDate(*number) && ShowsAsDate(serial)) {
    return CellValue::Date(serial);
  }
  if (shown == NumberShown::Currency) {
    if (std::optional<CellValue> amount = CellValue::CurrencyNear(*number)) return *amount;
  }
  return CellValue::Number(*number);
}

void SheetReader::CheckToTheEnd(int row) {
  ReadAhead(row);
  entry_->ReadToEnd();
  checked_ = true;
  drained_ = !ended_;
}

void SheetReader::ReadTo(int row) {
  while (!ended_ && rowsComplete_ < row) {
    // The rows below those read before the check were inflated and not parsed.
    if (drained_) Restart(firstKeptRow_);
    targetRow_ = row;
    if (ReadOn()) {
      ended_ = true;
      rowsComplete_ = INT_MAX;
    }
  }
}

void SheetReader::ReadAhead(int row) {
  const int until = row + std::max(row, kRowsReadAhead);
  try {
    // A row at a time, so that the rows asked for stay kept.
    while (!ended_ && rowsComplete_ < until && kept_.size() < kKeptCellLimit / 2 &&
           keptBytes_ < kKeptByteLimit / 2) {
      ReadTo(rowsComplete_ + 1);
    }
  } catch (const XlsxFault&) {
    // Damage in a row that nobody has asked for yet fails only the reads of that row and
    // those below it: reading on meets it again.
  }
}

CellValue SheetReader::SharedText(int index, int row, int column) {
  SharedStrings& strings = package_->sharedStrings();
  if (!strings.Known(index)) ReadAhead(row);
  const std::optional<std::string>& text = strings.Text(index);
  if (!text)
    TextBeyondCell(part_ + ": shared string " + std::to_string(index), CellName(row, column));
  return CellValue::Text(*text);
}

bool SheetReader::ReadOn() {
  if (!scanner_) return reader_->Run(*entry_) == XmlReader::Progress::Finished;
  switch (scanner_->Run()) {
    case SheetScanner::Progress::Suspended:
      return false;
    case SheetScanner::Progress::Finished:
      return true;
    case SheetScanner::Progress::Unsupported:
      break;
  }
  // The part leaves the plain form: it is read with the parser from the start, which gives
  // the same cells and answers any fault as it always does.
  scan_ = false;
  Restart(firstKeptRow_);
  return false;
}

void SheetReader::StartElement(const XmlName& name, const XmlAttributes& attributes) {
  ++depth_;
  // A value or a text is characters only; markup inside one would join the characters on
  // either side of it into another value ("1<x/>50" into 150).
  if (inValue_ || inline_.InText()) {
    Damaged(part_ + ": an element inside a value in row " + std::to_string(row_));
  }
  if (inInline_) {
    inline_.Start(IsSpreadsheetNamespace(name.uri), name.local);
    return;
  }
  if (!IsSpreadsheetNamespace(name.uri)) return;
  if (depth_ == 1) {
    if (name.local != "worksheet") Damaged(part_ + ": not a worksheet");
  } else if (depth_ == 2) {
    inSheetData_ = name.local == "sheetData";
  } else if (!inSheetData_) {
    return;
  } else if (depth_ == 3) {
    if (name.local == "row") StartRow(attributes);
  } else if (depth_ == 4) {
    if (name.local == "c" && row_ > 0) StartCell(attributes);
  } else if (inCell_ && depth_ == 5) {
    // A cell holds one value: a second one is damage, not more of the first.
    if (name.local == "v") {
      if (hasValue_) Damaged(part_ + ": two values in a cell of row " + std::to_string(row_));
      inValue_ = hasValue_ = true;
    } else if (name.local == "f") {
      hasFormula_ = true;
    } else if (name.local == "is") {
      if (hasInline_) Damaged(part_ + ": two texts in a cell of row " + std::to_string(row_));
      inInline_ = hasInline_ = true;
    }
  }
}

void SheetReader::EndElement(const XmlName& name) {
  const int depth = depth_--;
  if (inInline_ && depth > 5) {
    inline_.End();
    return;
  }
  if (!IsSpreadsheetNamespace(name.uri) || !inSheetData_) return;
  if (depth == 2) {
    // Nothing after the cells matters to a reader of cells.
    ended_ = true;
    reader().Finish();
  } else if (depth == 3 && name.local == "row" && row_ > 0) {
    rowsComplete_ = row_;
    lastRow_ = row_;
    row_ = 0;
    if (rowsComplete_ >= targetRow_) reader().Suspend();
  } else if (depth == 4 && inCell_) {
    FinishCell();
  } else if (depth == 5 && inCell_) {
    inValue_ = false;
    inInline_ = false;
  }
}

void SheetReader::Characters(std::string_view text) {
  if (inValue_) {
    RichTextCollector::Append(value_, text, valueBeyondCell_);
  } else if (inInline_) {
    inline_.Characters(text);
  }
}

void SheetReader::StartRow(const XmlAttributes& attributes) {
  const auto r = attributes.Plain("r");
  if (r) {
    row_ = ParseCount(*r, kLastRow);
    if (row_ < 1) Damaged(part_ + ": row number " + std::string(*r));
    if (row_ <= lastRow_) Damaged(part_ + ": rows out of order at " + std::string(*r));
  } else {
    row_ = lastRow_ + 1;
    if (row_ > kLastRow) Damaged(part_ + ": too many rows");
  }
  rowNumberImplicit_ = !r;
  lastColumn_ = 0;
}

void SheetReader::StartCell(const XmlAttributes& attributes) {
  const auto r = attributes.Plain("r");
  if (r) {
    int row = 0;
    if (!ParseCellName(*r, row, column_)) Damaged(part_ + ": cell reference " + std::string(*r));
    if (row != row_) {
      // A row written without its number takes it from its first cell.
      if (!rowNumberImplicit_ || lastColumn_ != 0 || row <= lastRow_) {
        Damaged(part_ + ": cell " + std::string(*r) + " outside its row");
      }
      row_ = row;
    }
  } else {
    column_ = lastColumn_ + 1;
    if (column_ > kLastColumn) Damaged(part_ + ": too many cells in a row");
  }
  rowNumberImplicit_ = false;
  lastColumn_ = column_;
  const auto type = attributes.Plain("t");
  type_ = type ? std::string(*type) : std::string();
  const auto style = attributes.Plain("s");
  // s="" and the like read as the default style, as the spreadsheet reads them.
  style_ = style ? std::max(ParseCount(*style, INT_MAX), 0) : 0;
  inCell_ = true;
  hasValue_ = hasInline_ = hasFormula_ = valueBeyondCell_ = false;
  value_.clear();
  inline_.Clear();
}

void SheetReader::FinishCell() {
  inCell_ = inValue_ = inInline_ = false;
  if (row_ < firstKeptRow_) return;
  const std::string_view value = TrimXmlBlanks(value_);
  const auto fault = [&](const char* what) {
    Damaged(part_ + ": " + what + " in row " + std::to_string(row_) + ": " + value_.substr(0, 40));
  };
  // A text longer than a cell can hold fails the read of its cell only.
  const auto keepText = [&](std::optional<std::string> text) {
    if (text && !BeyondCellText(*text)) {
      Keep({CellValue::Text(std::move(*text)), -1, -1});
    } else {
      Keep({CellValue(), -1, -1, false, true});
    }
  };
  if (valueBeyondCell_ && type_ != "str" && type_ != "inlineStr") fault("a value beyond a cell");
  // A cell without a value is empty, unless it holds a formula: some programs write formulas
  // without their results and leave the calculation to the spreadsheet that opens the file.
  // An empty text is a value, as the spreadsheet writes a formula giving the empty text.
  const bool textType = type_ == "str" || type_ == "inlineStr";
  const bool knownType = textType || type_.empty() || type_ == "n" || type_ == "s" ||
                         type_ == "b" || type_ == "e" || type_ == "d";
  if (!knownType) fault("a cell type");
  if (hasFormula_ && !hasInline_ && (textType ? !hasValue_ : !hasValue_ || value.empty())) {
    Keep({CellValue::FormulaWithoutValue(), -1, -1});
    return;
  }
  if (type_.empty() || type_ == "n") {
    if (!hasValue_ || value.empty()) return;
    Keep({CellValue::Text(std::string(value)), -1, style_, true});
  } else if (type_ == "s") {
    if (!hasValue_ || value.empty()) return;
    const int index = ParseCount(value, INT_MAX);
    if (index < 0) fault("a shared-string index");
    package_->sharedStrings().Refer(index);
    Keep({CellValue(), index, -1});
  } else if (type_ == "str") {
    keepText(valueBeyondCell_ ? std::nullopt : std::optional(DecodeEscapes(value_)));
  } else if (type_ == "inlineStr") {
    keepText(hasInline_         ? inline_.Take()
             : valueBeyondCell_ ? std::nullopt
                                : std::optional(DecodeEscapes(value_)));
  } else if (type_ == "b") {
    if (!hasValue_ || value.empty()) return;
    const std::optional<bool> truth = ParseXmlBoolean(value);
    if (!truth) fault("a truth value");
    Keep({CellValue::Boolean(*truth), -1, -1});
  } else if (type_ == "e") {
    if (!hasValue_ || value.empty()) return;
    Keep({CellValue::Error(std::string(value)), -1, -1});
  } else {  // a date or time in ISO 8601's form
    if (!hasValue_ || value.empty()) return;
    const std::optional<double> serial = IsoDateSerial(value);
    if (!serial) fault("a date");
    // The spreadsheet keeps dates before 1900 as the text they were typed as.
    Keep({*serial < 0 ? CellValue::Text(std::string(value)) : CellValue::Date(*serial), -1, -1});
  }
}

void SheetReader::Keep(Kept kept) {
  const std::size_t bytes = KeptBytes(kept.value);
  if (kept_.size() >= kKeptCellLimit || keptBytes_ + bytes > kKeptByteLimit) {
    PutKeptInOrder();
    // The rows before this one go; the one being read must stay whole.
    kept_.erase(kept_.begin(), FirstAtOrAfter(kept_, {row_, 0}));
    firstKeptRow_ = row_;
    keptBytes_ = 0;
    for (const auto& [position, cell] : kept_) keptBytes_ += KeptBytes(cell.value);
    if (kept_.size() >= kKeptCellLimit || keptBytes_ + bytes > kKeptByteLimit) {
      Fail(WorkbookErrorKind::TooLarge, part_ + ": row " + std::to_string(row_));
    }
  }
  keptBytes_ += bytes;
  const std::pair position(row_, column_);
  if (!kept_.empty() && !(kept_.back().first < position)) keptInOrder_ = false;
  kept_.emplace_back(position, std::move(kept));
}

void SheetReader::PutKeptInOrder() {
  if (keptInOrder_) return;
  // Sorted once for all the cells written out of order (sorting at each would take time
  // growing with the square of a row); of a cell written twice, the last one holds.
  std::stable_sort(kept_.begin(), kept_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  auto out = kept_.begin();
  for (auto cell = kept_.begin(); cell != kept_.end(); ++cell) {
    const auto next = cell + 1;
    if (next != kept_.end() && next->first == cell->first) continue;
    if (out != cell) *out = std::move(*cell);
    ++out;
  }
  kept_.erase(out, kept_.end());
  keptInOrder_ = true;
}

}  // namespace hakohige::xlsx
