#pragma once

// The engine's cell reader: the cells of one worksheet, read from its part as a stream.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "workbook/cell_value.h"
#include "workbook/xlsx/rich_text.h"
#include "workbook/xlsx/sheet_scanner.h"
#include "workbook/xlsx/workbook_package.h"
#include "workbook/xlsx/xml_reader.h"

namespace hakohige::xlsx {

// The cells of one worksheet, read from its part as a stream: a request parses the rows up
// to the one asked for and stops there, and the cells of the rows read are kept, so that
// reading down one column and then the next parses the part once. Rows must come in order,
// as every spreadsheet program writes them. What is kept is bounded: past the bound, rows
// before the one being read are dropped, and a later request for one of them reads the part
// again from the start. Before the first cell is given, the rows below those read ahead are
// inflated to the end of the part without being parsed, so that its checksum and size have
// been checked before anything of it is used: a changed byte of a stored part reads as
// another number, and only the checksum at its end tells.
class SheetReader : private XmlHandler {
 public:
  // scan: read the part with the fast scanner while it keeps to the plain form (always, but
  // in tests that compare the two ways of reading).
  SheetReader(std::shared_ptr<WorkbookPackage> package, std::string storedName, bool scan = true);

  // Throws XlsxFault when the part is damaged up to that row.
  CellValue Cell(int row, int column);

 private:
  struct Kept {
    CellValue value;        // for a number, its text as written until it is asked for
    int sharedString = -1;  // the entry, for a shared-string cell
    int style = -1;         // the style, for a number that may show a date or an amount
    bool number = false;
    bool beyondCell = false;  // a text longer than a cell can hold, kept as no value
  };

  void Restart(int firstKeptRow);
  // Reads on towards targetRow_; true when the part has no further rows.
  bool ReadOn();
  // Reads the rows up to row, unless they have been read.
  void ReadTo(int row);
  // Reads ahead of row, then inflates the rest of the part, checking it.
  void CheckToTheEnd(int row);
  // Reads the rows below row that the next reads will likely want, as far as the kept cells
  // have room, so that their shared strings are known before the strings are read.
  void ReadAhead(int row);
  // The text of a shared-string cell.
  CellValue SharedText(int index, int row, int column);
  void StartElement(const XmlName& name, const XmlAttributes& attributes) override;
  void EndElement(const XmlName& name) override;
  void Characters(std::string_view text) override;
  void StartRow(const XmlAttributes& attributes);
  void StartCell(const XmlAttributes& attributes);
  void FinishCell();
  void Keep(Kept kept);
  void PutKeptInOrder();

  std::shared_ptr<WorkbookPackage> package_;
  std::string part_;
  std::unique_ptr<EntryReader> entry_;
  bool scan_;
  bool checked_ = false;  // the part has been read to its end once
  bool drained_ = false;  // the current reading was inflated to the end of the part
  std::unique_ptr<SheetScanner> scanner_;  // while scan_, else the parser:
  std::unique_ptr<XmlReader> reader_;

  // The kept cells, appended as they come, with no allocation of their own; in order by
  // (row, column) whenever keptInOrder_, as they are in what spreadsheet programs write.
  std::vector<std::pair<std::pair<int, int>, Kept>> kept_;
  bool keptInOrder_ = true;
  std::size_t keptBytes_ = 0;
  int firstKeptRow_ = 1;
  int rowsComplete_ = 0;  // every row up to this one has been read
  bool ended_ = false;
  int targetRow_ = 0;

  // Where the parse stands.
  int depth_ = 0;
  bool inSheetData_ = false;
  int lastRow_ = 0;
  int row_ = 0;
  bool rowNumberImplicit_ = false;
  int lastColumn_ = 0;
  bool inCell_ = false;
  int column_ = 0;
  std::string type_;
  int style_ = 0;
  bool inValue_ = false;
  bool hasValue_ = false;
  bool hasFormula_ = false;
  bool valueBeyondCell_ = false;
  std::string value_;
  bool inInline_ = false;
  bool hasInline_ = false;
  RichTextCollector inline_;
};

}  // namespace hakohige::xlsx
