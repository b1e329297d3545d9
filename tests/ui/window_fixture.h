#pragma once

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/xlsx_fixture.h"
#include "ui/drawing_surface.h"
#include "ui/form1.h"
#include "ui/qt_text.h"

namespace hakohige::testing {

// A sheet of the loader's layout: title, unit, the two names and the values of both series.
struct FixtureSheet {
  std::string name;
  std::string title;
  std::vector<double> series0;
  std::vector<double> series1;
};

std::string FixtureSheetXml(const FixtureSheet& sheet);

// A program folder holding データＢ.xlsx with the given sheets.
class FixtureFolder {
 public:
  explicit FixtureFolder(const std::vector<FixtureSheet>& sheets);
  std::filesystem::path workbook() const { return dir_.path() / u8"データＢ.xlsx"; }

 private:
  TempDir dir_;
};

// Form1 over a workbook, with the viewer and the error box recorded instead of shown.
class WindowUnderTest {
 public:
  explicit WindowUnderTest(std::filesystem::path workbook);

  Form1& form() { return *form_; }
  template <typename Widget>
  Widget* Find(const char* name) {
    return form_->findChild<Widget*>(QString::fromUtf8(name));
  }
  QPushButton* Button(const char* name) { return Find<QPushButton>(name); }
  QRadioButton* Option(int index);
  QLabel* Label(const char* name) { return Find<QLabel>(name); }
  DrawingSurface* Picture(const char* name) { return Find<DrawingSurface>(name); }

  // A click as the user makes it, with the mouse.
  void Click(QWidget* widget);

  std::vector<QString> failures;
  std::vector<std::pair<std::filesystem::path, std::string>> shown;
  // What the next call of the viewer throws, if anything.
  std::function<void()> viewerFailure;

 private:
  std::unique_ptr<Form1> form_;
};

// Shows a window and waits until it is the active one, so that keys reach its focus; false
// when it does not become active.
bool ShowActive(QWidget& window);

// What the workflow shows: the state of the controls that the handlers change.
struct WindowState {
  QColor label1Background;
  QString label1Caption;
  bool command3Enabled;
  bool command4Enabled;
  bool picture2Shown;
  bool picture3Shown;
  std::string sheetName;

  friend bool operator==(const WindowState&, const WindowState&) = default;
};
WindowState StateOf(WindowUnderTest& window);
void PrintTo(const WindowState& state, std::ostream* out);

}  // namespace hakohige::testing
