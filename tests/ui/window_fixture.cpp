/*
 * Turns short lists of numbers into a real workbook on disk, then drives Form1 over it with mouse
 * clicks. The services handed to the form write into the fixture's own lists, and the controls are
 * read back into one comparable value, so a test can compare the window before and after a step.
 */
#include "tests/ui/window_fixture.h"

#include <QTest>
#include <ostream>

#include "stats/number_form.h"

namespace hakohige::testing {

std::string FixtureSheetXml(const FixtureSheet& sheet) {
  // The text stands in the cell itself, and value enters the XML unescaped, so it must hold no "&"
  // or "<".
  auto text = [](const std::string& ref, const std::string& value) {
    return "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + value + "</t></is></c>";
  };
  std::string rows = "<row r=\"1\">" + text("A1", sheet.title) + text("B1", "１組") +
                     text("C1", "２組") + "</row>";
  const size_t length = std::max(sheet.series0.size(), sheet.series1.size());
  // Data starts at row 2, and one row is written even for two empty series, since A2 must carry
  // the unit. With 3 and 2 values, rows 2 to 4 appear and C4 is left out.
  for (size_t i = 0; i < std::max<size_t>(length, 1); ++i) {
    const std::string row = std::to_string(i + 2);
    rows += "<row r=\"" + row + "\">";
    if (i == 0) rows += text("A2", "点");
    if (i < sheet.series0.size()) {
      rows += "<c r=\"B" + row + "\"><v>" + ShortestNumber(sheet.series0[i]) + "</v></c>";
    }
    if (i < sheet.series1.size()) {
      rows += "<c r=\"C" + row + "\"><v>" + ShortestNumber(sheet.series1[i]) + "</v></c>";
    }
    rows += "</row>";
  }
  return SheetXml(rows);
}

FixtureFolder::FixtureFolder(const std::vector<FixtureSheet>& sheets) {
  WorkbookParts parts;
  for (const FixtureSheet& sheet : sheets)
    parts.sheets.push_back({sheet.name, FixtureSheetXml(sheet)});
  WriteWorkbook(workbook(), parts);
}

// The callbacks hold this object's address, so it must not be moved while the form lives.
WindowUnderTest::WindowUnderTest(std::filesystem::path workbook) {
  Form1Services services;
  services.workbookPath = std::move(workbook);
  services.viewer = [this](const std::filesystem::path& path, const std::string& sheet) {
    // A throw here leaves the call out of shown.
    if (viewerFailure) viewerFailure();
    shown.emplace_back(path, sheet);
  };
  services.reportFailure = [this](QWidget*, const QString& message) {
    failures.push_back(message);
  };
  form_ = std::make_unique<Form1>(services);
}

QRadioButton* WindowUnderTest::Option(int index) {
  // Null when the form has no button of that name.
  return Find<QRadioButton>(("Option1(" + std::to_string(index) + ")").c_str());
}

void WindowUnderTest::Click(QWidget* widget) {
  QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(widget->width() / 2, widget->height() / 2));
}

bool ShowActive(QWidget& window) {
  window.show();
  window.activateWindow();
  return QTest::qWaitForWindowActive(&window);
}

WindowState StateOf(WindowUnderTest& window) {
  QLabel* label1 = window.Label("Label1");
  // isHidden() ignores whether the form itself is on screen, so the pictures' state can be read
  // without showing the window.
  return {label1->palette().color(QPalette::Window),
          label1->text(),
          window.Button("Command3")->isEnabled(),
          window.Button("Command4")->isEnabled(),
          !window.Picture("Picture2")->isHidden(),
          !window.Picture("Picture3")->isHidden(),
          window.form().sheetName()};
}

// GoogleTest finds this by its name and prints it when two states differ; truths appear as 1 or 0.
void PrintTo(const WindowState& state, std::ostream* out) {
  *out << "{Label1 " << state.label1Background.name().toStdString() << " \""
       << state.label1Caption.toStdString() << "\", ② " << state.command3Enabled << ", ③ "
       << state.command4Enabled << ", Picture2 " << state.picture2Shown << ", Picture3 "
       << state.picture3Shown << ", sheet " << state.sheetName << "}";
}

}  // namespace hakohige::testing
