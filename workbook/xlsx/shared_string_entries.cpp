#include "workbook/xlsx/shared_string_entries.h"

namespace hakohige::xlsx {

bool ParsedEntries::Advance(bool keep, std::optional<std::string>& text) {
  entries_.keep = keep;
  const int before = entries_.entries;
  while (entries_.entries == before) {
    if (parser_.Run(*entry_) == XmlReader::Progress::Finished && entries_.entries == before) {
      return false;
    }
  }
  if (keep) text = std::move(entries_.text);
  ++next_;
  return true;
}

// The parser reads such a part throughout, its last entries too: the part is held to the
// small-part limit, and the parser is what checks that a part in another encoding is
// whole.
void ParsedEntries::ReadToEnd() {
  entries_.keep = false;
  while (parser_.Run(*entry_) != XmlReader::Progress::Finished) {
  }
  EntryReading::ReadToEnd();
}

}  // namespace hakohige::xlsx
