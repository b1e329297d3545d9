#pragma once

// The desktop face of Form1 (Qt 6 Widgets): the window built from the designed layout, its
// clicks handed to Form1, Form1's controls and messages shown, the two drawing surfaces.

#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "form/form1.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace hakohige {

class DrawingSurface;

// Shows a message to the user in a box over the window whose action gave it.
using MessageReporter = std::function<void(QWidget* window, const Message& message)>;

// What the window works with beyond itself, so that a test can stand in for each.
struct WindowServices {
  Form1Services form;
  MessageReporter showMessage;
};

// The workbook beside the program, the desktop's program for .xlsx files, and a message box.
WindowServices DesktopServices();

// The one window. Form1 owns the state of a run and its handlers; the window shows them.
class Form1Window : public QWidget {
  Q_OBJECT

 public:
  explicit Form1Window(WindowServices services = DesktopServices(), QWidget* parent = nullptr);
  ~Form1Window() override;

  const Form1& form() const { return *form_; }

 private:
  // After a handler: shows Form1's controls, then its message, if any.
  void Show(const std::optional<Message>& message);

  WindowServices services_;
  QLabel* Label1_ = nullptr;
  QPushButton* Command1_ = nullptr;
  QPushButton* Command2_ = nullptr;
  QPushButton* Command3_ = nullptr;
  QPushButton* Command4_ = nullptr;
  QPushButton* Command6_ = nullptr;
  std::array<QRadioButton*, 6> Option1_{};
  DrawingSurface* Picture2_ = nullptr;
  DrawingSurface* Picture3_ = nullptr;
  std::unique_ptr<Form1> form_;
};

}  // namespace hakohige
