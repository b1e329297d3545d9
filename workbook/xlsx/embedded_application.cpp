// The embedded .xlsx engine in the shape of the spreadsheet application: CreateApplication
// and the application, workbook and worksheet handles over the engine's layers.
#include "workbook/xlsx/embedded_application.h"

#include <map>
#include <memory>
#include <new>
#include <string>
#include <system_error>

#include "workbook/path_text.h"
#include "workbook/spreadsheet.h"
#include "workbook/xlsx/sheet_reader.h"
#include "workbook/xlsx/workbook_package.h"
#include "workbook/xlsx/xlsx_fault.h"

namespace hakohige {

namespace {

using xlsx::XlsxFault;

std::string SentenceFor(WorkbookErrorKind kind, const std::string& fileName) {
  const std::string file = "「" + fileName + "」";
  switch (kind) {
    case WorkbookErrorKind::WorkbookMissing:
      return file + "が見つかりませんでした。ファイルの場所と名前を確かめてください。";
    case WorkbookErrorKind::PasswordProtected:
      return file +
             "はパスワードで保護されているため開けませんでした。表計算ソフトでパスワードを"
             "解除して保存し直してください。";
    case WorkbookErrorKind::LegacyFormat:
      return file +
             "は古い形式（.xls）のブックのため開けませんでした。表計算ソフトで開き、.xlsx "
             "の形式で保存し直してください。";
    case WorkbookErrorKind::TooLarge:
      return file +
             "は大きすぎるため読み込めませんでした。使わないシートやデータを削除して保存し直して"
             "ください。";
    default:
      return file +
             "を開けませんでした。ファイルが壊れているか、.xlsx 形式のブックではありません。"
             "表計算ソフトで開いて保存し直してください。";
  }
}

WorkbookError ErrorFor(const XlsxFault& fault, const std::string& fileName,
                       const std::string& sheetName) {
  if (!fault.cell.empty()) {
    return WorkbookError(fault.kind, "「" + fileName + "」のシート「" + sheetName + "」のセル " +
                                         fault.cell +
                                         " の文字列は、セルに入る 32,767 文字を超えているため"
                                         "読み込めませんでした。文字列を短くして保存し直してくだ"
                                         "さい。");
  }
  return WorkbookError(fault.kind, SentenceFor(fault.kind, fileName));
}

// Runs one call of the engine, turning its faults into the error the user sees; sheetName
// is the worksheet read, for the faults of one of its cells.
template <typename Call>
auto AsWorkbookError(const std::string& fileName, const std::string& sheetName, Call&& call)
    -> decltype(call()) {
  try {
    return call();
  } catch (const XlsxFault& fault) {
    throw ErrorFor(fault, fileName, sheetName);
  } catch (const std::bad_alloc&) {
    throw ErrorFor(XlsxFault{WorkbookErrorKind::TooLarge, "out of memory"}, fileName, sheetName);
  }
}

// One open workbook: its package.
struct OpenWorkbook {
  std::shared_ptr<xlsx::WorkbookPackage> package;
};

// The open workbooks, by file name, shared by the application and the handles it gave out,
// so that any handle may outlive the others.
struct OpenWorkbooks {
  std::map<std::string, OpenWorkbook> byName;
};

class EmbeddedWorksheet : public Worksheet {
 public:
  EmbeddedWorksheet(std::shared_ptr<OpenWorkbooks> open, std::string fileName,
                    std::string sheetName, const OpenWorkbook& workbook, const std::string& part)
      : open_(std::move(open)),
        fileName_(std::move(fileName)),
        sheetName_(std::move(sheetName)),
        reader_(workbook.package, part) {}

  CellValue Cell(int row, int column) override {
    return AsWorkbookError(fileName_, sheetName_, [&] { return reader_.Cell(row, column); });
  }
  // The engine has no window to show a sheet in: the face's viewer shows the workbook.
  void Select() override {}

 private:
  std::shared_ptr<OpenWorkbooks> open_;
  std::string fileName_;
  std::string sheetName_;
  xlsx::SheetReader reader_;
};

class EmbeddedWorkbook : public Workbook {
 public:
  EmbeddedWorkbook(std::shared_ptr<OpenWorkbooks> open, std::string fileName, OpenWorkbook workbook)
      : open_(std::move(open)), fileName_(std::move(fileName)), workbook_(std::move(workbook)) {}

  std::unique_ptr<Worksheet> WorksheetByName(const std::string& name) override {
    for (const xlsx::SheetEntry& sheet : workbook_.package->layout().sheets) {
      if (sheet.name == name && !sheet.partName.empty()) {
        return AsWorkbookError(fileName_, name, [&] {
          return std::make_unique<EmbeddedWorksheet>(open_, fileName_, name, workbook_,
                                                     sheet.partName);
        });
      }
    }
    throw SheetMissingError(fileName_, name, WorksheetNames());
  }

  std::vector<std::string> WorksheetNames() override {
    std::vector<std::string> names;
    for (const xlsx::SheetEntry& sheet : workbook_.package->layout().sheets) {
      if (!sheet.partName.empty()) names.push_back(sheet.name);
    }
    return names;
  }

  // Nothing was changed, so there is nothing to save, whatever saveChanges asks.
  void Close(bool /*saveChanges*/) override {
    const auto found = open_->byName.find(fileName_);
    if (found != open_->byName.end() && found->second.package == workbook_.package) {
      open_->byName.erase(found);
    }
  }

 private:
  std::shared_ptr<OpenWorkbooks> open_;
  std::string fileName_;
  OpenWorkbook workbook_;
};

class EmbeddedApplication : public Application {
 public:
  explicit EmbeddedApplication(std::shared_ptr<const WorkbooksInMemory> inMemory)
      : inMemory_(std::move(inMemory)) {}

  void OpenWorkbook(const std::filesystem::path& path) override {
    const std::string fileName = WorkbookFileName(path);
    if (inMemory_) {
      const auto found = inMemory_->find(path);
      if (found != inMemory_->end()) {
        const xlsx::PackageSource bytes(found->second);
        open_->byName[fileName] = {AsWorkbookError(
            fileName, "", [&] { return std::make_shared<xlsx::WorkbookPackage>(bytes); })};
        return;
      }
    }
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
      // The folder looked in, so that a pupil can tell whether the program looked where
      // the workbook is.
      throw WorkbookError(WorkbookErrorKind::WorkbookMissing,
                          "「" + fileName + "」が見つかりませんでした。探した場所は「" +
                              PathUtf8(WholePath(path).parent_path()) +
                              "」です。ファイルの場所と名前を確かめてください。");
    }
    open_->byName[fileName] = {AsWorkbookError(
        fileName, "", [&] { return std::make_shared<xlsx::WorkbookPackage>(path); })};
  }

  // The engine has no window to make visible.
  void SetVisible(bool /*visible*/) override {}

  std::unique_ptr<Workbook> WorkbookByName(const std::string& fileName) override {
    const auto found = open_->byName.find(fileName);
    if (found == open_->byName.end()) {
      throw WorkbookError(WorkbookErrorKind::WorkbookMissing,
                          "「" + fileName + "」は開かれていません。ブックを開き直してください。");
    }
    return std::make_unique<EmbeddedWorkbook>(open_, fileName, found->second);
  }

  void Quit() override { open_->byName.clear(); }

 private:
  std::shared_ptr<const WorkbooksInMemory> inMemory_;
  std::shared_ptr<OpenWorkbooks> open_ = std::make_shared<OpenWorkbooks>();
};

}  // namespace

std::unique_ptr<Application> CreateApplication() {
  return std::make_unique<EmbeddedApplication>(nullptr);
}

std::unique_ptr<Application> CreateApplicationOver(
    std::shared_ptr<const WorkbooksInMemory> workbooks) {
  return std::make_unique<EmbeddedApplication>(std::move(workbooks));
}

}  // namespace hakohige
