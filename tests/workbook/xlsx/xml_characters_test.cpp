// The check of a part's characters: blocks of bytes checked together give the answer that
// bytes checked one at a time give, wherever in a block a character falls and however the
// part comes in pieces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "workbook/xlsx/xml_characters.h"

namespace hakohige {
namespace {

bool CheckedWhole(const std::string& bytes) {
  xlsx::XmlCharacterCheck check;
  return check.Check(bytes) && check.AtCharacterEnd();
}

bool CheckedInPieces(const std::string& bytes, std::size_t piece) {
  xlsx::XmlCharacterCheck check;
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    if (!check.Check(std::string_view(bytes).substr(at, piece))) return false;
  }
  return check.AtCharacterEnd();
}

TEST(XmlCharacters, BlocksAndBytesAgreeWhereverACharacterFalls) {
  struct Row {
    const char* name;
    std::string bytes;
    bool allowed;
  };
  const std::vector<Row> rows = {
      {"ASCII", "a", true},
      {"tab, line feed and carriage return", "\t\n\r", true},
      {"two bytes", "\xC3\xA9", true},
      {"three bytes", "\xE8\xA8\x98", true},
      {"the first after the surrogates", "\xEE\x80\x80", true},
      {"U+FFFD", "\xEF\xBF\xBD", true},
      {"a full-width letter", "\xEF\xBC\xA1", true},
      {"four bytes", "\xF0\x9F\x98\x80", true},
      {"U+10FFFF", "\xF4\x8F\xBF\xBF", true},
      {"a control character", "\x01", false},
      {"NUL", std::string(1, '\0'), false},
      {"a stray continuation byte", "\x80", false},
      {"a lead byte before a lead byte", "\xE3\xC3\xBB", false},
      {"a lead byte before ASCII",
       "\xE3\x83"
       "a",
       false},
      {"a lead byte at the end", "\xE3", false},
      {"an overlong form of two bytes", "\xC1\xBF", false},
      {"an overlong form of three bytes", "\xE0\x9F\xBF", false},
      {"a surrogate", "\xED\xA0\x80", false},
      {"U+FFFE", "\xEF\xBF\xBE", false},
      {"U+FFFF", "\xEF\xBF\xBF", false},
      {"an overlong form of four bytes", "\xF0\x8F\xBF\xBF", false},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
      {"a lead byte of no character", "\xF8\x88\x80\x80\x80", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Before and after it, ASCII or Japanese text, so that it falls at every place of a
    // block and its neighbours ask for continuation bytes or not.
    for (const std::string& around : {std::string("a"), std::string("\xE8\xA8\x98")}) {
      for (int before = 0; before < 70; ++before) {
        std::string bytes;
        for (int i = 0; i < before; ++i) bytes += around;
        bytes += row.bytes;
        for (int i = 0; i < 40; ++i) bytes += around;
        SCOPED_TRACE(std::to_string(before) + " times " + around + " before");
        EXPECT_EQ(CheckedWhole(bytes), row.allowed);
        EXPECT_EQ(CheckedInPieces(bytes, 1), row.allowed);
        EXPECT_EQ(CheckedInPieces(bytes, 37), row.allowed);
      }
    }
  }
}

}  // namespace
}  // namespace hakohige
