// The yardstick of the start-up benchmark: a bare Qt program that shows one empty maximised
// window of the size of hakohige's window, and nothing else.
#include <QApplication>
#include <QWidget>

#include "form/layout.h"
#include "form/units.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.resize(hakohige::TwipsToWholePixels(hakohige::layout::kInnerWidth),
                hakohige::TwipsToWholePixels(hakohige::layout::kInnerHeight));
  window.showMaximized();
  return application.exec();
}
