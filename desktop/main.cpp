#include <QApplication>

#include "desktop/form1_window.h"
#include "desktop/window_icon.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setWindowIcon(hakohige::WindowIcon());
  hakohige::Form1Window form;
  form.showMaximized();
  return application.exec();
}
