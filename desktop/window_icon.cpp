#include "desktop/window_icon.h"

#include <QImage>
#include <QPixmap>
#include <QResource>

namespace hakohige {

QIcon WindowIcon() {
  QIcon icon;
  for (int size : {32, 64}) {
    // Stored uncompressed, so that the image reads the resource's bytes where they are.
    const QResource pixels(QStringLiteral(":/icons/hakohige-%1.argb").arg(size));
    if (pixels.size() != qint64(size) * size * 4) continue;
    icon.addPixmap(QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(pixels.data()), size,
                                             size, QImage::Format_ARGB32_Premultiplied)));
  }
  return icon;
}

}  // namespace hakohige
