#include "tests/fuzz/read_workbook.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "tests/support/xlsx_fixture.h"
#include "workbook/leading_number.h"
#include "workbook/sheet_loader.h"
#include "workbook/xlsx/embedded_application.h"

namespace hakohige::fuzz {

namespace {

// A name no workbook of the input is likely to have, so that the missing-sheet road is
// taken on every input.
constexpr const char* kMissingSheet = "存在しないシート";

// A1 to C51, the range the loader reads from (A1, A2, B1, C1 and B2 to C51).
constexpr int kLastRow = 51;
constexpr int kLastColumn = 3;

class TemporaryWorkbook {
 public:
  TemporaryWorkbook() {
    std::random_device random;
    const unsigned long long id = (static_cast<unsigned long long>(random()) << 32) | random();
    // A Japanese name, as the shipped workbook has, so that the path handling is fuzzed too.
    path_ = std::filesystem::temp_directory_path() /
            std::filesystem::path(u8"hakohige-fuzz-" + IdText(id) + u8"-データ.xlsx");
  }
  ~TemporaryWorkbook() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  static std::u8string IdText(unsigned long long id) {
    const std::string text = std::to_string(id);
    return std::u8string(text.begin(), text.end());
  }
  std::filesystem::path path_;
};

void Check(bool holds) {
  if (!holds) std::abort();
}

// Every cell of the reachable range, through the same session the loader opens. found is set
// once the worksheet is open, so that the loader is run only where it has something to read.
void ReadEveryCell(const std::filesystem::path& path, const std::string& sheetName, bool& found) {
  SheetSession session(CreateApplication, path, sheetName);
  found = true;
  for (int row = 1; row <= kLastRow; ++row) {
    for (int column = 1; column <= kLastColumn; ++column) {
      const std::string text = CellText(session.worksheet().Cell(row, column));
      const LeadingNumberResult number = LeadingNumber(text);
      Check(!number.representable || std::isfinite(number.value));
    }
  }
  session.Finish(true);
}

// The worksheets the workbook lists, and a name it does not have; none when it cannot be
// opened.
std::vector<std::string> SheetNames(const std::filesystem::path& path) {
  std::vector<std::string> names;
  try {
    std::unique_ptr<Application> application = CreateApplication();
    application->OpenWorkbook(path);
    std::unique_ptr<Workbook> workbook = application->WorkbookByName(WorkbookFileName(path));
    names = workbook->WorksheetNames();
    workbook->Close(false);
    application->Quit();
  } catch (const WorkbookError&) {
    return {};
  }
  names.push_back(kMissingSheet);
  return names;
}

void CheckLoaded(const SeriesTable& table) {
  for (int k = 0; k < 2; ++k) {
    Check(table.count[k] >= 0 && table.count[k] <= kMaxSeriesCount);
    for (int p = 1; p <= table.count[k]; ++p) {
      Check(std::isfinite(table.value[k][p]) &&
            std::fabs(table.value[k][p]) <= std::numeric_limits<float>::max());
    }
  }
}

}  // namespace

const std::filesystem::path& WorkbookPath() {
  static const TemporaryWorkbook workbook;
  return workbook.path();
}

void ReadLikeTheLoader(const std::filesystem::path& path) {
  const std::string before = testing::ReadBytes(path);
  for (const std::string& sheetName : SheetNames(path)) {
    bool found = false;
    try {
      ReadEveryCell(path, sheetName, found);
    } catch (const WorkbookError&) {
    }
    if (!found) continue;
    try {
      SeriesTable table;
      LoadSheet(path, sheetName, table, CreateApplication);
      CheckLoaded(table);
    } catch (const WorkbookError&) {
    }
  }
  // The engine opens a workbook for reading only, whatever the loader asks of it.
  Check(testing::ReadBytes(path) == before);
}

}  // namespace hakohige::fuzz
