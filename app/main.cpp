#include <QApplication>

#include "ui/form1.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  hakohige::Form1 form;
  form.showMaximized();
  return application.exec();
}
