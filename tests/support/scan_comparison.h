#pragma once

// Compares the fast worksheet scanner with the XML parser on one part: where the scanner
// reads a part to its end, the parser must accept it and give the same events; where it
// leaves a part to the parser, the events it gave until then must be the parser's first
// ones (their text aside). Header-only, for the tests and the fuzz targets alike.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "workbook/xlsx/sheet_scanner.h"
#include "workbook/xlsx/xlsx_fault.h"
#include "workbook/xlsx/xml_reader.h"

namespace hakohige::testing {

// The events of a reading as one text: "<{uri}name a="v">", "</{uri}name>" and the text,
// with '<' and '\' in text escaped, so that texts given in pieces read as one. When
// suspendEach is set it asks the scanner to stop after every event, to be run again.
class EventLog : public xlsx::XmlHandler {
 public:
  void StartElement(const xlsx::XmlName& name, const xlsx::XmlAttributes& attributes) override {
    log += "<{" + std::string(name.uri) + "}" + std::string(name.local);
    attributes.ForEachPlain([&](std::string_view attribute, std::string_view value) {
      log += " " + std::string(attribute) + "=\"" + std::string(value) + "\"";
    });
    log += ">";
    markupEnd = log.size();
    Stopped();
  }
  void EndElement(const xlsx::XmlName& name) override {
    log += "</{" + std::string(name.uri) + "}" + std::string(name.local) + ">";
    markupEnd = log.size();
    Stopped();
  }
  void Characters(std::string_view text) override {
    for (const char c : text) {
      if (c == '<' || c == '\\') log += '\\';
      log += c;
    }
    Stopped();
  }

  std::string log;
  std::size_t markupEnd = 0;  // where the last element event ends in log
  bool suspendEach = false;

 private:
  void Stopped() {
    if (suspendEach) reader().Suspend();
  }
};

struct ScanComparison {
  xlsx::SheetScanner::Progress scanned;
  bool parsed;  // the parser accepted the part
  std::string scannerEvents;
  std::size_t scannerMarkupEnd;
  std::string parserEvents;
  // Empty when the two agree, else what went wrong.
  std::string Disagreement() const {
    if (scanned == xlsx::SheetScanner::Progress::Finished) {
      if (!parsed) return "the scanner read a part that the parser refuses";
      if (scannerEvents != parserEvents) return "the scanner and the parser give other events";
    } else if (parserEvents.compare(0, scannerMarkupEnd, scannerEvents, 0, scannerMarkupEnd) != 0) {
      // Text is compared only up to the last element: the scanner gives text as it reads it,
      // the parser may hold back the text before a fault.
      return "the scanner gave events before leaving the part to the parser that the parser "
             "does not give";
    }
    return "";
  }
};

// Reads part with both. The scanner is given at most readSize bytes at a time, and when
// suspendEach is set it is stopped after every event and run again.
inline ScanComparison CompareScanner(std::string_view part, std::size_t readSize,
                                     bool suspendEach = false) {
  ScanComparison result{};
  EventLog scannerLog;
  std::size_t at = 0;
  xlsx::SheetScanner scanner(
      [&](char* buffer, std::size_t capacity) {
        const std::size_t n = std::min({capacity, readSize, part.size() - at});
        std::copy_n(part.data() + at, n, buffer);
        at += n;
        return n;
      },
      scannerLog);
  scannerLog.suspendEach = suspendEach;
  do {
    result.scanned = scanner.Run();
  } while (result.scanned == xlsx::SheetScanner::Progress::Suspended);
  result.scannerEvents = scannerLog.log;
  result.scannerMarkupEnd = scannerLog.markupEnd;

  EventLog parserLog;
  xlsx::XmlReader parser(parserLog);
  try {
    parser.ParseDocument(part, "sheet");
    result.parsed = true;
  } catch (const xlsx::XlsxFault&) {
    result.parsed = false;
  }
  result.parserEvents = parserLog.log;
  return result;
}

}  // namespace hakohige::testing
