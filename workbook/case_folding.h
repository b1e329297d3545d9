#pragma once

// Unicode's simple case folding, by which the spreadsheet tells sheet names apart without
// regard to case in every script that has case (Д and д, Δ and δ, σ and ς, Ⅰ and ⅰ, Ā
// and ā), while full-width and half-width forms, kana, and composed and decomposed forms
// stay different characters. The table comes from Unicode's CaseFolding.txt
// (tools/case_folding_table.cmake).

#include <string>
#include <string_view>

namespace hakohige {

// The simple case folding of one character: itself when it has none.
char32_t FoldCase(char32_t c);

// A UTF-8 text with each character folded; bytes that are no UTF-8 stay as they are.
std::string FoldCase(std::string_view text);

// The form in which two sheet names are one name exactly when they are equal.
inline std::string SheetNameKey(std::string_view name) { return FoldCase(name); }

}  // namespace hakohige
