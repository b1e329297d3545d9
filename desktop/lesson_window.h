#pragma once

// The view 「くわしく見る」 on the desktop: a second window beside the designed one, showing the
// view's figures one under the other at the window's width (the measures of 数学Ⅰ once its
// check box asks for them), the histogram's class width to choose, and a close control; Escape
// closes it too. Each figure has its menu (copy, save, print, the worksheet and its key), its
// keys, the focus ring and what a screen reader hears, as the designed window's surfaces have.

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "desktop/picture_output.h"
#include "form/form1.h"
#include "form/surface_outputs.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace hakohige {

class FigureView;
class FocusFrame;

class LessonWindow : public QWidget {
  Q_OBJECT

 public:
  // What the window's controls ask of Form1, through the designed window, which owns both and
  // shows what the handler did; and a failure of a figure's menu to be shown.
  using Handler = std::function<std::optional<Message>(Form1&)>;
  struct Actions {
    std::function<void(const Handler&)> run;
    std::function<void(const QString& message)> report;
  };
  LessonWindow(const Form1& form, Actions actions, QWidget* parent);
  ~LessonWindow() override;

  // Shows the view as Form1 holds it now: its figures made again where it changed.
  void Follow();
  // The focus on the first figure, as the window opens.
  void FocusFirstFigure();

  const std::vector<FigureView*>& figures() const { return views_; }
  // The worksheet and its key, as printed and saved.
  std::vector<TakenPicture> Worksheet() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildBar();
  void Refit();
  void TakeOutWorksheet(ViewAction action);

  const Form1& form_;
  Actions actions_;
  std::optional<LessonViewState> shown_;
  QWidget* bar_ = nullptr;
  QCheckBox* measures_ = nullptr;
  QLabel* widthLabel_ = nullptr;
  QComboBox* widths_ = nullptr;
  QPushButton* close_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QWidget* content_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  std::vector<FigureView*> views_;
};

}  // namespace hakohige
