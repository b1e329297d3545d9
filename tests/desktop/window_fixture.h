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

#include "desktop/drawing_surface.h"
#include "desktop/form1_window.h"
#include "desktop/qt_text.h"
#include "tests/support/fixture_sheet.h"

namespace hakohige::testing {

// The window over a workbook, with the viewer and the message box recorded instead of shown.
class WindowUnderTest {
 public:
  explicit WindowUnderTest(std::filesystem::path workbook);

  Form1Window& window() { return *window_; }
  const Form1& form() { return window_->form(); }
  template <typename Widget>
  Widget* Find(const char* name) {
    return window_->findChild<Widget*>(QString::fromUtf8(name));
  }
  QPushButton* Button(const char* name) { return Find<QPushButton>(name); }
  QRadioButton* Option(int index);
  QLabel* Label(const char* name) { return Find<QLabel>(name); }
  DrawingSurface* Picture(const char* name) { return Find<DrawingSurface>(name); }

  // A click as the user makes it, with the mouse.
  void Click(QWidget* widget);

  std::vector<QString> failures;
  std::vector<QString> notices;  // information boxes
  std::vector<std::pair<std::filesystem::path, std::string>> shown;
  // What the next call of the viewer throws, if anything.
  std::function<void()> viewerFailure;

 private:
  std::unique_ptr<Form1Window> window_;
};

// Runs a command-line tool (pdftotext, pdfinfo, pdftoppm) to its end and gives what it wrote.
QString RunTool(const QString& program, const QStringList& arguments);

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
