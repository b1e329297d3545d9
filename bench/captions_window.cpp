// A second yardstick of the start-up benchmark: the bare window with hakohige's captions on
// it, each a plain label in its font at its place, and nothing else: no buttons, no style,
// none of hakohige's libraries. What hakohige takes beyond it is what its own start costs;
// what it takes beyond the bare window is what showing this text costs any program.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "desktop/japanese_font.h"
#include "desktop/qt_text.h"
#include "form/layout.h"
#include "form/units.h"

int main(int argc, char* argv[]) {
  using namespace hakohige;
  QApplication application(argc, argv);
  QWidget window;
  window.resize(TwipsToWholePixels(layout::kInnerWidth), TwipsToWholePixels(layout::kInnerHeight));
  for (const layout::Control& control : layout::kControls) {
    if (control.caption.empty()) continue;
    auto* label = new QLabel(QtText(control.caption), &window);
    label->setFont(ControlFont(control));
    label->setGeometry(TwipsToWholePixels(control.rect.left), TwipsToWholePixels(control.rect.top),
                       TwipsToWholePixels(control.rect.width),
                       TwipsToWholePixels(control.rect.height));
  }
  window.showMaximized();
  return application.exec();
}
