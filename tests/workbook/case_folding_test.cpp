#include "workbook/case_folding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hakohige {
namespace {

struct NamePair {
  const char* a;
  const char* b;
  bool same;
};

TEST(SheetNameKey, NamesAreOneNameWithoutRegardToCaseInEveryCasedScript) {
  const std::vector<NamePair> pairs = {
      // One name.
      {"Data", "DATA", true},
      {"データＢ", "データｂ", true},  // full-width Latin letters have case
      {"Été", "ÉTÉ", true},
      {"Ā", "ā", true},
      {"Дата", "дата", true},
      {"Δ", "δ", true},
      {"σ", "ς", true},
      {"Σ", "ς", true},
      {"Ⅰ組", "ⅰ組", true},
      {"Ꭰ", "ꭰ", true},  // Cherokee, whose small letters fold to the capitals
      {"Ǆ", "ǆ", true},
      {"\xE2\x84\xAA", "k", true},  // the Kelvin sign
      {"𐐀", "𐐨", true},             // Deseret, beyond the first plane
      {"サンプル", "サンプル", true},
      // Different names.
      {"データ１", "データ1", false},  // full-width and half-width digits
      {"データB", "データＢ", false},
      {"ア", "ｱ", false},         // full-width and half-width katakana
      {"あ", "ア", false},        // hiragana and katakana
      {"é", "e\xCC\x81", false},  // composed and decomposed
      {"ß", "ss", false},         // a full folding only
      {"İ", "i", false},          // a Turkic folding only
      {"Data", "Data ", false},
      {"①", "1", false},
  };
  for (const NamePair& pair : pairs) {
    SCOPED_TRACE(std::string(pair.a) + " / " + pair.b);
    EXPECT_EQ(SheetNameKey(pair.a) == SheetNameKey(pair.b), pair.same);
  }
}

TEST(FoldCase, BytesThatAreNoUtf8StayAsTheyAre) {
  EXPECT_EQ(FoldCase(std::string("A\xFF"
                                 "B\xC3",
                                 4)),
            std::string("a\xFF"
                        "b\xC3",
                        4));
  EXPECT_EQ(FoldCase(""), "");
}

}  // namespace
}  // namespace hakohige
