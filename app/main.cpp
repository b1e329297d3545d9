#include <QApplication>
#include <QIcon>

#include "ui/form1.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QIcon icon;
  for (int size : {32, 64, 128}) icon.addFile(QStringLiteral(":/icons/hakohige-%1.png").arg(size));
  QApplication::setWindowIcon(icon);
  hakohige::Form1 form;
  form.showMaximized();
  return application.exec();
}
