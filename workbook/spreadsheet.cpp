#include "workbook/spreadsheet.h"

#include "workbook/utf8.h"

namespace hakohige {

namespace {

// The characters of a text, one code point each; a broken sequence gives its bytes.
std::u32string CodePoints(std::string_view text) {
  std::u32string points;
  while (!text.empty()) {
    const Utf8Character character = DecodeUtf8(text);
    points += character.code;
    text.remove_prefix(character.length);
  }
  return points;
}

// Where an existing sheet's name differs from the name looked for only in full-width and
// half-width forms, the sentence saying which characters are half-width or full-width.
std::string WidthDifference(const std::string& sheetName, const std::string& existing) {
  const std::u32string wanted = CodePoints(sheetName);
  const std::u32string found = CodePoints(existing);
  if (wanted.size() != found.size() || wanted == found) return "";
  std::string halfWidth, fullWidth;
  for (size_t i = 0; i < wanted.size(); ++i) {
    if (HalfWidthForm(wanted[i]) != HalfWidthForm(found[i])) return "";
    if (wanted[i] == found[i]) continue;
    std::string character;
    AppendUtf8(character, found[i]);
    (HalfWidthForm(found[i]) == found[i] ? halfWidth : fullWidth) += "「" + character + "」";
  }
  std::string sentence = "このブックのシート「" + existing + "」は、";
  if (!halfWidth.empty()) sentence += halfWidth + "が半角";
  if (!halfWidth.empty() && !fullWidth.empty()) sentence += "、";
  if (!fullWidth.empty()) sentence += fullWidth + "が全角";
  return sentence + "の文字です。シートの名前を「" + sheetName + "」にしてください。";
}

}  // namespace

WorkbookError SheetMissingError(const std::string& fileName, const std::string& sheetName,
                                const std::vector<std::string>& worksheetNames) {
  std::string message = "「" + fileName + "」にシート「" + sheetName + "」がありません。";
  if (worksheetNames.empty()) {
    message += "このブックにはワークシートがありません。";
  } else {
    message += "このブックにあるシートは";
    for (const std::string& name : worksheetNames) message += "「" + name + "」";
    message += "です。";
    for (const std::string& name : worksheetNames) {
      const std::string difference = WidthDifference(sheetName, name);
      if (!difference.empty()) {
        return WorkbookError(WorkbookErrorKind::SheetMissing, message + difference);
      }
    }
  }
  return WorkbookError(WorkbookErrorKind::SheetMissing,
                       message + "シートの名前を確かめてください。");
}

}  // namespace hakohige
