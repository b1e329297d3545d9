/*
 * Serves a workbook from memory through the application, workbook and worksheet interfaces and
 * records how it is used. The factory makes an application, which hands out the workbook once a
 * path with the scripted file name has been opened, and the workbook hands out worksheets. All
 * three write to the log of the one recorder they refer to, their destructors included, so the
 * recorder must outlive every object obtained from it.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "workbook/sheet_session.h"
#include "workbook/spreadsheet.h"

namespace hakohige::testing {

// A spreadsheet that serves scripted cells and writes every call it receives, and every
// release of a reference, into one shared log, so tests can check the order of the calls.
struct ScriptedWorkbook {
  std::string fileName;
  // Cells are keyed by row and column. The outer map is ordered, so sheets are listed by the bytes
  // of their names, not in the order a test wrote them.
  std::map<std::string, std::map<std::pair<int, int>, CellValue>> sheets;
  // When set, OpenWorkbook throws it after logging the call.
  std::optional<WorkbookError> openFailure = std::nullopt;
};

class RecordingSpreadsheet {
 public:
  explicit RecordingSpreadsheet(ScriptedWorkbook workbook) : workbook_(std::move(workbook)) {}

  ApplicationFactory Factory();
  const std::vector<std::string>& log() const { return log_; }
  // Objects still alive go on logging, so their later releases appear in the emptied log.
  void ClearLog() { log_.clear(); }

 private:
  // Nested so that they can reach the recorder's private log and script.
  class FakeApplication;
  class FakeWorkbook;
  class FakeWorksheet;

  ScriptedWorkbook workbook_;
  std::vector<std::string> log_;
};

class RecordingSpreadsheet::FakeWorksheet : public Worksheet {
 public:
  FakeWorksheet(RecordingSpreadsheet& owner, const std::map<std::pair<int, int>, CellValue>& cells)
      : owner_(owner), cells_(cells) {}
  ~FakeWorksheet() override { owner_.log_.push_back("release worksheet"); }
  CellValue Cell(int row, int column) override {
    owner_.log_.push_back("cell " + std::to_string(row) + " " + std::to_string(column));
    const auto found = cells_.find({row, column});
    // A cell the script does not mention reads as empty instead of failing.
    return found == cells_.end() ? CellValue() : found->second;
  }
  void Select() override { owner_.log_.push_back("select"); }

 private:
  RecordingSpreadsheet& owner_;
  // Refers into the recorder's script and is not a copy, so the sheet's entry must stay in place
  // while the worksheet lives.
  const std::map<std::pair<int, int>, CellValue>& cells_;
};

class RecordingSpreadsheet::FakeWorkbook : public Workbook {
 public:
  explicit FakeWorkbook(RecordingSpreadsheet& owner) : owner_(owner) {}
  ~FakeWorkbook() override { owner_.log_.push_back("release workbook"); }
  std::unique_ptr<Worksheet> WorksheetByName(const std::string& name) override {
    owner_.log_.push_back("worksheet " + name);
    const auto found = owner_.workbook_.sheets.find(name);
    if (found == owner_.workbook_.sheets.end()) {
      throw WorkbookError(WorkbookErrorKind::SheetMissing, "no sheet " + name);
    }
    return std::make_unique<FakeWorksheet>(owner_, found->second);
  }
  std::vector<std::string> WorksheetNames() override {
    owner_.log_.push_back("worksheet names");
    std::vector<std::string> names;
    for (const auto& [name, cells] : owner_.workbook_.sheets) names.push_back(name);
    return names;
  }
  // Only logged: the workbook and its worksheets keep answering afterwards, so a call made after
  // closing shows up only through its place in the log.
  void Close(bool saveChanges) override {
    owner_.log_.push_back(saveChanges ? "close saving" : "close without saving");
  }

 private:
  RecordingSpreadsheet& owner_;
};

class RecordingSpreadsheet::FakeApplication : public Application {
 public:
  explicit FakeApplication(RecordingSpreadsheet& owner) : owner_(owner) {
    owner_.log_.push_back("create");
  }
  ~FakeApplication() override { owner_.log_.push_back("release application"); }
  void OpenWorkbook(const std::filesystem::path& path) override {
    owner_.log_.push_back("open " + WorkbookFileName(path));
    if (owner_.workbook_.openFailure) throw *owner_.workbook_.openFailure;
    // A path with another file name does not fail here; the failure comes from WorkbookByName.
    opened_ = WorkbookFileName(path) == owner_.workbook_.fileName;
  }
  void SetVisible(bool visible) override { owner_.log_.push_back(visible ? "visible" : "hidden"); }
  std::unique_ptr<Workbook> WorkbookByName(const std::string& fileName) override {
    owner_.log_.push_back("workbook " + fileName);
    if (!opened_ || fileName != owner_.workbook_.fileName) {
      throw WorkbookError(WorkbookErrorKind::WorkbookMissing, "not open: " + fileName);
    }
    return std::make_unique<FakeWorkbook>(owner_);
  }
  void Quit() override { owner_.log_.push_back("quit"); }

 private:
  RecordingSpreadsheet& owner_;
  bool opened_ = false;
};

inline ApplicationFactory RecordingSpreadsheet::Factory() {
  // The lambda keeps a pointer to this recorder, which must not be moved or destroyed while the
  // factory is in use. Each call makes a new application with nothing opened yet.
  return
      [this]() -> std::unique_ptr<Application> { return std::make_unique<FakeApplication>(*this); };
}

}  // namespace hakohige::testing
