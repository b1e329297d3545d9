#include "workbook/spreadsheet.h"

namespace hakohige {

WorkbookError SheetMissingError(const std::string& fileName, const std::string& sheetName,
                                const std::vector<std::string>& worksheetNames) {
  std::string message = "「" + fileName + "」にシート「" + sheetName + "」がありません。";
  if (worksheetNames.empty()) {
    message += "このブックにはワークシートがありません。";
  } else {
    message += "このブックにあるシートは";
    for (const std::string& name : worksheetNames) message += "「" + name + "」";
    message += "です。";
  }
  return WorkbookError(WorkbookErrorKind::SheetMissing,
                       message + "シートの名前を確かめてください。");
}

}  // namespace hakohige
