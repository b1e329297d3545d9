#pragma once

#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "stats/axis_scale.h"
#include "stats/five_number_summary.h"
#include "workbook/series_table.h"
#include "workbook/spreadsheet.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace hakohige {

class DrawingSurface;

// Shows a failure to the user: the window whose action failed, and the Japanese sentence
// saying what failed and what to do.
using FailureReporter = std::function<void(QWidget* window, const QString& message)>;

// What the window works with beyond itself, so that a test can stand in for each.
struct Form1Services {
  std::filesystem::path workbookPath;  // the workbook ① reads and the hint opens
  WorkbookViewer viewer;               // shows the workbook in the desktop's program
  FailureReporter reportFailure;       // the error box
};

// The workbook beside the program, the desktop's program for .xlsx files, and a message box.
Form1Services DesktopServices();

// The one window: it owns the state of a run as plain fields and handles the clicks of its
// controls. A failed action shows the error box and leaves the window as it was.
class Form1 : public QWidget {
  Q_OBJECT

 public:
  explicit Form1(Form1Services services = DesktopServices(), QWidget* parent = nullptr);
  ~Form1() override;

  // The state of a run, readable by tests.
  const std::string& sheetName() const { return sheetName_; }
  const SeriesTable& seriesTable() const { return seriesTable_; }
  const std::array<SeriesSummary, 2>& seriesSummary() const { return seriesSummary_; }
  const StepTable& stepTable() const { return stepTable_; }

 private:
  void Load();
  void Option1Click(int index);
  void Command2Click();
  void Command3Click();
  void Command4Click();
  void Command6Click();
  void Command1Click();
  // Runs one action; a failure is shown in the error box and ends nothing.
  void Guarded(const std::function<void()>& action);
  void SetLabel1Background(const QColor& colour);
  // What the start and every sheet choice show: Label1 on the green, ② and ③ off, both
  // surfaces hidden.
  void ShowNothingLoaded();

  Form1Services services_;
  std::string sheetName_;
  SeriesTable seriesTable_;
  std::array<SeriesSummary, 2> seriesSummary_{};
  StepTable stepTable_{};

  QLabel* Label1_ = nullptr;
  QPushButton* Command1_ = nullptr;
  QPushButton* Command2_ = nullptr;
  QPushButton* Command3_ = nullptr;
  QPushButton* Command4_ = nullptr;
  QPushButton* Command6_ = nullptr;
  std::array<QRadioButton*, 6> Option1_{};
  DrawingSurface* Picture2_ = nullptr;
  DrawingSurface* Picture3_ = nullptr;
};

}  // namespace hakohige
