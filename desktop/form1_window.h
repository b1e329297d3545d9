#pragma once

// The desktop face of Form1 (Qt 6 Widgets): the window built from the designed layout, its
// clicks handed to Form1, Form1's controls and messages shown, the two drawing surfaces.

#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "desktop/picture_output.h"
#include "desktop/window_scale.h"
#include "form/form1.h"
#include "form/layout.h"

class QButtonGroup;
class QLabel;
class QPushButton;

namespace hakohige {

class Announcer;
class DrawingSurface;
class LessonWindow;
class FocusFrame;
class ScaledStyle;

// Shows a message to the user in a box over the window whose action gave it.
using MessageReporter = std::function<void(QWidget* window, const Message& message)>;

// What the window works with beyond itself, so that a test can stand in for each.
struct WindowServices {
  Form1Services form;
  MessageReporter showMessage;
};

// The workbook beside the program, the desktop's program for .xlsx files, and a message box.
WindowServices DesktopServices();

// The one window. Form1 owns the state of a run and its handlers; the window shows them. Its
// content is the designed window scaled as one picture to the window's size (see
// window_scale.h); a workbook dropped onto it is read in place of the shipped one.
class Form1Window : public QWidget {
  Q_OBJECT

 public:
  explicit Form1Window(WindowServices services = DesktopServices(), QWidget* parent = nullptr);
  ~Form1Window() override;

  const Form1& form() const { return *form_; }
  // Beyond the designed window: the view 「くわしく見る」, once it has been opened.
  LessonWindow* lessonWindow() const { return lessonWindow_; }
  const ViewScale& viewScale() const { return scale_; }

  // Reads the workbook at path from now on, as Form1 does; shows its message when refused. The
  // path is only ever read as a workbook.
  void OpenWorkbook(const std::filesystem::path& path);
  // Says, once the window is shown, that its texts cannot be drawn where the desktop has no
  // face that writes Japanese.
  void WarnWithoutJapaneseFace();

  // The title, the table and the plot as the window shows them, on white, for one page.
  TakenPicture Handout() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // The window's parts: the controls from the layout, the surfaces' failures and the handout
  // their menus take out, the clicks handed to Form1.
  void BuildControls();
  void ConnectSurfaces();
  void WireClicks();
  // After a handler: shows Form1's controls and tells the accessibility interface what each
  // surface shows, has a screen reader told what the click on the control clicked (a layout
  // name; empty for none) read or drew, then shows the handler's message, if any.
  void Show(const std::optional<Message>& message, std::string_view clicked = {});
  // Places and sizes every control and its font at the scale.
  void Rescale(const ViewScale& scale);
  // Label1's caption fitted into the label at the scale, kept whole for what is heard.
  void ShowTitle();
  // The view's window shown as Form1's state has it: open or not, following each new ②.
  void ShowLessonView();
  // Reports a failure from a menu of a surface.
  void ReportFailure(const QString& message);

  WindowServices services_;
  std::vector<std::pair<const layout::Control*, QWidget*>> placed_;
  ViewScale scale_{0, {}};
  FocusFrame* focusFrame_ = nullptr;
  Announcer* announcer_ = nullptr;
  ScaledStyle* optionStyle_ = nullptr;
  QButtonGroup* option1Group_ = nullptr;
  QWidget* firstInTabOrder_ = nullptr;
  QLabel* Label1_ = nullptr;  // the title of the last load
  std::string title_;         // its caption, whole
  std::vector<std::pair<const layout::Control*, QPushButton*>> buttons_;
  std::vector<const layout::Control*> options_;  // Option1(0) to Option1(5), by index
  DrawingSurface* Picture2_ = nullptr;
  DrawingSurface* Picture3_ = nullptr;
  std::unique_ptr<Form1> form_;
  LessonWindow* lessonWindow_ = nullptr;
};

}  // namespace hakohige
