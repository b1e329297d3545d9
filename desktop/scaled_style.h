#pragma once

// The window style with the sizes that do not follow a control's font scaled with the
// window: an option button's round indicator and the space beside it, so that at every scale
// its caption fits its designed rectangle as it does at the designed size.

#include <QProxyStyle>

namespace hakohige {

class ScaledStyle : public QProxyStyle {
  Q_OBJECT

 public:
  ScaledStyle();

  void SetFactor(double factor) { factor_ = factor; }

  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;

 private:
  double factor_ = 1;
};

}  // namespace hakohige
