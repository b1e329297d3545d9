/*
 * Shows one form maximised until Qt's event loop ends; the application object must precede
 * widgets.
 */
#include <QApplication>

#include "app/window_icon.h"
#include "ui/form1.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setWindowIcon(hakohige::WindowIcon());
  hakohige::Form1 form;
  form.showMaximized();
  return application.exec();
}
